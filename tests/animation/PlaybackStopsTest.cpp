// Every way playback stops leaves one frame everywhere: the view repainted,
// the time line's Frame box and marker, and the Camera and Light pages; the
// next step goes on from it. The time line is its model on the program's own
// host, as in the panel.
#include "editor/KelvanoIds.h"
#include "scene/pnEffect.h"
#include "scene/pnLight.h"
#include "tests/app/FollowingFrame.h"
#include "tests/support/TempDir.h"
#include "tests/support/VecCheck.h"

#include <algorithm>

namespace {

constexpr int kPause = 10;
constexpr int kLast = 20;

class PlaybackStopsTest : public FollowingViewTest {
protected:
    void SetUp() override {
        FollowingViewTest::SetUp();
        // A plate sliding, the camera coming closer and the sun swinging:
        // every frame differs, in the view and in both pages.
        auto panel = std::make_unique<pnPanel>();
        panel->setName("P");
        panel->setMaterial("Color18");
        panel->setDimension(80, 80, 10);
        panel->setPosition(-150, 0, 0);
        ASSERT_NE(view->InsertNewObject(std::move(panel)), nullptr);
        addEffect("slide", sgVec3(300, 0, 0));
        addEffect("dolly", sgVec3(0, 0, -300));
        addEffect("swing", sgVec3(-900, 300, 0));
        scene().findEvent("P")->addPlay("slide", 0, kLast, 1);
        scene().findEvent("Camera")->addPlay("dolly", 0, kLast, 1);
        scene().findEvent(scene().getLight(0)->getName().c_str())->addPlay("swing", 0, kLast, 1);
        scene().addPause(kPause);
        host.dialogPaths.push_back(saved);
        ASSERT_EQ(view->OnFileSaveAs(), 1);
        enterAnimationMode();
        // Each frame as a step of the time line draws it.
        for (int f = 0; f <= kLast; ++f) {
            t().TypeFrame(f);
            pictures.push_back(draw());
        }
        t().GoToStart();
        draw();
    }
    void addEffect(const char* name, sgVec3 move) {
        auto* effect = new pnEffect;
        effect->setName(name);
        effect->setTrans(move);
        ASSERT_TRUE(scene().addEffect(effect));
    }
    void enterAnimationMode() {
        view->OnToggleMode();
        ASSERT_EQ(view->m_bAnimationMode, 1);
        frame.camera.Lock(true);
        frame.light.InitSceneLights(0);
        frame.light.Lock(true);
        t().RebuildRows();
    }
    CTimeLineModel& t() { return frame.timeLine; }
    // The timer's ticks, each drawing a frame.
    void tick(int n) {
        for (int i = 0; i < n && view->m_nTimerId == kPlaybackTimer; ++i) view->OnTimer(kPlaybackTimer);
    }
    void tickToPause() {
        for (int i = 0; i <= kLast && !view->GetRoots()->pauseReached; ++i) view->OnTimer(kPlaybackTimer);
        ASSERT_TRUE(view->GetRoots()->pauseReached);
    }
    // Stopped: nothing runs, and every window stands on the Frame box's frame;
    // a step forward and back again go one frame each.
    void expectOneFrame(const std::string& what, bool stillPlaying = false) {
        SCOPED_TRACE(what);
        const int at = t().CurrentFrame();
        EXPECT_EQ(view->m_nCurrentFrame, at) << "the view against the Frame box";
        // A window passed over the view: the repaint.
        EXPECT_TRUE(draw().rgba == pictures[size_t(at)].rgba) << "the repainted view is not frame " << at;
        CCameraPageLogic camera;
        camera.Lock(true);
        expectVec(frame.camera.Eye(), camera.Eye(), 0.01f, "the Camera page's eye");
        CLightPageLogic light;
        light.InitSceneLights(0);
        light.Lock(true);
        float x = 0, y = 0, z = 0, fx = 0, fy = 0, fz = 0;
        frame.light.Preview().GetLightPosition(0, x, y, z);
        light.Preview().GetLightPosition(0, fx, fy, fz);
        expectVec(sgVec3(x, y, z), sgVec3(fx, fy, fz), 0.01f, "the Light page's preview");
        if (stillPlaying) return;
        EXPECT_EQ(view->m_nTimerId, 0) << "playback still holds its timer";
        EXPECT_EQ(view->m_bPlaying, 0);
        EXPECT_EQ(t().IsPlaying(), 0) << "the time line stays locked";
        t().StepForward();
        EXPECT_EQ(t().CurrentFrame(), std::min(at + 1, kLast)) << "a step forward from " << at;
        EXPECT_EQ(view->m_nCurrentFrame, t().CurrentFrame());
        if (at < kLast) t().StepBack();
        EXPECT_EQ(view->m_nCurrentFrame, at);
    }

    TempDir dir{"kv-playback-stops"};
    const std::string saved = dir.file("stops.apn");
    std::vector<Frame> pictures;
};

}  // namespace

// Pause, a pause the scene holds with Space past it, the last frame and Stop,
// each on the time line as the user presses it.
TEST_F(PlaybackStopsTest, TheTimeLinesStopsLeaveOneFrame) {
    t().Play();
    tick(5);
    t().Pause();
    expectOneFrame("Pause after five frames");

    t().Play();
    tickToPause();
    expectOneFrame("held at the scene's pause", true);
    view->OnKeyDown(kKeySpace);  // past the pause, and paused before the next frame came
    t().Pause();
    expectOneFrame("Pause right after Space at the scene's pause");

    // Played on from the pause frame it goes past it.
    t().Play();
    tick(2 * kLast);
    ASSERT_EQ(view->m_bPlaying, 0) << "the last frame ends playback";
    expectOneFrame("the last frame");

    t().GoToStart();
    draw();
    t().Play();
    tickToPause();
    view->OnKeyDown(kKeyEnter);
    tick(3);
    t().Stop();
    EXPECT_EQ(t().CurrentFrame(), 0);
    expectOneFrame("Stop");

    // A window over the view (a dialog closing) repaints it between two
    // frames: Pause keeps the frame the repaint showed.
    t().Play();
    tick(3);
    EXPECT_EQ(view->OnEditOptions(), 0);
    draw();
    t().Pause();
    expectOneFrame("Pause after a repaint under a dialog");
}

// A scene or a mode that changes under playback ends it first: no timer is
// left running on the scene that went, and the time line is free.
TEST_F(PlaybackStopsTest, ANewSceneOrModeEndsPlaybackFirst) {
    t().Play();
    tick(4);
    view->OnToggleMode();
    EXPECT_EQ(view->m_nTimerId, 0) << "the mode switch";
    EXPECT_EQ(view->m_bPlaying, 0);
    enterAnimationMode();
    expectOneFrame("a mode switch during playback, and back");

    t().Play();
    tick(4);
    view->m_strPendingOpen = saved;
    ASSERT_EQ(view->OnFileOpen(), 1);
    expectOneFrame("Open during playback");
    EXPECT_EQ(t().CurrentFrame(), 0);

    t().Play();
    tick(4);
    host.answers.push_back(KV_IDNO);
    ASSERT_EQ(view->OnFileNew(), 1);
    EXPECT_EQ(view->m_nTimerId, 0) << "New";
    EXPECT_EQ(view->m_bPlaying, 0);
    EXPECT_EQ(t().IsPlaying(), 0);
}
