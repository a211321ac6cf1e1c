// Every way playback stops leaves one frame everywhere: the view repainted,
// the time line's Frame box, and the Camera and Light pages; the next step
// goes on from it. The time line is its model on the program's own host.
#include "scene/pnEffect.h"
#include "scene/pnLight.h"
#include "tests/app/FollowingFrame.h"
#include "tests/support/TempDir.h"

namespace {

constexpr int kPause = 10, kLast = 20;

class PlaybackStopsTest : public FollowingViewTest {
protected:
    void SetUp() override {
        FollowingViewTest::SetUp();
        // A plate sliding, the camera coming closer and the sun swinging:
        // every frame differs, in the view and in both pages.
        auto panel = std::make_unique<pnPanel>();
        panel->setName("P");
        panel->setDimension(80, 80, 10);
        ASSERT_NE(view->InsertNewObject(std::move(panel)), nullptr);
        const std::string sun = scene().getLight(0)->getName();
        const std::pair<const char*, sgVec3> plays[] = {
            {"P", sgVec3(300, 0, 0)}, {"Camera", sgVec3(0, 0, -300)}, {sun.c_str(), sgVec3(-900, 300, 0)}};
        for (const auto& [event, move] : plays) {
            auto* effect = new pnEffect;
            effect->setName((std::string(event) + "Move").c_str());
            effect->setTrans(move);
            ASSERT_TRUE(scene().addEffect(effect));
            scene().findEvent(event)->addPlay(effect->getName().c_str(), 0, kLast, 1);
        }
        scene().addPause(kPause);
        host.dialogPaths.push_back(saved);
        ASSERT_EQ(view->OnFileSaveAs(), 1);
        enterAnimationMode();
        for (int f = 0; f <= kLast; ++f) pictures.push_back((t().TypeFrame(f), draw()));
        t().GoToStart();
        draw();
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
    void tick(int n) {
        for (int i = 0; i < n && view->m_nTimerId == kPlaybackTimer; ++i) view->OnTimer(kPlaybackTimer);
    }
    void tickToPause() {
        for (int i = 0; i <= kLast && !view->GetRoots()->pauseReached; ++i) view->OnTimer(kPlaybackTimer);
        ASSERT_TRUE(view->GetRoots()->pauseReached);
    }
    // The Frame box's frame in the view repainted and in the pages; once
    // stopped, nothing runs and a step forward and back go one frame each.
    void expectOneFrame(const std::string& what, bool stillPlaying = false) {
        SCOPED_TRACE(what);
        const int at = t().CurrentFrame();
        EXPECT_EQ(view->m_nCurrentFrame, at) << "the view against the Frame box";
        EXPECT_TRUE(draw().rgba == pictures[size_t(at)].rgba) << "the repainted view is not frame " << at;
        frame.expectPagesFresh();
        if (stillPlaying) return;
        EXPECT_EQ(view->m_nTimerId, 0) << "playback still holds its timer";
        EXPECT_EQ(t().IsPlaying(), 0) << "the time line stays locked";
        t().StepForward();
        EXPECT_EQ(view->m_nCurrentFrame, std::min(at + 1, kLast)) << "a step forward from " << at;
        EXPECT_EQ(t().CurrentFrame(), view->m_nCurrentFrame);
        if (at < kLast) t().StepBack();
    }

    TempDir dir{"kv-playback-stops"};
    const std::string saved = dir.file("stops.apn");
    std::vector<Frame> pictures;
};

}  // namespace

// Pause, a pause the scene holds with Space or Enter past it, the last frame,
// Stop, and a repaint under a dialog, each as the user meets it.
TEST_F(PlaybackStopsTest, EveryStopOfTheTimeLineLeavesOneFrame) {
    t().Play();
    tick(5);
    t().Pause();
    expectOneFrame("Pause after five frames");

    t().Play();
    tickToPause();
    expectOneFrame("held at the scene's pause", true);
    view->OnKeyDown(kKeySpace);
    t().Pause();  // before the next frame came
    expectOneFrame("Pause right after Space at the scene's pause");

    t().Play();  // from the pause frame, past the pause
    tick(2 * kLast);
    ASSERT_EQ(view->m_bPlaying, 0);
    expectOneFrame("the last frame");

    t().GoToStart();
    t().Play();
    tickToPause();
    view->OnKeyDown(kKeyEnter);
    tick(3);
    t().Stop();
    EXPECT_EQ(t().CurrentFrame(), 0);
    expectOneFrame("Stop");

    // A dialog closing over the view repaints it between two frames.
    t().Play();
    tick(3);
    view->OnEditOptions();
    draw();
    t().Pause();
    expectOneFrame("Pause after a repaint under a dialog");
}

// A mode switch, Open or New under playback ends it first: no timer is left
// on the scene that went, and the time line is free.
TEST_F(PlaybackStopsTest, ANewSceneOrModeEndsPlaybackFirst) {
    t().Play();
    tick(4);
    view->OnToggleMode();
    EXPECT_EQ(view->m_nTimerId, 0) << "the mode switch";
    enterAnimationMode();
    expectOneFrame("a mode switch during playback, and back");

    t().Play();
    tick(4);
    view->m_strPendingOpen = saved;
    ASSERT_EQ(view->OnFileOpen(), 1);
    EXPECT_EQ(t().CurrentFrame(), 0);
    expectOneFrame("Open during playback");

    t().Play();
    tick(4);
    host.answers.push_back(KV_IDNO);
    ASSERT_EQ(view->OnFileNew(), 1);
    EXPECT_EQ(view->m_nTimerId, 0) << "New";
    EXPECT_EQ(view->m_bPlaying, 0);
    EXPECT_EQ(t().IsPlaying(), 0);
}
