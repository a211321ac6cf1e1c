/*
 * Writes the tool's output in the format chosen by the output name's extension. A single frame
 * goes to a still-image writer or becomes a one-frame GIF; a range of frames is pulled one at a
 * time through a DrawFrame callback into the GIF, AVI or SWF writer. ToolMovieHost collects the
 * movie writers' messages: on failure one of them can become the reason, and any it still holds
 * are printed when it is destroyed. Every failure ends in one sayCannotWrite line on the standard
 * error.
 */
#include "tools/RenderOutput.h"

#include <algorithm>
#include <cstdio>

#include "assets/writePNG.h"
#include "export/CGifEncoder.h"
#include "export/SwfExport.h"
#include "export/StillImageWriters.h"
#include "platform/PathParts.h"
#include "sg/sgImage.h"

namespace {

// Both the still and the movie extensions are listed, so isRenderOutputName accepts any name the
// tool can write.
const char* const kExtensions[] = {"png", "bmp", "jpg", "tga", "rgb", "gif", "avi", "swf"};

// The movie writers' messages are kept: a failure says why in one line, a
// movie written all the same shows them (a sound left out, for one). Questions
// are answered No, and the compressor is Motion JPEG at its default quality.
class ToolMovieHost : public CMovieHost {
public:
    ~ToolMovieHost() override {
        for (const std::string& text : messages) std::fprintf(stderr, "kelvano-render: %s\n", text.c_str());
    }
    int MessageBox(const std::string& text, const std::string&, int style) override {
        messages.push_back(text);
        // Yes/no questions get No and every other box gets OK, so a batch run never waits on an
        // answer.
        return (style & MOVIE_MB_YESNO) ? MOVIE_IDNO : MOVIE_IDOK;
    }
    // The options are accepted unchanged, so the writer keeps the compressor settings it already
    // holds.
    bool ChooseAviCompressor(AviCompressOptions&) override { return true; }

    // On failure: the system's reason, else the writer's last message; the
    // messages are then not shown again.
    void failed(std::string& why) {
        // A reason already in why takes precedence over the writer's messages.
        if (why.empty() && !messages.empty()) why = messages.back();
        // Clearing here keeps the destructor from printing the same messages again after the
        // failure line.
        messages.clear();
    }

private:
    std::vector<std::string> messages;
};

using DrawFrame = std::function<bool(int, std::vector<uint8_t>&)>;

bool writeAvi(const std::string& path, int width, int height, int first, int last, const DrawFrame& draw,
              const AviSoundList& sounds, ToolMovieHost& host, std::string& why) {
    CAviWriter writer(&host);
    // Frames go to a temporary file, and finish is handed the final name and the sounds.
    const std::string temp = CAviWriter::makeTemporaryMovieName(path, &why);
    if (temp.empty() || !writer.open(temp, width, height)) return false;
    std::vector<uint8_t> rgb;
    bool ok = true;
    // The loop stops at the first frame that cannot be drawn or added.
    for (int frame = first; ok && frame <= last; ++frame) {
        ok = draw(frame, rgb);
        // The writer takes B, G, R.
        for (size_t p = 0; ok && p + 2 < rgb.size(); p += 3) std::swap(rgb[p], rgb[p + 2]);
        // Rows are packed at width*3 bytes with three bytes a pixel, matching the swapped RGB
        // buffer.
        ok = ok && writer.addFrameBitmap(MovieImage{width, height, rgb.data(), size_t(width) * 3, 3, false});
    }
    if (ok) ok = writer.finish(path, sounds);
    if (!ok) {
        // The program keeps a movie it could not move to its name; a render
        // is made again, and leaves nothing behind.
        writer.close();
        why = writer.failure();
        writer.deleteTemporaryFiles();
    }
    return ok;
}

bool writeSwf(const std::string& path, int width, int height, int first, int last, const DrawFrame& draw,
              ToolMovieHost& host, std::string& why) {
    SwfExport swf(&host);
    // The frame count covers the range inclusively: frames 5 to 9 make 5.
    if (swf.open(path, last - first + 1, width, height, 1, 60, 12, 32) != 0) return false;
    // The BGRA buffer is sized once and reused for every frame.
    std::vector<uint8_t> rgb, bgra(size_t(width) * size_t(height) * 4);
    for (int frame = first; frame <= last; ++frame) {
        if (!draw(frame, rgb)) {
            swf.close();
            return false;
        }
        // B, G, R, A with the top row first.
        for (int y = 0; y < height; ++y) {
            // Source rows are bottom-up, so output row y reads source row height-1-y: with height
            // 4, row 0 comes from row 3.
            const uint8_t* s = rgb.data() + size_t(height - 1 - y) * size_t(width) * 3;
            uint8_t* d = bgra.data() + size_t(y) * size_t(width) * 4;
            for (int x = 0; x < width; ++x, s += 3, d += 4) {
                // Red and blue trade places, and alpha is always opaque.
                d[0] = s[2];
                d[1] = s[1];
                d[2] = s[0];
                d[3] = 255;
            }
        }
        // The writer counts frames from 0, whatever first is.
        if (swf.addFrame(frame - first, bgra.data()) != 0) {
            swf.close();
            why = swf.failure();
            return false;
        }
    }
    // Success depends on close as well, since a frame can be added and the file still fail to be
    // finished.
    const bool ok = swf.close() == 0;
    if (!ok) why = swf.failure();
    return ok;
}

bool writeGif(const std::string& path, int width, int height, int first, int last, const DrawFrame& draw, int delay,
              std::string& why) {
    CGifEncoder gif;
    bool ok = gif.open(path, width, height) == 1;
    gif.setAnimation(delay, 0);
    std::vector<uint8_t> rgb;
    for (int frame = first; ok && frame <= last; ++frame) {
        ok = draw(frame, rgb);
        // The GIF's first row is the picture's top row.
        if (ok) flipRows(rgb, width, height, 24);
        // Only the last frame passes -1 and must report the file finished; the others must report
        // a written frame. With first equal to last, the single frame finishes the file.
        ok = ok && gif.encodeFrame(rgb.data(), frame == last ? -1 : 1) ==
                       (frame == last ? CGifEncoder::kFileFinished : CGifEncoder::kFrameWritten);
    }
    if (!ok) why = gif.failure();
    return ok;
}

// The failure line: the file and, when known, why.
void sayCannotWrite(const std::string& what, const std::string& why) {
    // The ": why" part is added only when a reason is known.
    std::fprintf(stderr, "kelvano-render: cannot write %s%s\n", what.c_str(), why.empty() ? "" : (": " + why).c_str());
}

}  // namespace

bool isRenderOutputName(const std::string& path) {
    const std::string ext = pathExtensionLower(path);
    return std::find(std::begin(kExtensions), std::end(kExtensions), ext) != std::end(kExtensions);
}

// CapturedImage points into rgb without copying it; an extension with no branch below leaves ok
// false and is reported without a reason.
bool writeRenderOutput(const std::string& path, const std::vector<uint8_t>& rgb, int width, int height) {
    const std::string ext = pathExtensionLower(path);
    CapturedImage image;
    image.width = width;
    image.height = height;
    image.bytesPerPixel = 3;
    image.pixels = rgb.data();
    bool ok = false;
    std::string why;
    if (ext == "png")
        ok = writePNG(path, rgb.data(), width, height, 24, 0, 1.0, &why) == 1;
    else if (ext == "bmp")
        ok = writeBMP(path, image, &why) == 1;
    else if (ext == "jpg")
        ok = writeJPG(path, image, 100, 0, &why) == 1;
    else if (ext == "tga")
        ok = writeTGA(path, image, 0, 0, nullptr, &why) == 1;
    else if (ext == "rgb")
        ok = writeRGB(path, image, &why) == 1;
    else if (ext == "gif")
        ok = writeGif(
            path, width, height, 0, 0,
            [&rgb](int, std::vector<uint8_t>& out) {
                // The callback copies the one frame, and writeGif is asked for frames 0 to 0.
                out = rgb;
                return true;
            },
            kRenderGifDelay, why);
    if (!ok) sayCannotWrite(path, why);
    return ok;
}

bool isRenderMovieName(const std::string& path) {
    const std::string ext = pathExtensionLower(path);
    return ext == "gif" || ext == "avi" || ext == "swf";
}

bool writeRenderAnimation(const std::string& path, int width, int height, int first, int last,
                          const std::function<bool(int frame, std::vector<uint8_t>& rgb)>& draw,
                          const AviSoundList& sounds, int gifDelay) {
    const std::string ext = pathExtensionLower(path);
    // An empty range (first after last) fails before any writer is opened.
    bool ok = first <= last;
    std::string why;
    // The host lives until return, so a movie that succeeds prints the writer's remaining messages
    // from its destructor.
    ToolMovieHost host;
    if (ok && ext == "gif")
        ok = writeGif(path, width, height, first, last, draw, gifDelay, why);
    else if (ok && ext == "avi")
        ok = writeAvi(path, width, height, first, last, draw, sounds, host, why);
    else if (ok && ext == "swf")
        ok = writeSwf(path, width, height, first, last, draw, host, why);
    else
        ok = false;
    if (!ok) {
        host.failed(why);
        // The failure line names the range, for example "the frames 3-7 to out.avi".
        sayCannotWrite("the frames " + std::to_string(first) + "-" + std::to_string(last) + " to " + path, why);
    }
    return ok;
}
