/*
 * These tests exercise the editor view through a fixture that supplies the app state, the
 * document, a recording host and an offscreen GL context. They drive the view's creation, drawing,
 * commands, saving and opening, then check what the host recorded (swaps, redraws, cursors,
 * messages, dialogs, titles, status texts) together with the pixels read back by draw(). Most
 * tests call create() first, because scene(), sceneGraphRoots and sceneChannel exist only after
 * the view has built a scene. Two tests use no fixture and check the static helpers
 * ChooseFormatBits and PrintTarget directly. The helpers in the anonymous namespace compare frames
 * with a small colour tolerance.
 */
#include "editor/CKelvanoAppState.h"
#include "editor/CKelvanoDoc.h"
#include "editor/CKelvanoView.h"
#include "editor/KelvanoIds.h"
#include "assets/sgModelTable.h"
#include "platform/SoundPlayer.h"
#include "scene/pnBackground.h"
#include "scene/pnEffect.h"
#include "scene/pnEvent.h"
#include "scene/pnLight.h"
#include "scene/pnMaterial.h"
#include "scene/pnPanel.h"
#include "scene/pnScene.h"
#include "scene/pnViewpoint.h"
#include "sg/SceneGraphRoots.h"
#include "sg/sgAccumTarget.h"
#include "sg/sgChannel.h"
#include "sg/sgDCS.h"
#include "sg/sgNode.h"
#include "tests/app/RecordingHost.h"
#include "tests/app/ViewFixture.h"
#include "tests/support/ImageCheck.h"
#include "tests/support/OffscreenGL.h"
#include "tests/support/RenderTool.h"
#include "tests/support/TempDir.h"
#include "tests/support/ToolCheck.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include "assets/sgModelTable.h"

#include <cmath>
#include <cstdlib>
#include <iterator>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Uses near with a tolerance of 2 so that small rounding differences between drawing passes do not
// count as a change of colour.
bool sameColour(const RGBA& a, const RGBA& b) { return near(a, b, 2); }

// True when the 3 x 3 neighbourhood of (x, y) is not of one colour: the pixel
// lies on an edge of the picture.
bool onEdge(const Frame& f, int x, int y) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            int nx = x + dx, ny = y + dy;
            // Neighbours outside the frame are skipped rather than counted as different. A border
            // pixel is therefore an edge only when an in-frame neighbour differs; for (0, 0) only
            // (0, 0), (1, 0), (0, 1) and (1, 1) are compared.
            if (nx < 0 || ny < 0 || nx >= f.width || ny >= f.height) continue;
            // Returns at the first differing neighbour, so at most nine comparisons are made per
            // pixel.
            if (!sameColour(f.at(nx, ny), f.at(x, y))) return true;
        }
    return false;
}

}  // namespace

// Checks a view straight after construction, before OnCreate: it registers itself as the app's
// current view and holds the default modes and axes, and it has no scene yet.
TEST_F(ViewTest, NewViewState) {
    EXPECT_EQ(app.m_pCurrentView, view.get());
    EXPECT_EQ(view->m_nTransformMode, 0);
    EXPECT_EQ(view->m_bAxisX, 1);
    EXPECT_EQ(view->m_bAxisY, 1);
    EXPECT_EQ(view->m_bAxisZ, 0);
    EXPECT_EQ(view->m_nOutputQuality, 4);
    EXPECT_EQ(view->m_nActivePreset, -1);
    EXPECT_FLOAT_EQ(view->m_fPresetDistance[5], 720.0f);
    EXPECT_EQ(view->GetScene(), nullptr);
    // The cursor follows the transform mode (0 gives Move, 2 gives Rotate) until m_bBusy is set,
    // which overrides any mode with Wait.
    EXPECT_EQ(view->CurrentCursor(), ViewCursor::Move);
    view->m_nTransformMode = 2;
    EXPECT_EQ(view->CurrentCursor(), ViewCursor::Rotate);
    view->m_bBusy = 1;
    EXPECT_EQ(view->CurrentCursor(), ViewCursor::Wait);
    // Destroying the view must clear the app's current-view pointer. Otherwise the app would keep
    // a pointer to a deleted view.
    view.reset();
    EXPECT_EQ(app.m_pCurrentView, nullptr);
}

TEST_F(ViewTest, CreationTakesTheFormatAndTheDocumentsSettings) {
    doc->m_bHighlight = 1;
    doc->m_nOutQuality = 8;
    // The document's highlight flag and output quality are set before OnCreate because creation
    // copies them into the view; setting them later would not be seen.
    view->OnCreate(format(8, 16));
    EXPECT_EQ(view->m_bAlphaBits, 1);
    EXPECT_TRUE(view->HasAccumulationBuffer());
    // The app records the colour and alpha depths that creation chose. With the alpha-capable
    // format it reports 32 and 8, and with format(0, 0) it reports 24 and 0.
    EXPECT_EQ(app.m_nColorBits, 32);
    EXPECT_EQ(app.m_nAlphaBits, 8);
    EXPECT_EQ(view->m_bHighlightSelected, 1);
    EXPECT_EQ(view->m_nOutputQuality, 8);

    // A second creation replaces the scene without leaking the first.
    view->OnCreate(format(0, 0));
    EXPECT_EQ(view->m_bAlphaBits, 0);
    EXPECT_EQ(app.m_nColorBits, 24);
    EXPECT_EQ(app.m_nAlphaBits, 0);
    // Still 28 after the second OnCreate: the first scene's palette was replaced, not added to.
    EXPECT_EQ(scene().getNumMaterials(), 28);
}

TEST(ViewFormatTest, FormatBitsRule) {
    int color = 0, alpha = 0;
    // Results come back through the last two references. 32 bits with no alpha given split into 24
    // colour plus 8 alpha, 16 bits leave no alpha, and an explicit 8 alpha keeps the colour at 32.
    CKelvanoView::ChooseFormatBits(32, 0, color, alpha);
    EXPECT_EQ(color, 24);
    EXPECT_EQ(alpha, 8);
    CKelvanoView::ChooseFormatBits(16, 0, color, alpha);
    EXPECT_EQ(color, 16);
    EXPECT_EQ(alpha, 0);
    CKelvanoView::ChooseFormatBits(32, 8, color, alpha);
    EXPECT_EQ(color, 32);
    EXPECT_EQ(alpha, 8);
}

TEST_F(ViewTest, ANewSceneHasThePaletteTheCameraAndFourLightsWithTheirEvents) {
    create();
    ASSERT_EQ(scene().getNumMaterials(), 28);
    // Materials are named Color1 to Color28 in index order, so index i holds "Color" followed by i
    // + 1.
    for (int i = 0; i < 28; ++i) EXPECT_EQ(scene().getMaterial(i)->getName(), "Color" + std::to_string(i + 1));
    const pnMaterial* c1 = scene().findMaterial("Color1");
    EXPECT_FLOAT_EQ(c1->getAmbient()[1], 0.1347f);
    EXPECT_FLOAT_EQ(c1->getDiffuse()[2], 0.5481f);
    EXPECT_FLOAT_EQ(c1->getSpecular()[0], 0.0f);
    EXPECT_FLOAT_EQ(c1->getShininess(), 0.0f);
    const pnMaterial* c16 = scene().findMaterial("Color16");
    EXPECT_FLOAT_EQ(c16->getAmbient()[1], 0.0952f);
    EXPECT_FLOAT_EQ(c16->getDiffuse()[2], 0.394f);
    const pnMaterial* c28 = scene().findMaterial("Color28");
    EXPECT_FLOAT_EQ(c28->getDiffuse()[1], 0.2f);
    EXPECT_FLOAT_EQ(c28->getSpecular()[2], 1.0f);
    EXPECT_FLOAT_EQ(c28->getShininess(), 60.0f);

    auto* bg = static_cast<pnBackground*>(scene().getBackground());
    ASSERT_NE(bg, nullptr);
    EXPECT_FLOAT_EQ(bg->getColor()[0], 0.14f);
    EXPECT_FLOAT_EQ(bg->getColor()[2], 0.67f);
    EXPECT_FLOAT_EQ(bg->getColor()[3], 0.0f);
    EXPECT_EQ(scene().getVersion(), 210);
    const pnViewpoint* camera = scene().getViewpoint();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->getName(), "Camera");
    EXPECT_FLOAT_EQ(camera->getPosition()[2], 906.0f);
    EXPECT_FLOAT_EQ(camera->fov, 30.0f);
    EXPECT_FLOAT_EQ(camera->far, 3000.0f);
    EXPECT_EQ(camera->perspective, 1);

    // Four lights: the first on, the others off and directional at their slots.
    ASSERT_EQ(scene().getNumLights(), 4);
    // Only light 0 is switched on. All four lights are directional, share a spot cone of 10 and
    // are already built.
    for (int i = 0; i < 4; ++i) {
        const pnLight* light = scene().getLight(i);
        EXPECT_EQ(light->getName(), "Light" + std::to_string(i + 1));
        EXPECT_EQ(light->getOn(), i == 0 ? 1 : 0);
        EXPECT_FALSE(light->isPositional());
        EXPECT_FLOAT_EQ(light->getSpotCone()[0], 10.0f);
        EXPECT_EQ(light->getBuilt(), 1);
    }
    EXPECT_FLOAT_EQ(scene().getLight(3)->getPosition()[0], 500.0f);
    EXPECT_FLOAT_EQ(scene().getLight(3)->getPosition()[1], -500.0f);

    // Each event is named after the one object it drives: the camera and the four lights, in that
    // order.
    const char* events[] = {"Camera", "Light1", "Light2", "Light3", "Light4"};
    ASSERT_EQ(scene().getNumEvents(), 5);
    for (int i = 0; i < 5; ++i) {
        const pnEvent* e = scene().getEvent(i);
        EXPECT_EQ(e->getName(), events[i]);
        ASSERT_EQ(e->getNumObjectNames(), 1);
        EXPECT_STREQ(e->getObjectName(0), events[i]);
    }

    // The roots: root, scene transform, light group then event group.
    ASSERT_NE(sceneGraphRoots, nullptr);
    // The view, the scene and the fixture must all see the same roots object, so any of them can
    // reach the graph.
    EXPECT_EQ(sceneGraphRoots, view->GetRoots());
    EXPECT_EQ(scene().getRoots(), sceneGraphRoots);
    EXPECT_STREQ(sceneGraphRoots->sceneRoot->getTypeName(), "sgScene");
    // The scene transform holds the light group as child 0 and the event group as child 1, with
    // one child for each light (4) and each event (5).
    EXPECT_EQ(sceneGraphRoots->sceneTransform->getChild(0), sceneGraphRoots->lightGroup);
    EXPECT_EQ(sceneGraphRoots->sceneTransform->getChild(1), sceneGraphRoots->eventGroup);
    EXPECT_EQ(sceneGraphRoots->lightGroup->getNumChildren(), 4);
    EXPECT_EQ(sceneGraphRoots->eventGroup->getNumChildren(), 5);
    // The fixture's channel must be the one the global lookup returns, and it must draw the scene
    // root.
    EXPECT_EQ(sceneChannel, sgChannel::sgFindChannel());
    EXPECT_EQ(sceneChannel->getScene(), sceneGraphRoots->sceneRoot);

    Frame f = draw();
    // One draw gives exactly one buffer swap.
    EXPECT_EQ(host.swaps, 1);
    // The corners and the centre all show the background, because a new scene holds no visible
    // object.
    for (auto [x, y] : {std::pair{0, 0}, {290, 196}, {579, 391}})
        EXPECT_TRUE(near(f.at(x, y), kNewSceneBackground, 1)) << describe(f.at(x, y));
}

TEST_F(ViewTest, AntiAliasingLevelsChangeOnlyTheEdges) {
    create();
    addSlantedPlate();

    // This single-pass frame is the reference that every anti-aliased frame is compared against.
    const Frame plain = draw();
    // The plate is drawn, lit, in the middle of the background.
    EXPECT_TRUE(near(plain.at(0, 0), kNewSceneBackground, 1));
    EXPECT_FALSE(sameColour(plain.at(290, 196), kNewSceneBackground)) << describe(plain.at(290, 196));
    for (int level : {4, 8}) {
        // The medium display command selects 4 passes and the high command selects 8.
        view->OnCommand(level == 4 ? kv::ID_DISPLAY_MEDIUM : kv::ID_DISPLAY_HIGH);
        EXPECT_EQ(view->m_nAntiAlias, level);
        const Frame smooth = draw();
        int changed = 0, inside = 0;
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) {
                // Pixels that match the plain frame within the tolerance are skipped. Any
                // remaining pixel must lie on an edge of the plain picture, otherwise inside is
                // counted.
                if (sameColour(smooth.at(x, y), plain.at(x, y))) continue;
                ++changed;
                if (!onEdge(plain, x, y)) ++inside;
            }
        // Requiring more than 100 changed pixels shows that the extra passes really smooth
        // something; the zero inside count shows they change nothing else.
        EXPECT_GT(changed, 100) << "level " << level;
        EXPECT_EQ(inside, 0) << "level " << level;
    }
    // The plain frame is written to the test output folder so it can be looked at.
    writeFramePNG(plain, testOutputDir() + "/view-aa-plain.png");
}

TEST_F(ViewTest, WithoutAccumulationLevelsFallBackToOnePassAndSaySoOnce) {
    // create(0) builds the view with no accumulation buffer.
    create(0);
    addSlantedPlate();
    // A context that cannot sum passes offscreen either.
    struct Disallow {
        // Disallow switches off the offscreen accumulation target and turns it back on in its
        // destructor. Later tests therefore get it back even if this one fails part way.
        Disallow() { sgAccumTarget::setAllowed(false); }
        ~Disallow() { sgAccumTarget::setAllowed(true); }
    } disallow;
    // Level 0 asks for no passes whether or not a way to sum passes exists.
    EXPECT_EQ(view->AntiAliasPasses(0), 0);
    EXPECT_TRUE(host.statusTexts.empty());
    const Frame plain = draw();
    view->m_nAntiAlias = 4;
    const Frame four = draw();
    view->m_nAntiAlias = 8;
    draw();
    // With no way to sum passes, level 4 gives byte-for-byte the plain picture.
    EXPECT_EQ(plain.rgba, four.rgba);
    // Exactly one status message results from requests at levels 4 and 8, so the fallback is
    // reported once and not at every draw.
    EXPECT_EQ(host.statusTexts.size(), 1u);
}

TEST_F(ViewTest, WithoutAccumulationOffscreenTargetsStillSmoothTheEdges) {
    create(0);
    addSlantedPlate();
    const Frame plain = draw();
    view->m_nAntiAlias = 8;
    // With the offscreen target still allowed, level 8 keeps all 8 passes even without an
    // accumulation buffer, so no fallback message is shown.
    EXPECT_EQ(view->AntiAliasPasses(8), 8);
    const Frame eight = draw();
    EXPECT_NE(plain.rgba, eight.rgba);
    EXPECT_TRUE(host.statusTexts.empty());
}

TEST_F(ViewTest, APauseFrameIsDrawnAndSwappedLikeAnyOther) {
    create();
    view->m_bAnimationMode = 1;
    view->m_nCurrentFrame = 3;
    view->OnDraw();
    // In animation mode a frame is drawn and swapped like any other.
    EXPECT_EQ(host.swaps, 1);
    // A held pause holds the playback timer, never the picture.
    view->GetRoots()->pauseReached = 1;
    view->OnDraw();
    EXPECT_EQ(host.swaps, 2);
}

// The view paints whenever the window asks; only reaching a frame plays it.
TEST_F(ViewTest, RepaintsDrawTheReachedFrameWithoutPlayingItAgain) {
    RecordingSoundPlayer sounds;
    // The recording player is installed globally and points at this local object, so it is removed
    // again at the end of the test.
    setSoundPlayer(&sounds);
    create();
    addSlantedPlate();
    auto* fx = new pnEffect;
    fx->setName("fx");
    ASSERT_TRUE(scene().addEffect(fx));
    // The effect named fx is played on the plate's event over frames 5 to 10. At frame 3 the plate
    // is hidden, and at frame 6 it is shown.
    scene().findEvent("plate")->addPlay("fx", 5, 10, 1);  // hidden before frame 5
    // The sound is attached to frame 3, so it is heard each time frame 3 is reached.
    scene().addSound(3, "cue.wav");
    auto centreIsPlate = [this] { return !sameColour(draw().at(290, 196), kNewSceneBackground); };

    view->m_bAnimationMode = 1;
    view->m_nCurrentFrame = 3;
    // Five repaints at frame 3 give five swaps but only one cue: repainting a frame does not play
    // it again.
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(centreIsPlate()) << i;
    EXPECT_EQ(host.swaps, 5);
    EXPECT_EQ(sounds.played, std::vector<std::string>{"cue.wav"});
    view->m_nCurrentFrame = 6;
    EXPECT_TRUE(centreIsPlate());
    EXPECT_TRUE(centreIsPlate());
    // Reached again: played again. The initial state in object mode is not
    // frame 3's, so coming back plays the frame anew.
    view->m_nCurrentFrame = 3;
    EXPECT_FALSE(centreIsPlate());
    view->m_bAnimationMode = 0;
    // Object mode shows the initial state, in which the plate is visible.
    EXPECT_TRUE(centreIsPlate());
    view->m_bAnimationMode = 1;
    EXPECT_FALSE(centreIsPlate());
    EXPECT_FALSE(centreIsPlate());
    EXPECT_EQ(sounds.played.size(), 3u);
    setSoundPlayer(nullptr);
}

TEST_F(ViewTest, NothingIsDrawnWithoutAContext) {
    // With no GL context available, OnDraw returns before drawing anything, so no swap is
    // recorded.
    host.contextAvailable = false;
    view->OnDraw();
    EXPECT_EQ(host.swaps, 0);
}

TEST_F(ViewTest, WaitCursorForOneDraw) {
    create();
    view->m_nTransformMode = 1;
    // The display-quality command asks the host for one redraw and sets the one-draw wait-cursor
    // flag.
    view->OnCommand(kv::ID_DISPLAY_LOW);
    EXPECT_EQ(host.redraws, 1);
    host.cursors.clear();
    view->OnDraw();
    // The draw first shows Wait and then restores the cursor for transform mode 1, which is Scale.
    // It also clears the flag, so the next draw sets no cursor at all.
    ASSERT_EQ(host.cursors.size(), 2u);
    EXPECT_EQ(host.cursors[0], ViewCursor::Wait);
    EXPECT_EQ(host.cursors[1], ViewCursor::Scale);
    EXPECT_EQ(view->m_bWaitCursorOnDraw, 0);
    view->OnDraw();
    EXPECT_EQ(host.cursors.size(), 2u);
}

TEST_F(ViewTest, EmbeddedDrawsAreCapturedBeforeTheSwap) {
    create();
    // In embedded mode OnDraw copies the window's pixels into m_dibWindowCapture before the swap,
    // at the default scene width.
    app.m_bEmbedded = 1;
    view->OnDraw();
    ASSERT_TRUE(view->m_dibWindowCapture.Valid());
    EXPECT_EQ(view->m_dibWindowCapture.Width(), kDefaultSceneWidth);
    EXPECT_EQ(view->m_dibWindowCapture.PixelAt(10, 10), 0x2459ABu);
}

TEST_F(ViewTest, ResizingSetsTheSceneSizeAndIgnoresAMinimisedWindow) {
    create();
    // With 10 in both safety-zone fields on 640 x 480, the expected zone is {64, 48, 575, 431}.
    // Each side is inset by 10% of its length, and the right and bottom edges are inclusive (640 -
    // 64 - 1 and 480 - 48 - 1).
    doc->m_fSafetyZoneH = 10;
    doc->m_fSafetyZoneV = 10;
    view->OnSize(640, 480);
    EXPECT_EQ(doc->m_nSceneWidth, 640);
    EXPECT_EQ(doc->m_nSceneHeight, 480);
    // 640 / 480 = 1.3333.
    EXPECT_NEAR(doc->m_dAspect, 1.3333, 1e-4);
    EXPECT_EQ(doc->m_rcSafetyZone, (CRectI{64, 48, 575, 431}));
    EXPECT_EQ(scene().getWidth(), 640);
    EXPECT_EQ(scene().getHeight(), 480);
    GLint vp[4];
    // OnSize also sets the GL viewport to the new size.
    glGetIntegerv(GL_VIEWPORT, vp);
    EXPECT_EQ(vp[2], 640);
    EXPECT_EQ(vp[3], 480);
    // A zero or negative width or height, as with a minimised window, leaves the document, the
    // aspect and the channel's viewport exactly as they were.
    for (auto [w, h] : {std::pair{0, 480}, {640, 0}, {0, 0}, {-1, 10}}) {
        view->OnSize(w, h);
        EXPECT_EQ(doc->m_nSceneWidth, 640);
        EXPECT_EQ(doc->m_nSceneHeight, 480);
        EXPECT_NEAR(doc->m_dAspect, 1.3333, 1e-4);
        EXPECT_EQ(sceneChannel->getViewportWidth(), 640);
    }
}

TEST(ViewPrintTest, PrintTargetFitsThePageBothWays) {
    // A view that fits the width goes across it from the top-left corner, as
    // pages were always printed: 800 x 600 on 4800 x 6000 pixels at 600 dpi.
    EXPECT_EQ(CKelvanoView::PrintTarget(800, 600, 4800, 6000, 600, 600), (CRectI{0, 0, 4800, 3600}));
    // Fitting the width: 2480 x 540 / 720 = 1860 rows, which fits inside 3508, so the target
    // starts at the top-left.
    EXPECT_EQ(CKelvanoView::PrintTarget(720, 540, 2480, 3508, 300, 300), (CRectI{0, 0, 2480, 1860}));
    EXPECT_EQ(CKelvanoView::PrintTarget(400, 300, 800, 600, 72, 72), (CRectI{0, 0, 800, 600}));
    // Too tall for that: as high as the page, centred. A 300 x 600 view on A4
    // portrait at 300 dpi (it ran 4960 pixels down a 3508 page), and 720 x 540
    // on A4 landscape (2631 down 2480).
    EXPECT_EQ(CKelvanoView::PrintTarget(300, 600, 2480, 3508, 300, 300), (CRectI{363, 0, 2117, 3508}));
    // The width fit would need 3508 x 540 / 720 = 2631 rows, more than 2480. The target is
    // therefore as high as the page, 2480 x 720 / 540 = 3306 columns wide, and starts (3508 -
    // 3306) / 2 = 101 from the left, ending at 3407.
    EXPECT_EQ(CKelvanoView::PrintTarget(720, 540, 3508, 2480, 300, 300), (CRectI{101, 0, 3407, 2480}));
    // Printer pixels that are not square: the shape is the view's on paper.
    EXPECT_EQ(CKelvanoView::PrintTarget(600, 600, 4800, 6000, 600, 1200), (CRectI{900, 0, 3900, 6000}));
    // 30000 x 2400 x 20000 does not fit 32 bits.
    EXPECT_EQ(CKelvanoView::PrintTarget(30000, 30000, 20000, 20000, 2400, 2400), (CRectI{0, 0, 20000, 20000}));
    // A zero view width, a zero horizontal dpi or a zero page height each yield the empty
    // rectangle.
    EXPECT_EQ(CKelvanoView::PrintTarget(0, 600, 4800, 6000, 600, 600), CRectI{});
    EXPECT_EQ(CKelvanoView::PrintTarget(800, 600, 4800, 6000, 0, 600), CRectI{});
    EXPECT_EQ(CKelvanoView::PrintTarget(800, 600, 4800, 0, 600, 600), CRectI{});
}

TEST_F(ViewTest, ReleaseThenResetFreesNothingTwice) {
    create();
    // ReleaseScene clears the view's scene, the fixture's roots and channel, and the global
    // channel.
    view->ReleaseScene();
    EXPECT_EQ(view->GetScene(), nullptr);
    EXPECT_EQ(sceneGraphRoots, nullptr);
    EXPECT_EQ(sceneChannel, nullptr);
    EXPECT_EQ(sgChannel::sgFindChannel(), nullptr);
    // Any sequence of resets and releases, including repeated releases, must leave exactly one
    // scene or none.
    view->ResetScene();
    view->ReleaseScene();
    view->ReleaseScene();
    view->ResetScene();
    EXPECT_NE(view->GetScene(), nullptr);
    // OnDestroy releases the scene as well.
    view->OnDestroy();
    EXPECT_EQ(view->GetScene(), nullptr);
}

TEST_F(ViewTest, SavePromptAnswers) {
    // Unmodified: no question.
    EXPECT_EQ(view->SaveModified(), 1);
    EXPECT_TRUE(host.messages.empty());

    view->m_bModified = 1;
    host.answers = {KV_IDCANCEL};
    // Cancel returns 0, which means the caller must not go on. The message box style's low 4 bits
    // select the yes/no/cancel buttons.
    EXPECT_EQ(view->SaveModified(), 0);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, "Save changes?");
    EXPECT_EQ(host.messages[0].caption, "Kelvano");
    EXPECT_EQ(host.messages[0].style & 0xF, KV_MB_YESNOCANCEL);

    host.answers = {KV_IDNO};
    // No returns 1 but leaves the modified flag set, because nothing was saved.
    EXPECT_EQ(view->SaveModified(), 1);
    EXPECT_EQ(view->m_bModified, 1);
}

TEST_F(ViewTest, YesWithACancelledSaveAsCancels) {
    create();
    view->m_bModified = 1;
    // With Yes and no dialog path queued on the host, the save dialog gives no file, so
    // SaveModified returns 0 and the changes stay marked.
    host.answers = {KV_IDYES};
    EXPECT_EQ(view->SaveModified(), 0);
    ASSERT_EQ(host.dialogs.size(), 1u);
    EXPECT_TRUE(host.dialogs[0].save);
    // The save dialog proposes the .apn extension and its filter, and it asks before overwriting a
    // file.
    EXPECT_EQ(host.dialogs[0].defaultExtension, ".apn");
    EXPECT_EQ(host.dialogs[0].filter, "Scene File (*.apn) |*.apn|");
    EXPECT_TRUE(host.dialogs[0].overwritePrompt);
    EXPECT_EQ(view->m_bModified, 1);
}

TEST_F(ViewTest, YesWithAFailedSaveCancelsAndKeepsTheChanges) {
    create();
    const std::string path = folder() + "/missing/demo.apn";
    view->m_bModified = 1;
    view->m_strPathName = path;
    // The second answer, OK, dismisses the error message that follows the failed write.
    host.answers = {KV_IDYES, KV_IDOK};
    EXPECT_EQ(view->SaveModified(), 0);
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(view->m_bModified, 1);
    ASSERT_EQ(host.messages.size(), 2u);
    // The error names the path in quotes, followed by the system's reason on a new line.
    EXPECT_EQ(host.messages[1].text, "\"" + path + "\" could not be saved.\nNo such file or directory.");
    // The window title is set only after a successful save.
    EXPECT_TRUE(host.titles.empty());
}

TEST_F(ViewTest, YesWithASuccessfulSaveWritesTheSceneNamedAfterTheFile) {
    create();
    const std::string dir = folder();
    // Installed folders are set so that the dialog's starting folder can be checked against them.
    app.InitFolders("/opt/kelvano");
    view->m_bModified = 1;
    host.answers = {KV_IDYES};
    host.dialogPaths = {dir + "/demo.apn"};
    EXPECT_EQ(view->SaveModified(), 1);
    // The installed scenes folder cannot be written: the user's folder is proposed.
    EXPECT_EQ(host.dialogs[0].initialDir, CKelvanoView::SaveDialogFolder("/opt/kelvano/scenes"));
    EXPECT_NE(host.dialogs[0].initialDir, "/opt/kelvano/scenes");
    EXPECT_EQ(view->m_bModified, 0);
    EXPECT_EQ(view->m_strPathName, dir + "/demo.apn");
    EXPECT_EQ(host.titles, (std::vector<std::string>{dir + "/demo.apn"}));
    // After a save the app's scene folder becomes the folder of the saved file.
    EXPECT_EQ(app.GetSceneDir(), dir);
    std::stringstream text;
    text << std::ifstream(dir + "/demo.apn").rdbuf();
    // The written scene takes its name from the file's stem, demo, and holds the palette and the
    // four lights.
    EXPECT_NE(text.str().find("\"demo\""), std::string::npos);
    EXPECT_NE(text.str().find("\"Color28\""), std::string::npos);
    EXPECT_NE(text.str().find("\"Light4\""), std::string::npos);
}

TEST_F(ViewTest, AFailedSaveAsKeepsTheOldName) {
    create();
    view->m_strPathName = "/old.apn";
    host.dialogPaths = {folder() + "/no/such/folder/new.apn"};
    host.answers = {KV_IDOK};
    // The write into a missing folder fails, so OnFileSaveAs returns 0 and the view keeps its
    // previous path.
    EXPECT_EQ(view->OnFileSaveAs(), 0);
    EXPECT_EQ(view->m_strPathName, "/old.apn");
}

TEST_F(ViewTest, SaveCommandsNeedAScene) {
    CCmdUI ui;
    // Without a scene the save command is disabled. It is still handled (returns true) but opens
    // no dialog.
    EXPECT_TRUE(view->OnUpdateCommand(kv::ID_FILE_SAVE, ui));
    EXPECT_FALSE(ui.enabled);
    EXPECT_TRUE(view->OnCommand(kv::ID_FILE_SAVE));
    EXPECT_TRUE(host.dialogs.empty());
    create();
    ui = CCmdUI{};
    EXPECT_TRUE(view->OnUpdateCommand(kv::ID_FILE_SAVE_AS, ui));
    EXPECT_TRUE(ui.enabled);
    // Undo is greyed while the history is empty, and does nothing.
    CCmdUI other;
    EXPECT_TRUE(view->OnUpdateCommand(kv::ID_EDIT_UNDO, other));
    EXPECT_FALSE(other.enabled);
    EXPECT_TRUE(view->OnCommand(kv::ID_EDIT_UNDO));
    // With an empty history, undo returns 0 and changes nothing.
    EXPECT_EQ(view->OnEditUndo(), 0);
}

TEST_F(ViewTest, ModeAndAxisRules) {
    auto axes = [this] { return std::vector<int>{view->m_bAxisX, view->m_bAxisY, view->m_bAxisZ}; };
    auto update = [this](int id) {
        CCmdUI ui;
        EXPECT_TRUE(view->OnUpdateCommand(id, ui));
        return ui;
    };
    // Move with X and Y on: Z leaves only Z, X then leaves only X.
    view->OnCommand(kv::ID_AXIS_Z);
    EXPECT_EQ(axes(), (std::vector<int>{0, 0, 1}));
    view->OnCommand(kv::ID_AXIS_X);
    EXPECT_EQ(axes(), (std::vector<int>{1, 0, 0}));
    // Scale keeps all three.
    EXPECT_TRUE(view->OnKeyDown('S'));
    EXPECT_EQ(view->m_nTransformMode, 1);
    EXPECT_EQ(host.statusTexts, std::vector<std::string>{"Scale mode"});
    // In Scale mode the axis keys add axes instead of excluding each other, so all three end up
    // on.
    view->OnKeyDown('Y');
    view->OnKeyDown('Z');
    EXPECT_EQ(axes(), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(update(kv::ID_AXIS_Z).checked, 1);
    EXPECT_EQ(update(kv::ID_MODE_SCALE).checked, 1);
    EXPECT_EQ(update(kv::ID_MODE_MOVE).checked, 0);
    // Rotate (and Move) switch Z off when X or Y is on.
    view->OnCommand(kv::ID_MODE_ROTATE);
    EXPECT_EQ(view->m_nTransformMode, 2);
    EXPECT_EQ(axes(), (std::vector<int>{1, 1, 0}));
    EXPECT_EQ(host.cursors.back(), ViewCursor::Rotate);
    // A key without a binding returns false so the caller can pass it on.
    EXPECT_FALSE(view->OnKeyDown('Q'));

    // Greyed while playing, check marks left alone, keys ignored.
    view->m_bPlaying = 1;
    // While playing, these commands are disabled and checked stays -1: their check marks are left
    // as they were.
    for (int id : {kv::ID_MODE_MOVE, kv::ID_MODE_ROTATE, kv::ID_AXIS_X, kv::ID_AXIS_Z}) {
        CCmdUI ui = update(id);
        EXPECT_FALSE(ui.enabled);
        EXPECT_EQ(ui.checked, -1);
    }
    // While playing, a key is still consumed but leaves the transform mode unchanged.
    EXPECT_TRUE(view->OnKeyDown('L'));
    EXPECT_EQ(view->m_nTransformMode, 2);
    EXPECT_EQ(host.statusTexts.back(), "Z Axis");
    // The quality menus stay enabled.
    EXPECT_TRUE(update(kv::ID_DISPLAY_LOW).enabled);
    EXPECT_TRUE(update(kv::ID_OUTPUT_HIGH).enabled);
}

TEST_F(ViewTest, QualityCommands) {
    auto checked = [this](int id) {
        CCmdUI ui;
        view->OnUpdateCommand(id, ui);
        return ui.checked;
    };
    view->OnCommand(kv::ID_DISPLAY_HIGH);
    // High display quality means 8 anti-aliasing passes, and the next draw shows the wait cursor
    // once.
    EXPECT_EQ(view->m_nAntiAlias, 8);
    EXPECT_EQ(view->m_bWaitCursorOnDraw, 1);
    EXPECT_EQ(checked(kv::ID_DISPLAY_HIGH), 1);
    EXPECT_EQ(checked(kv::ID_DISPLAY_LOW), 0);

    // The default output quality of 4 checks the medium item.
    EXPECT_EQ(checked(kv::ID_OUTPUT_MEDIUM), 1);
    view->OnCommand(kv::ID_OUTPUT_LOW);
    // The output quality goes into both the view and the document. Low is 0 and high is 8.
    EXPECT_EQ(view->m_nOutputQuality, 0);
    EXPECT_EQ(doc->m_nOutQuality, 0);
    EXPECT_EQ(checked(kv::ID_OUTPUT_LOW), 1);
    view->OnCommand(kv::ID_OUTPUT_HIGH);
    EXPECT_EQ(doc->m_nOutQuality, 8);

    // Without a document the output quality stays.
    CKelvanoView lone(nullptr, &host);
    lone.OnCommand(kv::ID_OUTPUT_LOW);
    EXPECT_EQ(lone.m_nOutputQuality, 4);
}

TEST_F(ViewTest, OpeningTheGivenFileReadsItIntoANewScene) {
    const std::string dir = folder();
    write(dir + "/probe.apn",
          "scene {\n name \"probe\"\n width 300\n height 200\n version 210\n}\n"
          "background {\n name \"Background\"\n color ( 1.0 0.0 0.0 1.0 )\n useTexture 0\n}\n"
          "light {\n name \"key\"\n position ( 0 0 500 )\n positional 1\n on 1\n}\n"
          "light {\n name \"Light1\"\n position ( 0 0 500 )\n positional 1\n on 0\n}\n"
          "model {\n name \"tri\"\n file \"tri.obj\"\n}\n"
          "event {\n name \"triEvent\"\n objectName \"tri\"\n}\n");
    // The model file sits beside the scene file. The scene names it only by its bare file name.
    write(dir + "/tri.obj", "v -100 -100 0\nv 100 -100 0\nv 0 100 0\nf 1 2 3\n");

    // It arrives before the view can draw: it waits for the view's creation.
    app.m_strOpenFile = dir + "/probe.apn";
    // With m_bOpenGivenFile set, ID_FILE_OPEN is handled, but before creation no scene is read.
    view->m_bOpenGivenFile = 1;
    EXPECT_TRUE(view->OnCommand(kv::ID_FILE_OPEN));
    EXPECT_EQ(view->GetScene(), nullptr);
    pnPanel selected;
    // A stale selection and the keep-aspect flag are planted so the test can see that opening
    // resets them.
    doc->m_pSelectedObject = &selected;
    doc->m_bKeepAspect = 1;
    create();

    // Creation performs the pending open and then clears the flag.
    EXPECT_EQ(view->m_bOpenGivenFile, 0);
    EXPECT_EQ(view->m_strPathName, dir + "/probe.apn");
    EXPECT_EQ(host.titles.back(), dir + "/probe.apn");
    // The host is given the scene size from the file, and the channel's viewport takes its width.
    EXPECT_EQ(host.sceneSizes.back(), (std::pair<int, int>{300, 200}));
    EXPECT_EQ(sceneChannel->getViewportWidth(), 300);
    // The earlier selection is forgotten; the first object is selected.
    EXPECT_EQ(doc->m_pSelectedObject, scene().findObject("tri"));
    // Opening also clears the keep-aspect flag.
    EXPECT_EQ(doc->m_bKeepAspect, 0);
    EXPECT_TRUE(host.messages.empty());
    EXPECT_GE(host.redraws, 1);

    // The read scene, its lights filled up to four without switching any on.
    EXPECT_EQ(scene().getName(), "probe");
    // The file declares two lights, key and Light1. Two more are added under the first free names,
    // Light2 and Light3, so four are reached.
    ASSERT_EQ(scene().getNumLights(), 4);
    EXPECT_EQ(scene().getLight(0)->getName(), "key");
    EXPECT_EQ(scene().getLight(2)->getName(), "Light2");
    EXPECT_EQ(scene().getLight(3)->getName(), "Light3");
    EXPECT_EQ(scene().getLight(1)->getOn(), 0);
    // A scene read from a file gets no palette, unlike a new scene.
    EXPECT_EQ(scene().getNumMaterials(), 0);
    // The model beside the scene is found whatever the current folder, and
    // keeps the name the file gave it.
    ASSERT_NE(scene().findObject("tri"), nullptr);
    EXPECT_EQ(scene().findObject("tri")->getFile(), "tri.obj");
    // The model table resolves the bare name against the scene's folder.
    EXPECT_EQ(fs::path(sgModelTable::instance().resolve("tri.obj")), fs::path(dir) / "tri.obj");

    Frame f = draw();
    // The corner shows the file's red background, and the centre does not, because the triangle
    // covers it.
    EXPECT_TRUE(near(f.at(5, 5), RGBA{255, 0, 0, 255}, 1)) << describe(f.at(5, 5));
    EXPECT_FALSE(sameColour(f.at(150, 100), RGBA{255, 0, 0, 255})) << "the triangle is drawn";
}

TEST_F(ViewTest, AFileThatCannotBeOpenedKeepsTheCurrentSceneAndSaysSo) {
    create();
    addSlantedPlate();
    pnScene* before = view->GetScene();
    view->m_strPathName = "/scenes/earlier.apn";
    const std::string absent = folder() + "/absent.apn";
    // A pending path that does not exist makes OnFileOpen return 0.
    view->m_strPendingOpen = absent;
    EXPECT_EQ(view->OnFileOpen(), 0);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, "\"" + absent + "\" is not found.");
    EXPECT_EQ(host.messages[0].caption, "File open error");
    // The error box has an OK button and an error icon, with the caption File open error.
    EXPECT_EQ(host.messages[0].style, KV_MB_OK | KV_MB_ICONERROR);
    // The recent entry goes; the scene, its name and its objects stay.
    EXPECT_EQ(app.recentRemoved, std::vector<std::string>{absent});
    EXPECT_TRUE(view->m_strPendingOpen.empty());
    // The scene, its path and its objects are left untouched, and the missing file is removed from
    // the recent list.
    EXPECT_EQ(view->GetScene(), before);
    EXPECT_EQ(view->m_strPathName, "/scenes/earlier.apn");
    EXPECT_NE(scene().findObject("plate"), nullptr);
    EXPECT_TRUE(host.titles.empty());
}

TEST_F(ViewTest, AnyScenesSizeGivesAWindowAScreenCanShow) {
    create();
    const std::string path = folder() + "/wide.apn";
    write(path, "scene {\n width 1000000\n height 5\n}\n");
    view->m_strPendingOpen = path;
    // A width of 1000000 is passed to the host as 4096, while the small height of 5 is kept.
    EXPECT_EQ(view->OnFileOpen(), 1);
    EXPECT_EQ(host.sceneSizes.back(), (std::pair<int, int>{4096, 5}));
}

TEST_F(ViewTest, LightSlots) {
    create();
    // Release then reset gives an empty scene, so only the lights added below are present.
    view->ReleaseScene();
    view->ResetScene();
    // Two lights: two more with the first free numbers, off, at slots 3 and 4.
    for (const char* name : {"Light1", "key"}) {
        auto* light = new pnLight;
        light->setName(name);
        light->setOn(0);
        scene().addLight(light);
    }
    // Refreshing fills slots 3 and 4 with the first free names (Light1 is taken, so Light2 and
    // Light3) and leaves every light off. Slot 3 sits at x -500, z 100.
    view->RefreshLightPage(1);
    ASSERT_EQ(scene().getNumLights(), 4);
    EXPECT_EQ(scene().getLight(2)->getName(), "Light2");
    EXPECT_EQ(scene().getLight(3)->getName(), "Light3");
    EXPECT_FLOAT_EQ(scene().getLight(2)->getPosition()[0], -500.0f);
    EXPECT_FLOAT_EQ(scene().getLight(2)->getPosition()[2], 100.0f);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(scene().getLight(i)->getOn(), 0);
    // Refreshing with 0 switches the first light on.
    view->RefreshLightPage(0);
    EXPECT_EQ(scene().getLight(0)->getOn(), 1);
    EXPECT_TRUE(host.messages.empty());

    // A fifth light is told about once per binding and left alone.
    auto* extra = new pnLight;
    extra->setName("extra");
    scene().addLight(extra);
    // A fifth light raises one error message and stays in the scene; the message states the limit
    // of 4.
    view->RefreshLightPage(1);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, "Exceeded the maximum number of light: 4.\nOnly the first 4 lights can be modified.");
    EXPECT_EQ(host.messages[0].caption, "Error");
    EXPECT_EQ(scene().getNumLights(), 5);
}

// A scene in a folder of its own names its model and texture relative to that
// folder and its bar chart's part by the bare default name: the view (with
// the program's folders) and the render tool started elsewhere (with its
// own) both find all three and draw the same picture at the scene's size,
// whatever scene the view showed before.
TEST_F(ViewTest, OpenedSceneDrawsAsTheRenderToolDrawsIt) {
    // The test is skipped when the convert tool is missing. KELVANO_SOURCE_DIR must name the
    // source tree holding the sample scenes.
    REQUIRE_TOOL("convert");
    const std::string source = std::getenv("KELVANO_SOURCE_DIR");
    TempDir sceneDir("kv-scene-a");
    ASSERT_FALSE(sceneDir.path().empty());
    // Writes a 16 x 16 single-colour picture, then moves it into textures/ so the scene can refer
    // to it by a relative path.
    ASSERT_EQ(std::system(("convert -size 16x16 xc:'#c08040' " + shellQuote(sceneDir.path() + "/wood.jpg")).c_str()),
              0);
    std::filesystem::create_directories(sceneDir.file("textures"));
    std::filesystem::rename(sceneDir.file("wood.jpg"), sceneDir.file("textures/wood.jpg"));
    sceneDir.write("models/box.obj",
                   "v -40 -40 0\nv 40 -40 0\nv 40 40 0\nv -40 40 0\nvt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\n"
                   "f 1/1 2/2 3/3 4/4\n");
    std::ifstream sample(source + "/data/scenes/barchart.apn");
    std::string text((std::istreambuf_iterator<char>(sample)), std::istreambuf_iterator<char>());
    const std::string stored = "\"../ChartSlices/cyl10x.3ds\"";
    ASSERT_NE(text.find(stored), std::string::npos);
    // The sample's relative part path is replaced by the bare name, so the part can only be found
    // through the program's folders and not beside the scene.
    text.replace(text.find(stored), stored.size(), "\"cyl10x.3ds\"");
    // Appends a textured panel and a model, both in the ink material, each with an event that
    // shows it.
    text +=
        "model {\n name \"box\"\n file \"models/box.obj\"\n position ( -200 100 0 )\n material \"ink\"\n}\n"
        "panel {\n name \"plank\"\n position ( 200 100 0 )\n material \"ink\"\n texture \"textures/wood.jpg\"\n"
        " kind \"2D\"\n faceFlag ( 1 1 1 1 1 1 )\n dimension ( 80 80 0 )\n}\n"
        "event {\n name \"boxShown\"\n objectName \"box\"\n}\n"
        "event {\n name \"plankShown\"\n objectName \"plank\"\n}\n";
    const std::string path = sceneDir.write("scene.apn", text);

    // The program's folder holds ChartSlices; the scene's folder holds no part.
    app.InitFolders(source + "/data");
    // The folders and scene services must be set up before create() so that the view resolves
    // parts through them.
    app.InitSceneServices();
    create();
    // Opened after a scene whose first light is a narrow spot that fades
    // with distance: the sample's first light sets neither.
    view->m_strPendingOpen = sceneDir.write(
        "spot.apn", "scene {\n width 580\n height 392\n version 250\n}\nlight {\n name \"narrow\"\n"
                    " position ( 0 0 500 )\n attenuation ( 1 0.01 0 )\n spotCone ( 20 10 )\n"
                    " spotDirection ( 1 0 -1 )\n positional 1\n on 1\n}\n");
    // Opening and drawing the spot scene first leaves that scene's light state behind. The
    // comparison below then shows that the next open does not carry it over.
    ASSERT_EQ(view->OnFileOpen(), 1);
    draw();
    view->m_strPendingOpen = path;
    ASSERT_EQ(view->OnFileOpen(), 1);
    // The opened scene takes the default size because it names none.
    EXPECT_EQ(host.sceneSizes.back(), (std::pair<int, int>{kDefaultSceneWidth, kDefaultSceneHeight}));
    view->m_nCurrentFrame = 60;
    const Frame viewFrame = draw();

    TempDir elsewhere("kv-cwd");
    RenderToolImage tool;
    // The tool runs with another working folder, so it must find the files from the scene's path
    // and not from the current folder.
    ASSERT_TRUE(renderWithTool(path, "--frame 60", elsewhere.file("out.png"), tool, elsewhere.path())) << tool.log;
    ASSERT_EQ(tool.width, kDefaultSceneWidth);  // the scene's own size
    ASSERT_EQ(tool.height, kDefaultSceneHeight);

    const RGBA background = viewFrame.at(2, 2);
    long differing = 0, drawn = 0;
    for (int y = 0; y < kDefaultSceneHeight; ++y)
        for (int x = 0; x < kDefaultSceneWidth; ++x) {
            const RGBA v = viewFrame.at(x, y);
            // The tool's rows run the other way, so row y of the view is compared with row height
            // - 1 - y of the tool's image, within a tolerance of 3.
            if (!near(v, tool.at(x, kDefaultSceneHeight - 1 - y), 3)) ++differing;
            if (!near(v, background, 8)) ++drawn;
        }
    EXPECT_EQ(differing, 0);
    // More than 2000 pixels must differ from the corner background, which shows that the parts
    // were drawn.
    EXPECT_GT(drawn, 2000);
    // Probes at the parts: the tallest bar (180 of Q4 at x = 120), the box
    // and the wood-textured plank all differ from the background.
    auto pixelOf = [](double x, double y) {
        // Maps a point on the z = 0 plane to a pixel for the camera at 906 with a 30 degree field
        // of view. The half height is 906 x tan 15 deg, about 242.8, and the half width is that
        // times the scene's aspect.
        const double top = 906.0 * std::tan(15.0 * 3.14159265359 / 180.0), right = top * kDefaultSceneWidth / kDefaultSceneHeight;
        return std::pair<int, int>{static_cast<int>((x / right + 1.0) * 0.5 * kDefaultSceneWidth),
                                   static_cast<int>((y / top + 1.0) * 0.5 * kDefaultSceneHeight)};
    };
    // Probes at the tallest bar, the box and the plank must all differ from the background.
    for (auto [x, y] : {pixelOf(120, -40), pixelOf(-200, 100), pixelOf(220, 120)})
        EXPECT_FALSE(near(viewFrame.at(x, y), background, 8)) << x << "," << y << " " << describe(viewFrame.at(x, y));
    const auto [px, py] = pixelOf(220, 120);
    const RGBA wood = viewFrame.at(px, py);
    // Red above blue by more than 40 shows that the texture was applied, not only the material.
    EXPECT_GT(wood.r, wood.b + 40) << describe(wood);  // the texture's orange-brown, not the plain ink
}
