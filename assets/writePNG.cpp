/*
 * Writes exported frames as PNG. It copies the caller's bottom-up pixels, flips the copy top-down
 * and encodes it with libpng into an AtomicFile, which replaces the target only on commit. libpng
 * errors go to pngError, which keeps the message in a string the caller passed as the error
 * pointer and long-jumps back to encodePng's setjmp. writePNGWithAlpha interleaves a separate
 * alpha plane into RGBA and hands the result to writePNG.
 */
#include "assets/writePNG.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include <png.h>

#include "platform/AtomicFile.h"
#include "sg/sgImage.h"

namespace {
// Keeps the library's words, and errno for a failed write, for the caller.
void pngError(png_structp png, png_const_charp message) {
    // errno is saved around fprintf, so the errno of a failed write survives the message.
    const int error = errno;
    std::fprintf(stderr, "libpng error: %s\n", message);
    if (auto* said = static_cast<std::string*>(png_get_error_ptr(png))) *said = message;
    errno = error;
    // This does not return: control resumes at encodePng's setjmp, which then returns false.
    png_longjmp(png, 1);
}

int noMemory(std::string* why) {
    if (why) *why = std::strerror(ENOMEM);
    return 0;
}

struct PngWriteState {
    FILE* file = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::vector<png_bytep> rows;
    uint8_t* pixels = nullptr;  // top-down copy
    int width = 0, height = 0, bytesPerPixel = 0, interlace = 0;
    double gamma = 1.0;
};

bool encodePng(PngWriteState& s) {
    if (setjmp(png_jmpbuf(s.png))) return false;
    png_init_io(s.png, s.file);
    int colorType = s.bytesPerPixel == 4 ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB;
    int interlace = s.interlace == 1 ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE;
    png_set_IHDR(s.png, s.info, png_uint_32(s.width), png_uint_32(s.height), 8, colorType, interlace,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (s.gamma != 1.0) png_set_gAMA(s.png, s.info, s.gamma);
    png_write_info(s.png, s.info);
    bool allocated = true;
    try {
        s.rows.resize(size_t(s.height));
    } catch (const std::bad_alloc&) {
        allocated = false;
    }
    // Running out of memory for the row table is raised as a libpng error after the try block, so
    // it ends through the same jump as every other failure.
    if (!allocated) png_error(s.png, "out of row_pointer_memory");
    const size_t stride = size_t(s.width) * s.bytesPerPixel;
    // Rows are packed with no padding: a 640-pixel RGB row is 1920 bytes, so row y starts 1920 * y
    // bytes into the copy.
    for (int y = 0; y < s.height; ++y) s.rows[size_t(y)] = s.pixels + size_t(y) * stride;
    png_write_image(s.png, s.rows.data());
    png_write_end(s.png, nullptr);
    return true;
}

}  // namespace

int writePNG(const std::string& path, const uint8_t* pixels, int width, int height, int bitsPerPixel,
             int interlace, double gamma, std::string* why) {
    if (bitsPerPixel != 24 && bitsPerPixel != 32) return 0;
    // NaN fails !(gamma > 0), and infinity fails isfinite; both return 0 with no reason.
    if (!pixels || path.empty() || !(gamma > 0) || !std::isfinite(gamma)) return 0;
    const int bytesPerPixel = bitsPerPixel / 8;
    const size_t bytes = sgImageByteCount(width, height, bytesPerPixel);
    if (!bytes) return 0;
    std::vector<uint8_t> copy;
    try {
        // The copy exists because flipRows reorders rows in place, while the caller's pixels are
        // const.
        copy.assign(pixels, pixels + bytes);
    } catch (const std::bad_alloc&) {
        return noMemory(why);
    }
    AtomicFile out;
    if (!out.open(path)) {
        if (why) *why = out.reason();
        return 0;
    }
    flipRows(copy, width, height, bitsPerPixel);

    PngWriteState s;
    s.file = out.file();
    s.pixels = copy.data();
    s.width = width;
    s.height = height;
    s.bytesPerPixel = bytesPerPixel;
    s.interlace = interlace;
    s.gamma = gamma;
    std::string said;
    s.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &said, pngError, nullptr);
    if (s.png) s.info = png_create_info_struct(s.png);
    // If either libpng structure cannot be created, encodePng never runs and ok is false.
    bool ok = s.png && s.info && encodePng(s);
    // Every write and the close must succeed before the file replaces the target.
    if (!ok) {
        out.abandon();
        // The reason is chosen in this order: the file's own reason, then libpng's message, then
        // the out-of-memory text.
        if (why) *why = !out.reason().empty() ? out.reason() : !said.empty() ? said : std::strerror(ENOMEM);
    } else if (!out.commit()) {
        ok = false;
        if (why) *why = out.reason();
    }
    // The info pointer is passed only when it was created.
    png_destroy_write_struct(&s.png, s.info ? &s.info : nullptr);
    return ok ? 1 : 0;
}

int writePNGWithAlpha(const std::string& path, const uint8_t* rgb, const uint8_t* alpha, int width, int height,
                      int interlace, double gamma, std::string* why) {
    const size_t bytes = sgImageByteCount(width, height, 4);
    if (!bytes || !rgb || !alpha) return 0;
    std::vector<uint8_t> rgba;
    try {
        rgba.resize(bytes);
    } catch (const std::bad_alloc&) {
        return noMemory(why);
    }
    const size_t count = bytes / 4;
    // For pixel 2, RGB bytes 6 to 8 go to RGBA bytes 8 to 10, and alpha[2] goes to byte 11.
    for (size_t i = 0; i < count; ++i) {
        rgba[4 * i + 0] = rgb[3 * i + 0];
        rgba[4 * i + 1] = rgb[3 * i + 1];
        rgba[4 * i + 2] = rgb[3 * i + 2];
        rgba[4 * i + 3] = alpha[i];
    }
    return writePNG(path, rgba.data(), width, height, 32, interlace, gamma, why);
}
