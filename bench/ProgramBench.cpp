// The program's own rates in its real windows, beside the headless render
// tool's for the same scenes: playback of the crowded scenes (frames the view
// advances a second, and how often the time line's Frame box is painted with a
// new number), and animation exports (frames written a second by the program
// and by `kelvano-render --frames`). Runs under an X server (bench/table.py
// starts a private one); the file dialogs are answered by a modal hook with
// the benchmark's own path, every other modal box with OK.
#include "app/CKelvanoApp.h"
#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "editor/CKelvanoDoc.h"
#include "editor/CKelvanoView.h"
#include "editor/KelvanoIds.h"
#include "scene/pnScene.h"
#include "sg/sgChannel.h"
#include "ui/animation/CTimeLineDlg.h"

#include <benchmark/benchmark.h>
#include <gtk/gtk.h>
#include <wx/evtloop.h>
#include <wx/filedlg.h>
#include <wx/init.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <sys/stat.h>

wxAppConsole* wxCreateApp();

namespace {

using Clock = std::chrono::steady_clock;

const std::string kBenchDir = KV_BENCH_DIR;
const std::string kSourceDir = KV_SOURCE_DIR;
const int kFrameBox = 1317;  // the time line's Frame box
const int kMiddle = 1800;    // the middle of the crowded scenes' animation

CMainFrame* frame() { return theApp.GetMainFrame(); }
CKelvanoView* view() { return frame()->GetView(); }

// Runs the real event loop until done() holds or the time is up. It looks
// every millisecond from a main-loop source of the view's timers' rank: a
// wxTimer would wake wx's idle work at each look, which the program alone
// does not do between its frames.
void runLoopUntil(const std::function<bool()>& done, double seconds) {
    struct Poll {
        wxGUIEventLoop loop;
        const std::function<bool()>& done;
        Clock::time_point end;
    } poll{{}, done, Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds))};
    const guint source = g_timeout_add_full(
        G_PRIORITY_LOW + 1, 1,
        [](gpointer data) -> gboolean {
            Poll& p = *static_cast<Poll*>(data);
            if (!p.done() && Clock::now() < p.end) return G_SOURCE_CONTINUE;
            p.loop.Exit();
            return G_SOURCE_REMOVE;
        },
        &poll, nullptr);
    poll.loop.Run();
    if (GSource* left = g_main_context_find_source_by_id(nullptr, source)) g_source_destroy(left);
}

void pump(double seconds) {
    runLoopUntil([] { return false; }, seconds);
}

// File dialogs take the benchmark's path, the closing box is written down.
class Answers : public wxModalDialogHook {
public:
    Answers() { Register(); }
    ~Answers() override { Unregister(); }
    int Enter(wxDialog* dialog) override {
        if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog)) {
            last = box->GetMessage().ToStdString();
            ++boxes;
            boxed = Clock::now();
            return wxID_OK;
        }
        if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) {
            // A file dialog reports twice (its own ShowModal and wxDialog's).
            if (files == shown) return wxID_NONE;
            shown = files;
            files->SetPath(wxString::FromUTF8(path));
            files->CallAfter([files] { files->EndModal(wxID_OK); });
            return wxID_NONE;
        }
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}
    std::string path, last;
    int boxes = 0;
    wxFileDialog* shown = nullptr;
    Clock::time_point boxed;  // when the last message box came
};

bool openScene(const std::string& path) {
    Answers answers;
    answers.path = path;
    view()->m_bModified = 0;
    frame()->RouteCommand(kv::ID_FILE_OPEN);
    pump(0.5);
    if (view()->m_strPathName != path)
        std::fprintf(stderr, "open of %s: dialogs %d, boxes %d (%s), modal %d, busy %d, playing %d, path %s\n",
                     path.c_str(), answers.shown != nullptr, answers.boxes, answers.last.c_str(),
                     theApp.ModalDialogOpen(), view()->m_bBusy, view()->m_bPlaying, view()->m_strPathName.c_str());
    return view()->m_strPathName == path;
}

void animationMode(bool on) {
    if ((view()->m_bAnimationMode != 0) != on) frame()->RouteCommand(kv::ID_MODE_ANIMATION);
    pump(0.3);
}

// The crowded scene at a scale, over its 3,600 frames or a short version.
std::string crowdedScene(int scale, int frames = 0) {
    const std::string name = "crowded" + std::to_string(scale) + (frames ? "-" + std::to_string(frames) : "");
    const std::string path = kBenchDir + "/crowded/" + name + ".apn";
    struct stat st;
    if (stat(path.c_str(), &st) != 0) {
        const std::string cmd = "mkdir -p '" + kBenchDir + "/crowded' && python3 '" + kSourceDir +
                                "/bench/crowded_scene.py' " + std::to_string(scale) + " '" + path + "'" +
                                (frames ? " " + std::to_string(frames) : "");
        if (std::system(cmd.c_str()) != 0) return "";
    }
    return path;
}

// Counts the paints of the Frame box's window that show a new number.
struct BoxPaints {
    explicit BoxPaints(wxTextCtrl* edit) : box(edit) {
        GtkWidget* top = gtk_widget_get_toplevel(GTK_WIDGET(box->GetHandle()));
        clock = gdk_window_get_frame_clock(gtk_widget_get_window(top));
        id = g_signal_connect(clock, "after-paint", G_CALLBACK(&BoxPaints::painted), this);
        shown = box->GetValue().ToStdString();
        last = Clock::now();
    }
    ~BoxPaints() { g_signal_handler_disconnect(clock, id); }
    static void painted(GdkFrameClock*, gpointer data) {
        auto* self = static_cast<BoxPaints*>(data);
        const std::string now = self->box->GetValue().ToStdString();
        if (now == self->shown) return;
        self->shown = now;
        ++self->changes;
        const auto t = Clock::now();
        self->longest = std::max(self->longest, std::chrono::duration<double>(t - self->last).count());
        self->last = t;
    }
    wxTextCtrl* box;
    GdkFrameClock* clock = nullptr;
    gulong id = 0;
    std::string shown;
    int changes = 0;
    double longest = 0;
    Clock::time_point last;
};

std::string toolCommand(const std::vector<std::string>& args) {
    std::string cmd = "'" KV_RENDER_TOOL "'";
    for (const std::string& a : args) cmd += " '" + a + "'";
    return cmd + " 2>/dev/null";
}

// Seconds the render tool takes, or -1.
double runTool(const std::vector<std::string>& args) {
    const auto start = Clock::now();
    if (std::system((toolCommand(args) + " >/dev/null").c_str()) != 0) return -1;
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The rate `kelvano-render --repeat` prints for one frame of a scene.
double toolRepeatRate(const std::string& scene, int frame) {
    FILE* out = popen(toolCommand({scene, "--frame", std::to_string(frame), "--repeat", "40", "-o",
                                   kBenchDir + "/tool-frame.png"}).c_str(), "r");
    if (!out) return 0;
    char line[512] = "";
    double fps = 0;
    while (std::fgets(line, sizeof line, out))
        if (const char* at = std::strstr(line, ": ")) fps = std::atof(at + 2);
    pclose(out);
    return fps;
}

// The view plays a crowded scene for 10 s from the middle of its animation,
// beside the rate it draws and shows the same frames one after the other
// (drawn_fps) and the rate the render tool draws the middle frame at (which
// overlaps one frame's drawing with the next, as nothing waits to show it);
// the second argument 1 shows the Camera page, which follows every frame.
void BM_ViewPlayback(benchmark::State& state) {
    const std::string scene = crowdedScene(int(state.range(0)));
    if (scene.empty() || !openScene(scene)) {
        state.SkipWithError("the crowded scene did not open");
        return;
    }
    animationMode(true);
    if (state.range(1)) frame()->ShowCameraPage();
    auto* box = dynamic_cast<wxTextCtrl*>(frame()->GetTimeLine()->FindWindow(kFrameBox));
    if (!box) {
        state.SkipWithError("no Frame box");
        return;
    }
    const double seconds = 10;
    for (auto _ : state) {
        view()->GoToFrame(kMiddle);
        pump(0.5);
        BoxPaints paints(box);
        const auto start = Clock::now();
        view()->OnPlayStart();
        runLoopUntil([] { return !view()->m_bPlaying; }, seconds);
        const double took = std::chrono::duration<double>(Clock::now() - start).count();
        const int frames = view()->m_nCurrentFrame - kMiddle;
        view()->StopPlayback();
        state.SetIterationTime(took);
        state.counters["fps"] = frames / took;
        state.counters["box_per_s"] = paints.changes / took;
        // The end of the run counts as a gap when the box stopped changing before it.
        state.counters["box_gap_s"] =
            std::max(paints.longest, std::chrono::duration<double>(Clock::now() - paints.last).count());
        state.counters["tool_fps"] = toolRepeatRate(scene, kMiddle);
        // The same frames drawn and shown one after the other in the scene
        // window, with nothing else between them: the rate the view can draw.
        const int paced = sgGetNoPacing();
        sgSetNoPacing(1);
        const auto drawStart = Clock::now();
        for (int f = kMiddle; f < kMiddle + frames; ++f) {
            view()->SetCurrentFrame(f);
            view()->OnDraw();
        }
        state.counters["drawn_fps"] = frames / std::chrono::duration<double>(Clock::now() - drawStart).count();
        sgSetNoPacing(paced);
    }
    pump(0.3);
}
BENCHMARK(BM_ViewPlayback)
    ->Args({1, 0})
    ->Args({2, 0})
    ->Args({4, 0})
    ->Args({1, 1})
    ->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);


// An animation export of a sample scene at the given size (0: the scene's
// own) and the output level a new profile has, from the program and from the
// render tool; both files stay in the benchmark's folder.
void recording(benchmark::State& state, const std::string& scene, const char* extension, int command, int width = 0,
               int height = 0) {
    if (scene.empty() || !openScene(scene)) {
        state.SkipWithError("the scene did not open");
        return;
    }
    animationMode(true);
    if (width > 0) {
        frame()->GetChildFrame()->SetSceneSize(width, height);
        pump(0.5);
        if (theApp.m_pCurrentDoc->m_nSceneWidth != width || theApp.m_pCurrentDoc->m_nSceneHeight != height) {
            state.SkipWithError("the scene window does not take the size (a larger screen is needed)");
            return;
        }
    }
    const int last = std::max(0, view()->GetScene()->getLastEventFrame());
    const std::string size = std::to_string(theApp.m_pCurrentDoc->m_nSceneWidth) + "x" +
                             std::to_string(theApp.m_pCurrentDoc->m_nSceneHeight);
    const std::string file = scene.substr(scene.find_last_of('/') + 1);
    const std::string name = file.substr(0, file.find('.')) + "-" + size;
    const std::string out = kBenchDir + "/program-" + name + extension;
    const std::string peer = kBenchDir + "/tool-" + name + extension;
    const int level = view()->m_nOutputQuality;
    for (auto _ : state) {
        std::remove(out.c_str());
        Answers answers;
        answers.path = out;
        // The command returns once its dialogs are answered and the recording
        // runs. The rate is taken from the second frame the timer wrote to the
        // closing box: the file dialog just closed may hold the main loop
        // for a moment before (GTK's chooser finishing its folder's listing).
        frame()->RouteCommand(command);
        const int start = view()->m_nCurrentFrame + 2;
        int first = -1;
        Clock::time_point started;
        runLoopUntil(
            [&] {
                if (first < 0 && view()->m_nCurrentFrame >= start) {
                    first = view()->m_nCurrentFrame;
                    started = Clock::now();
                }
                return answers.boxes > 0 && !view()->m_bBusy;
            },
            1800);
        const double took = std::chrono::duration<double>(answers.boxed - started).count();
        if (answers.last != "Image creation completed." || first < 0) {
            state.SkipWithError(("the recording ended with: " + answers.last).c_str());
            return;
        }
        state.SetIterationTime(took);
        state.counters["fps"] = (last + 1 - first) / took;
        // The tool's start (the program, GL, the scene) is the time it takes
        // for a movie of one frame; the program's comes before its timing.
        auto tool = [&](int frames) {
            return runTool({scene, "--frames", "0-" + std::to_string(frames - 1), "--aa", std::to_string(level),
                            "--size", size, "-o", peer});
        };
        const double one = tool(1), all = tool(last + 1);
        state.counters["tool_fps"] = one > 0 && all > one ? last / (all - one) : 0;
    }
    if (width > 0) frame()->GetChildFrame()->SetSceneSize(580, 392);
    pump(0.3);
}

std::string sample(const char* name) { return kSourceDir + "/data/scenes/" + name; }

// The crowded scene over 60 frames, as a GIF at 640 x 360 and an AVI at full HD.
void BM_ProgramRecordingGif(benchmark::State& state) {
    recording(state, crowdedScene(1, 60), ".gif", kv::ID_EXPORT_GIF_ANIMATION, 640, 360);
}
void BM_ProgramRecordingAvi(benchmark::State& state) {
    recording(state, crowdedScene(1, 60), ".avi", kv::ID_EXPORT_AVI, 1920, 1080);
}
// Light frames: the one-model sample.
void BM_ProgramRecordingModelAvi(benchmark::State& state) {
    recording(state, sample("pyramid.apn"), ".avi", kv::ID_EXPORT_AVI);
}
BENCHMARK(BM_ProgramRecordingGif)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProgramRecordingAvi)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProgramRecordingModelAvi)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    char home[] = "/tmp/kelvano-bench-XXXXXX";
    if (!mkdtemp(home)) return 1;
    setenv("XDG_CONFIG_HOME", home, 1);
    wxApp::SetInitializerFunction(wxCreateApp);
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "no display: run under an X server (bench/table.py starts one)\n");
        return 1;
    }
    int rc = 0;
    {
        wxGUIEventLoop loop;
        wxEventLoopActivator activate(&loop);
        if (!theApp.InitInstance({"--"}, home)) {
            rc = 1;
        } else {
            pump(1.0);
            benchmark::RunSpecifiedBenchmarks();
            view()->m_bModified = 0;
            frame()->Destroy();
            pump(0.2);
        }
    }
    wxTheApp->OnExit();
    wxEntryCleanup();
    benchmark::Shutdown();
    if (std::system((std::string("rm -rf ") + home).c_str()) != 0) std::fprintf(stderr, "could not remove %s\n", home);
    return rc;
}
