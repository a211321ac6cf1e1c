// Undo and Redo of a move of every object. The crowded scene (texts, charts
// and panels, each with an event of 8 plays) at 1x, 2x and 4x its objects is
// written by bench/crowded_scene.py into the build folder and opened in the
// headless view as File > Open opens it. Select All, then a drag of the group
// through the view's mouse handlers (a press on an object, moves, the
// release) and Select All off again, as Undo asks. Then the view's Undo and
// Redo commands, one after the other: the time of one Undo and of one Redo at
// each size, and how they grow from 1x to 4x (goal: within 5 times). The
// calls each command makes to the Object List and the object chooser are
// counted too ("list_calls"): the program's lists look through every entry
// on each call, which the recording frame here does not. Before it is timed
// the step is checked: Undo gives back the saved text from before the drag,
// Redo the text after it.
#include <GL/gl.h>
#include <GL/osmesa.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "editor/CKelvanoAppState.h"
#include "editor/CKelvanoDoc.h"
#include "editor/CKelvanoView.h"
#include "editor/KelvanoIds.h"
#include "scene/pnObject.h"
#include "scene/pnScene.h"
#include "tests/app/RecordingHost.h"
#include "tests/support/SavedText.h"

namespace {

const int kScales[] = {1, 2, 4};
// The drag: this many moves of (kStepX, -kStepY) window pixels.
constexpr int kMoves = 10, kStepX = 3, kStepY = 1;

struct Offscreen {
    Offscreen() : pixels(static_cast<size_t>(kDefaultSceneWidth) * kDefaultSceneHeight * 4) {
        ctx = OSMesaCreateContextExt(OSMESA_RGBA, 24, 8, 16, nullptr);
        if (!ctx || !OSMesaMakeCurrent(ctx, pixels.data(), GL_UNSIGNED_BYTE, kDefaultSceneWidth, kDefaultSceneHeight)) {
            std::fprintf(stderr, "no OSMesa context\n");
            std::exit(1);
        }
    }
    ~Offscreen() { OSMesaDestroyContext(ctx); }
    OSMesaContext ctx = nullptr;
    std::vector<unsigned char> pixels;
};

std::string sourceDir() {
    return std::getenv("KELVANO_SOURCE_DIR") ? std::getenv("KELVANO_SOURCE_DIR") : KV_SOURCE_DIR;
}

// The crowded scene at that scale, written afresh; "" when the generator failed.
std::string writeScene(int scale) {
    const std::string dir = std::string(KV_BENCH_DIR) + "/crowded";
    std::filesystem::create_directories(dir);
    const std::string path = dir + "/crowded" + std::to_string(scale) + ".apn";
    const std::string command = "\"" KV_PYTHON "\" \"" + sourceDir() + "/bench/crowded_scene.py\" " +
                                std::to_string(scale) + " \"" + path + "\"";
    return std::system(command.c_str()) == 0 ? path : std::string();
}

// The program's document and view on a recording host and frame, with the
// scene of one scale open and its group's move done.
class Session {
public:
    Session() : doc(nullptr), view(&doc, &host) {
        app.InitFolders(sourceDir() + "/data");
        app.InitSceneServices();
        host.frame = &frame;
        GLFormatInfo format;
        format.alphaBits = 8;
        format.accumRedBits = 16;
        view.OnCreate(format);
        view.OnSize(kDefaultSceneWidth, kDefaultSceneHeight);
        view.OnInitialUpdate();
    }

    // Opens the scene of that scale and moves all of its objects; "" when
    // done, else what went wrong.
    std::string prepare(int scale) {
        if (scale == scale_) return std::string();
        scale_ = 0;
        const std::string path = writeScene(scale);
        if (path.empty()) return "crowded_scene.py failed";
        // File > Open; "Save changes?" of the scene before answered No.
        host.answers = {KV_IDNO};
        host.dialogPaths = {path};
        host.messages.clear();
        view.OnCommand(kv::ID_FILE_OPEN);
        if (view.m_strPathName != path) return "the scene did not open";
        for (const auto& m : host.messages)
            if (m.text != "Save changes?") return "the open said: " + m.text;
        host.answers.clear();
        pnScene& scene = *view.GetScene();
        objects_ = scene.getNumObjects();
        view.OnDraw();

        const std::pair<int, int> at = pointOnAnObject(scene);
        if (at.first < 0) return "no object under the pointer";
        std::vector<std::pair<float, float>> places;
        for (int i = 0; i < objects_; ++i)
            places.push_back({scene.getObject(i)->getPosition()[0], scene.getObject(i)->getPosition()[1]});
        before_ = savedText(scene);
        const int steps = doc.GetUndoHistory().GetCount();

        view.OnCommand(kv::ID_EDIT_SELECT_ALL);
        if (static_cast<int>(doc.m_selectedObjects.size()) != objects_) return "Select All missed objects";
        view.OnLButtonDown(at.first, at.second, 0);
        for (int i = 1; i <= kMoves; ++i) view.OnMouseMove(at.first + i * kStepX, at.second - i * kStepY, 0);
        view.OnLButtonUp(at.first + kMoves * kStepX, at.second - kMoves * kStepY, 0);
        // Undo waits until the objects are no longer selected together.
        view.OnCommand(kv::ID_EDIT_SELECT_ALL);
        if (!doc.m_selectedObjects.empty()) return "Select All did not end";
        for (int i = 0; i < objects_; ++i) {
            const sgVec3 p = scene.getObject(i)->getPosition();
            if (std::fabs(p[0] - (places[i].first + kMoves * kStepX)) > 1e-3f ||
                std::fabs(p[1] - (places[i].second + kMoves * kStepY)) > 1e-3f)
                return std::string("the drag did not move ") + scene.getObject(i)->getName();
        }
        if (doc.GetUndoHistory().GetCount() != steps + 1) return "the drag was not one step";
        after_ = savedText(scene);

        if (!view.OnCommand(kv::ID_EDIT_UNDO) || savedText(*view.GetScene()) != before_)
            return "Undo did not give back the scene before the drag";
        if (!view.OnCommand(kv::ID_EDIT_REDO) || savedText(*view.GetScene()) != after_)
            return "Redo did not give back the scene after the drag";
        scale_ = scale;
        return std::string();
    }

    int objects() const { return objects_; }

    // One Undo or Redo through the view's command; the seconds it took.
    // listCalls gets the calls to the Object List and the chooser: in the
    // program each looks through the whole list.
    double command(bool redo, int* listCalls = nullptr) {
        const auto t0 = std::chrono::steady_clock::now();
        view.OnCommand(redo ? kv::ID_EDIT_REDO : kv::ID_EDIT_UNDO);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (listCalls)
            *listCalls = static_cast<int>(std::count_if(frame.calls.begin(), frame.calls.end(), [](const auto& call) {
                return call.first.find("ObjectList") != std::string::npos ||
                       call.first.find("ObjectChooser") != std::string::npos;
            }));
        // What the frame and the host were told piles up otherwise.
        frame.calls.clear();
        host.statusTexts.clear();
        host.cursors.clear();
        return seconds;
    }

private:
    // A window point where a press picks an object.
    static std::pair<int, int> pointOnAnObject(pnScene& scene) {
        for (int y = kDefaultSceneHeight / 2; y < kDefaultSceneHeight; y += 3)
            for (int x = 0; x < kDefaultSceneWidth; x += 3) {
                pnObject* chart = nullptr;
                if (scene.pickObject(sceneChannel, x, y, 4, 4, &chart)) return {x, y};
            }
        return {-1, -1};
    }

    CKelvanoAppState app;
    RecordingHost host;
    RecordingFrame frame;
    CKelvanoDoc doc;
    CKelvanoView view;
    int scale_ = 0;
    int objects_ = 0;
    std::string before_, after_;
};

Offscreen* g_gl = nullptr;
Session* g_session = nullptr;
// Median milliseconds of one Undo (false) or Redo (true) by scale.
std::map<std::pair<int, bool>, double> g_ms;
std::map<int, int> g_objects;
std::map<std::pair<int, bool>, int> g_listCalls;

Session& session() {
    if (!g_gl) g_gl = new Offscreen;
    if (!g_session) g_session = new Session;
    return *g_session;
}

void BM_UndoMoveAll(benchmark::State& state) {
    const int scale = static_cast<int>(state.range(0));
    const bool redo = state.range(1) != 0;
    Session& s = session();
    const std::string failed = s.prepare(scale);
    if (!failed.empty()) {
        state.SkipWithError(failed.c_str());
        return;
    }
    std::vector<double> times;
    int listCalls = 0;
    for (auto _ : state) {
        // The other command puts the step back where the timed one finds it.
        if (redo) s.command(false);
        const double seconds = s.command(redo, &listCalls);
        if (!redo) s.command(true);
        state.SetIterationTime(seconds);
        times.push_back(seconds);
    }
    std::sort(times.begin(), times.end());
    g_ms[{scale, redo}] = times.empty() ? 0.0 : times[times.size() / 2] * 1e3;
    g_objects[scale] = s.objects();
    g_listCalls[{scale, redo}] = listCalls;
    state.SetLabel(std::to_string(s.objects()) + " objects, " + (redo ? "Redo" : "Undo"));
    state.counters["objects"] = s.objects();
    state.counters["list_calls"] = listCalls;
}
BENCHMARK(BM_UndoMoveAll)
    ->ArgsProduct({{1, 2, 4}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0)
    ->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const bool redo : {false, true}) {
        std::string line = redo ? "Redo" : "Undo";
        line += " of a move of every object:";
        for (int scale : kScales)
            if (g_ms.count({scale, redo}))
                line += " " + std::to_string(scale) + "x (" + std::to_string(g_objects[scale]) + " objects) " +
                        std::to_string(g_ms[{scale, redo}]).substr(0, 7) + " ms, " +
                        std::to_string(g_listCalls[{scale, redo}]) + " list calls;";
        const double one = g_ms.count({1, redo}) ? g_ms[{1, redo}] : 0.0;
        const double four = g_ms.count({4, redo}) ? g_ms[{4, redo}] : 0.0;
        if (one > 0 && four > 0)
            line += " 4x costs " + std::to_string(four / one).substr(0, 5) + " x 1x (goal 5): " +
                    (four <= 5 * one ? "ok" : "over");
        std::printf("%s\n", line.c_str());
    }
    // The view lets go of its scene while the context is still there.
    delete g_session;
    delete g_gl;
    return 0;
}
