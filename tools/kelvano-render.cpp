// kelvano-render SCENE.apn [--frame N | --frames A-B [--delay D]] [--aa 0|4|8] [--size WxH] -o OUT
//
// Headless render of a scene file on OSMesa, installed with the program and
// used by tests and benchmarks: reads
// the scene as the program opens it, builds its graph, sets the frame, draws it
// with the given anti-aliasing level and writes it in the format of the
// output's extension (.png .bmp .jpg .tga .rgb .gif .avi .swf); --frames A-B
// with a ".gif" output writes the animated GIF of those frames, with ".avi" a
// Motion JPEG movie with the scene's sound track, with ".swf" a Flash movie
// (one frame without --frames); --delay sets the GIF's frame delay as the
// program's GIF Animation dialog does. With --repeat K the
// frame is drawn K times and the frames per second are printed. The program's
// data folders are the ones beside the tool. A bad argument is refused with one
// line on the standard error and status 2; a failure to read or write says why
// and ends with status 1, leaving no file behind. The tool plays no sound.
#include <GL/gl.h>
#include <GL/osmesa.h>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "assets/ImageReaders.h"
#include "charts/pnChartRead.h"
#include "platform/AtomicFile.h"
#include "platform/PathParts.h"
#include "platform/SoundPlayer.h"
#include "platform/SystemLanguage.h"
#include "platform/TextEncoding.h"
#include "scene/pnScene.h"
#include "scene/pnSceneLoader.h"
#include "sg/SceneGraphRoots.h"
#include "sg/sgChannel.h"
#include "sg/sgNode.h"
#include "sg/sgRuntime.h"
#include "tools/RenderOutput.h"

namespace {

// As the program's scene window: a scene may ask for any size, the window
// stays within what a screen shows.
const int kMaxSceneSide = 4096;

struct Options {
    std::string scene;
    std::string out;
    int frame = 0;
    int lastFrame = -1;  // --frames A-B: frame A to lastFrame B
    int aa = 0;
    int width = 0;  // 0: the scene's own size
    int height = 0;
    int repeat = 0;
    int delay = -1;  // --delay D; -1: not given
    bool verbose = false;
    bool help = false;
};

// What the tool was asked to print (--help, the rate of --repeat). The scene
// libraries write their notes (a model file that cannot be read, and the
// like) to the standard output, which the tool points at its standard error.
FILE* g_toolOut = stdout;

// The tool draws cues' frames but never plays them: a batch render stays
// silent and opens no audio device. Movies take their sound track from the
// scene's cues themselves.
class SilentSoundPlayer : public SoundPlayer {
public:
    void play(const std::string&) override {}
    void stop() override {}
};

// Each side of --size, as far as the drawing buffers go.
const int kMaxSizeSide = 8192;

void printUsage(FILE* out) {
    std::fprintf(out,
                 "usage: kelvano-render SCENE.apn [--frame N | --frames A-B [--delay D]] [--aa 0|4|8] [--size WxH] "
                 "[--repeat K] [--verbose] -o OUT.png|.bmp|.jpg|.tga|.rgb|.gif|.avi|.swf\n"
                 "  --frame N   the animation frame to draw (default 0)\n"
                 "  --frames A-B  frames A to B as a movie (a \".gif\", \".avi\" or \".swf\" output)\n"
                 "  --delay D   a \".gif\" movie's frame delay in 1/100 s, 0 to %d, as in the program's GIF\n"
                 "              Animation dialog (default %d, 5 frames a second, where the dialog starts at 0:\n"
                 "              the tool has always written 20, so existing scripts make the same files)\n"
                 "  --aa L      anti-aliasing passes: 0, 4 or 8 (default 0)\n"
                 "  --size WxH  image size, each side 1 to %d (default: the scene's own size)\n"
                 "  --repeat K  draw the frame K times and print the frames per second\n"
                 "  --verbose   show the scene reader's messages\n"
                 "  --help      show this text\n",
                 kMaxGifDelay, kRenderGifDelay, kMaxSizeSide);
}

bool parseInt(const std::string& s, int lo, int hi, int* out) {
    if (s.empty()) return false;
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    if (*end || v < lo || v > hi) return false;
    *out = static_cast<int>(v);
    return true;
}

// Why the arguments were refused, in one line; empty when they were taken.
std::string parseArgs(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        const std::string next = hasValue ? argv[i + 1] : "";
        // "--aa takes 0, 4 or 8, not "3"" (or without the value when none was given).
        auto takes = [&](const std::string& what) {
            return a + " takes " + what + (hasValue ? ", not \"" + next + "\"" : "");
        };
        if (a == "--frame") {
            if (!parseInt(next, 0, 100000000, &o.frame)) return takes("a frame number from 0 to 100000000");
        } else if (a == "--frames") {
            const size_t dash = next.find('-');
            if (dash == std::string::npos || !parseInt(next.substr(0, dash), 0, 100000000, &o.frame) ||
                !parseInt(next.substr(dash + 1), o.frame, 100000000, &o.lastFrame))
                return takes("a range of frames A-B, 0 <= A <= B");
        } else if (a == "--delay") {
            if (!parseInt(next, 0, kMaxGifDelay, &o.delay))
                return takes("a frame delay in 1/100 s from 0 to " + std::to_string(kMaxGifDelay));
        } else if (a == "--help") {
            o.help = true;
            return std::string();
        } else if (a == "--aa") {
            if (!parseInt(next, 0, 8, &o.aa) || (o.aa != 0 && o.aa != 4 && o.aa != 8))
                return takes("0, 4 or 8 anti-aliasing passes");
        } else if (a == "--repeat") {
            if (!parseInt(next, 1, 100000, &o.repeat)) return takes("a count from 1 to 100000");
        } else if (a == "--size") {
            const size_t x = next.find('x');
            if (x == std::string::npos || !parseInt(next.substr(0, x), 1, kMaxSizeSide, &o.width) ||
                !parseInt(next.substr(x + 1), 1, kMaxSizeSide, &o.height))
                return takes("WxH, each side from 1 to " + std::to_string(kMaxSizeSide));
        } else if (a == "-o") {
            if (!hasValue) return takes("the name of the file to write");
            o.out = next;
        } else if (a == "--verbose") {
            o.verbose = true;
            continue;
        } else if (!a.empty() && a[0] == '-') {
            return "unknown option \"" + a + "\" (--help lists the options)";
        } else if (o.scene.empty()) {
            o.scene = a;
            continue;
        } else {
            return "one scene at a time: \"" + a + "\" follows \"" + o.scene + "\"";
        }
        ++i;  // the option's value
    }
    if (o.scene.empty()) return "no scene file given (--help shows the usage)";
    if (o.out.empty() && o.repeat == 0) return "no output given: -o OUT names the file to write";
    if (!o.out.empty() && !isRenderOutputName(o.out))
        return "-o takes a name ending in .png .bmp .jpg .tga .rgb .gif .avi or .swf, not \"" + o.out + "\"";
    if (o.lastFrame >= 0 && !isRenderMovieName(o.out))
        return "--frames A-B makes a movie: give a \".gif\", \".avi\" or \".swf\" output, not \"" + o.out + "\"";
    if (o.delay >= 0 && (o.lastFrame < 0 || pathExtensionLower(o.out) != "gif"))
        return "--delay is the frame delay of a GIF movie: give it with --frames A-B -o OUT.gif";
    return std::string();
}

// The tool's own folder, where its data folders are.
std::string programDir() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.parent_path().string();
}

// EISDIR when the output names a folder, ENOENT or ENOTDIR when its folder is
// missing or is no folder; 0 when the file can be made there (or no output).
int outputPlaceError(const std::string& out) {
    if (out.empty()) return 0;
    std::error_code ec;
    if (std::filesystem::is_directory(out, ec)) return EISDIR;
    std::filesystem::path folder = std::filesystem::path(out).parent_path();
    if (folder.empty()) folder = ".";
    const std::filesystem::file_status st = std::filesystem::status(folder, ec);
    if (!std::filesystem::exists(st)) return ENOENT;
    return std::filesystem::is_directory(st) ? 0 : ENOTDIR;
}

// An OSMesa context drawing into memory of the image's size.
class OffscreenContext {
public:
    OffscreenContext(int w, int h) : width(w), height(h), buffer(static_cast<size_t>(w) * h * 4) {
        ctx = OSMesaCreateContextExt(OSMESA_RGBA, 24, 8, 16, nullptr);
        if (ctx && OSMesaMakeCurrent(ctx, buffer.data(), GL_UNSIGNED_BYTE, width, height))
            OSMesaPixelStore(OSMESA_Y_UP, 1);
        else
            error = ctx ? "cannot use the OSMesa context" : "no OSMesa context";
    }
    ~OffscreenContext() {
        if (ctx) OSMesaDestroyContext(ctx);
    }
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    const int width, height;
    const char* error = nullptr;

private:
    std::vector<uint8_t> buffer;
    OSMesaContext ctx = nullptr;
};

// Draws the frame (K times with --repeat, printing the rate).
void drawScene(pnScene& scene, const Options& o, int width, int height) {
    if (o.repeat > 0) {
        // Every frame number once, so each draw sets the scene anew.
        scene.drawFrame(o.aa, o.frame);
        auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < o.repeat; ++i) scene.drawFrame(o.aa, o.frame);
        glFinish();
        double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        std::fprintf(g_toolOut, "%s aa %d %dx%d: %.2f frames per second\n", o.scene.c_str(), o.aa, width, height,
                     s > 0 ? o.repeat / s : 0.0);
    } else {
        scene.drawFrame(o.aa, o.frame);
        glFinish();
    }
}

// The drawn frame as opaque RGB, rows bottom-up: the clear alpha of a scene
// is not an image alpha.
std::vector<uint8_t> readOpaqueFrame(int width, int height) {
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
    for (size_t p = 0, q = 0; p < pixels.size(); p += 4, q += 3) std::memcpy(&rgb[q], &pixels[p], 3);
    return rgb;
}

// Writes the drawn frame, or draws and writes the range of --frames.
bool writeImage(pnScene& scene, const Options& o, int width, int height) {
    const std::string ext = pathExtensionLower(o.out);
    if (o.lastFrame >= 0 || ext == "avi" || ext == "swf") {
        // A movie of the one frame when no range is given.
        const int last = o.lastFrame >= 0 ? o.lastFrame : o.frame;
        auto draw = [&](int frame, std::vector<uint8_t>& rgb) {
            scene.drawFrame(o.aa, frame);
            glFinish();
            rgb = readOpaqueFrame(width, height);
            return true;
        };
        const AviSoundList sounds =
            ext == "avi" ? SceneSoundList(scene, o.frame, last, o.scene, {programDir() + "/Sounds"}) : AviSoundList();
        return writeRenderAnimation(o.out, width, height, o.frame, last, draw, sounds,
                                    o.delay >= 0 ? o.delay : kRenderGifDelay);
    }
    return writeRenderOutput(o.out, readOpaqueFrame(width, height), width, height);
}

// Loads, draws and writes; the context outlives the scene and its roots.
int render(const Options& o) {
    pnSceneLoader loader(programDir());
    auto scene = std::make_unique<pnScene>();
    pnReadEnd end;
    const pnSceneLoader::Result read = loader.readFile(*scene, o.scene, &end);
    if (read == pnSceneLoader::NOT_FOUND) {
        std::fprintf(stderr, "kelvano-render: cannot open %s\n", o.scene.c_str());
        return 1;
    }
    if (read != pnSceneLoader::READ) {
        std::fprintf(stderr, "kelvano-render: \"%s\" is not a scene file.\n", o.scene.c_str());
        return 1;
    }
    // A file cut off inside a block would draw only part of its scene.
    if (!end.whole) {
        std::fprintf(stderr, "kelvano-render: %s\n", pnSceneLoader::cutShortMessage(o.scene, end).c_str());
        return 1;
    }
    if (o.verbose)
        std::fprintf(stderr, "kelvano-render: %d objects, %d events, %d effects, %d lights\n", scene->getNumObjects(),
                     scene->getNumEvents(), scene->getNumEffects(), scene->getNumLights());
    const int width = o.width > 0 ? o.width : std::clamp(scene->getWidth(), 1, kMaxSceneSide);
    const int height = o.height > 0 ? o.height : std::clamp(scene->getHeight(), 1, kMaxSceneSide);
    OffscreenContext gl(width, height);
    if (gl.error) {
        std::fprintf(stderr, "kelvano-render: %s\n", gl.error);
        return 1;
    }
    sgInitGLState();
    sgSetNoPacing(1);
    sgChannel* ch = sgChannel::sgGetChannel();
    ch->setViewport(0, 0, width, height);

    int rc = 0;
    {
        SceneGraphRootsOwner roots;
        roots.channel = ch;
        ch->setScene(roots.sceneRoot);
        pnSceneLoader::buildSceneGraph(*scene, roots);
        if (o.lastFrame < 0 || o.repeat > 0) drawScene(*scene, o, width, height);
        // The writers have said what could not be written, and why.
        if (!o.out.empty() && !writeImage(*scene, o, width, height)) rc = 1;
        // Objects let go of their nodes before the roots go.
        scene.reset();
        ch->setScene(nullptr);
    }
    sgChannel::sgFreeChannel();
    return rc;
}

}  // namespace

int main(int argc, char** argv) {
    // The tool's own output keeps the standard output; anything else printed
    // there goes to the standard error.
    if (FILE* out = fdopen(dup(STDOUT_FILENO), "w")) {
        g_toolOut = out;
        std::fflush(stdout);
        dup2(STDERR_FILENO, STDOUT_FILENO);
        setvbuf(stdout, nullptr, _IOLBF, 0);
    }
    Options o;
    const std::string refused = parseArgs(argc, argv, o);
    if (!refused.empty()) {
        std::fprintf(stderr, "kelvano-render: %s\n", refused.c_str());
        return 2;
    }
    if (o.help) {
        printUsage(g_toolOut);
        return 0;
    }
    // Refused before anything is drawn: an output that names a folder, or
    // lies in none.
    if (const int why = outputPlaceError(o.out)) {
        std::fprintf(stderr, "kelvano-render: cannot write %s: %s\n", o.out.c_str(), std::strerror(why));
        return 1;
    }
    // Text of older files that is not UTF-8 reads as the program reads it
    // under the same language.
    setLegacyCodePage(LegacyCodePageOfLanguage(SystemPrimaryLanguage()));
    SilentSoundPlayer silent;
    setSoundPlayer(&silent);
    // --verbose shows the scene model's diagnostics (reader messages and the like).
    if (o.verbose) setDiagnosticStream(stderr);
    installImageReaders();
    installChartKinds();
    failWritesOverTheSizeLimit();
    const int rc = render(o);
    setSoundPlayer(nullptr);
    std::fclose(g_toolOut);
    return rc;
}
