/*
 * Writes captured frames as Targa, SGI RGB, BMP and JPEG files. Each public writer first checks
 * the image with usable and refuses with a reason before any file exists. It then passes a
 * non-capturing lambda and a pointer to its arguments to writeThrough. writeThrough opens an
 * AtomicFile, lets the lambda write, and commits only when every write succeeded; otherwise the
 * file is abandoned and its reason goes to *why. Pixels are read as 3 or 4 bytes in R, G, B order,
 * rows bottom-up.
 */
#include "export/StillImageWriters.h"

#include <cerrno>
#include <cstring>
#include <new>
#include <vector>

#include <jpeglib.h>

#include "export/JpegMemory.h"

#include "platform/AtomicFile.h"
#include "sg/sgImage.h"
#include "sg/sgRuntime.h"

namespace {

// Both 16-bit formats (Targa, SGI) and the rest share one bound: the image
// must be non-empty, fit the pixel cap and give a pixel buffer.
bool usable(const CapturedImage& image, int maxSide) {
    // Only 3- or 4-byte pixels pass; a zero byte count from sgImageByteCount also counts as
    // unusable.
    if (!image.pixels || (image.bytesPerPixel != 3 && image.bytesPerPixel != 4)) return false;
    if (image.width <= 0 || image.height <= 0 || image.width > maxSide || image.height > maxSide) return false;
    return sgImageByteCount(image.width, image.height, image.bytesPerPixel) != 0;
}

// A refusal and its reason: no pixels means the frame could not be
// allocated; otherwise the picture is beyond what the format holds.
int refuse(const CapturedImage& image, std::string* why) {
    // Returns 0 for the caller to pass on.
    if (why) *why = !image.pixels ? std::strerror(ENOMEM) : "The picture is too large for this file format";
    return 0;
}

void put16le(uint8_t* p, unsigned v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}
void put32le(uint8_t* p, uint32_t v) {
    put16le(p, v & 0xFFFF);
    put16le(p + 2, v >> 16);
}
void put16be(uint8_t* p, unsigned v) {
    p[0] = uint8_t(v >> 8);
    p[1] = uint8_t(v);
}
void put32be(uint8_t* p, uint32_t v) {
    put16be(p, v >> 16);
    put16be(p + 2, v & 0xFFFF);
}

// A zero-length write always counts as done, so an empty buffer needs no valid pointer.
bool writeAll(FILE* f, const void* data, size_t n) { return n == 0 || std::fwrite(data, 1, n, f) == n; }

// Opens the target, lets fill write it, commits; the debug print names the
// writer when the file cannot be created.
int writeThrough(const char* who, const std::string& path, bool (*fill)(FILE*, const void*), const void* ctx,
                 std::string* why) {
    // A creation failure is only printed; abandoning after a failed fill leaves whatever the path
    // held before.
    AtomicFile out;
    bool ok = out.open(path);
    if (!ok) {
        debugPrint2(who, (" Unable to create output file: " + path).c_str());
    } else if (!fill(out.file(), ctx)) {
        out.abandon();
        ok = false;
    } else {
        ok = out.commit();
    }
    // The reason comes from the AtomicFile in all three failure cases.
    if (!ok && why) *why = out.reason();
    return ok ? 1 : 0;
}

}  // namespace

// ---- Targa ----

void writeTGAPacket(int count, const uint8_t* bgra, int alpha, FILE* file) {
    uint8_t packet[5];
    // A run of n from 2 to 128 is 127 + n; one pixel is a raw packet of one.
    packet[0] = count >= 2 ? uint8_t(127 + count) : 0;
    std::memcpy(packet + 1, bgra, alpha ? 4 : 3);
    std::fwrite(packet, 1, alpha ? 5 : 4, file);
}

int writeTGAHeader(FILE* file, int alpha, const CapturedImage& image, int runLength, const uint8_t* mask) {
    // Checked again because this can be called directly; with alpha set, alpha must come from a
    // fourth byte or a mask.
    if (!file || !usable(image, 65535)) return 0;
    if (alpha && image.bytesPerPixel != 4 && !mask) return 0;
    uint8_t header[18] = {};
    // Type 10 is run-length true colour, 2 uncompressed true colour.
    header[2] = runLength ? 10 : 2;
    put16le(header + 12, unsigned(image.width));
    put16le(header + 14, unsigned(image.height));
    header[16] = alpha ? 32 : 24;
    header[17] = alpha ? 8 : 0;  // 8 alpha bits, origin lower left
    if (!writeAll(file, header, sizeof header)) return 0;

    const int W = image.width, H = image.height, in = image.bytesPerPixel;
    // Each row is built as B, G, R, A with A 0 when alpha is off, so packets and run comparisons
    // always use 4 bytes.
    std::vector<uint8_t> row(size_t(W) * 4);  // B, G, R, A per pixel
    for (int y = 0; y < H; ++y) {
        const uint8_t* src = image.pixels + size_t(y) * W * in;
        const uint8_t* m = mask ? mask + size_t(y) * W : nullptr;
        for (int x = 0; x < W; ++x) {
            uint8_t* p = &row[size_t(x) * 4];
            p[0] = src[x * in + 2];
            p[1] = src[x * in + 1];
            p[2] = src[x * in + 0];
            p[3] = !alpha ? 0 : m ? m[x] : src[x * in + 3];
        }
        if (!runLength) {
            if (alpha) {
                if (!writeAll(file, row.data(), row.size())) return 0;
            } else {
                // Compacting in place works left to right because each 3-byte destination starts
                // at or before its 4-byte source.
                for (int x = 0; x < W; ++x) std::memmove(&row[size_t(x) * 3], &row[size_t(x) * 4], 3);
                if (!writeAll(file, row.data(), size_t(W) * 3)) return 0;
            }
            continue;
        }
        // Runs of equal pixels, at most 128, never across a row's end.
        for (int x = 0; x < W;) {
            const uint8_t* px = row.data();
            int n = 1;
            while (x + n < W && n < 128 && std::memcmp(px + size_t(x + n) * 4, px + size_t(x) * 4, 4) == 0) ++n;
            writeTGAPacket(n, &row[size_t(x) * 4], alpha, file);
            x += n;
        }
        // Packet writes are not checked one by one; the stream's error flag is tested after each
        // row instead.
        if (std::ferror(file)) return 0;
    }
    return std::ferror(file) ? 0 : 1;
}

int writeTGA(const std::string& path, const CapturedImage& image, int alpha, int runLength, const uint8_t* mask,
             std::string* why) {
    if (!usable(image, 65535)) return refuse(image, why);
    // A request for alpha with neither 4-byte pixels nor a mask is refused before the file is
    // created, with no reason given.
    if (alpha && image.bytesPerPixel != 4 && !mask) return 0;
    // Args lives in this frame, and writeThrough calls the lambda before returning, so the pointer
    // stays valid.
    struct Args {
        const CapturedImage* image;
        int alpha, runLength;
        const uint8_t* mask;
    } args{&image, alpha, runLength, mask};
    return writeThrough("[saveToTGA]", path,
                        [](FILE* f, const void* c) {
                            const Args* a = static_cast<const Args*>(c);
                            return writeTGAHeader(f, a->alpha, *a->image, a->runLength, a->mask) == 1;
                        },
                        &args, why);
}

// ---- SGI RGB ----

int writeRGB(const std::string& path, const CapturedImage& image, std::string* why) {
    if (!usable(image, 65535)) return refuse(image, why);
    return writeThrough("[saveToRGB]", path,
                        [](FILE* f, const void* c) {
                            const CapturedImage& im = *static_cast<const CapturedImage*>(c);
                            uint8_t header[512] = {};
                            // SGI header: magic 474, verbatim storage, 1 byte per channel, 3
                            // dimensions, width, height, 3 channels and a pixel range of 0 to 255,
                            // padded with zeros to 512 bytes.
                            put16be(header, 474);
                            header[2] = 0;  // verbatim
                            header[3] = 1;  // one byte per channel
                            put16be(header + 4, 3);
                            put16be(header + 6, unsigned(im.width));
                            put16be(header + 8, unsigned(im.height));
                            put16be(header + 10, 3);
                            put32be(header + 12, 0);
                            put32be(header + 16, 255);
                            std::memcpy(header + 24, "imgFile", 7);
                            if (!writeAll(f, header, sizeof header)) return false;
                            // Planes red, green, blue; rows bottom first, as
                            // both the buffer and the format keep them.
                            std::vector<uint8_t> row(size_t(im.width));
                            const int in = im.bytesPerPixel;
                            for (int plane = 0; plane < 3; ++plane) {
                                for (int y = 0; y < im.height; ++y) {
                                    // Starting at the channel's offset and stepping by the bytes
                                    // per pixel picks that one channel; a fourth byte is never
                                    // written.
                                    const uint8_t* src = im.pixels + size_t(y) * im.width * in + plane;
                                    for (int x = 0; x < im.width; ++x) row[size_t(x)] = src[size_t(x) * in];
                                    if (!writeAll(f, row.data(), row.size())) return false;
                                }
                            }
                            return true;
                        },
                        &image, why);
}

// ---- BMP ----

int writeBMP(const std::string& path, const CapturedImage& image, std::string* why) {
    // Sides may reach 2^30, but the whole file must also fit the 32-bit size field.
    if (!usable(image, 1 << 30)) return refuse(image, why);
    // Rows are padded to 4 bytes: 5 pixels take 15 bytes, padded to 16.
    const uint64_t rowBytes = (uint64_t(image.width) * 3 + 3) / 4 * 4;
    const uint64_t imageBytes = rowBytes * uint64_t(image.height);
    // 54 is the 14-byte file header plus the 40-byte info header.
    if (54 + imageBytes > 0xFFFFFFFFu) return refuse(image, why);
    // The row buffer is allocated before the file exists.
    std::vector<uint8_t> row;
    try {
        row.assign(size_t(rowBytes), 0);
    } catch (const std::bad_alloc&) {
        if (why) *why = std::strerror(ENOMEM);
        return 0;
    }
    struct Args {
        const CapturedImage* image;
        std::vector<uint8_t>* row;
        uint32_t imageBytes;
    } args{&image, &row, uint32_t(imageBytes)};
    return writeThrough("[saveToBMP]", path,
                        [](FILE* f, const void* c) {
                            const Args& a = *static_cast<const Args*>(c);
                            const CapturedImage& im = *a.image;
                            uint8_t header[54] = {};
                            header[0] = 'B';
                            header[1] = 'M';
                            put32le(header + 2, 54 + a.imageBytes);
                            put32le(header + 10, 54);
                            put32le(header + 14, 40);
                            put32le(header + 18, uint32_t(im.width));
                            // A positive height means rows bottom-up, as the buffer already holds
                            // them.
                            put32le(header + 22, uint32_t(im.height));
                            put16le(header + 26, 1);
                            put16le(header + 28, 24);
                            put32le(header + 34, a.imageBytes);
                            if (!writeAll(f, header, sizeof header)) return false;
                            uint8_t* out = a.row->data();
                            const int in = im.bytesPerPixel;
                            // Only the first 3 x W bytes are overwritten, so the padding stays
                            // zero from the assign.
                            for (int y = 0; y < im.height; ++y) {
                                const uint8_t* src = im.pixels + size_t(y) * im.width * in;
                                for (int x = 0; x < im.width; ++x) {
                                    out[3 * x + 0] = src[x * in + 2];
                                    out[3 * x + 1] = src[x * in + 1];
                                    out[3 * x + 2] = src[x * in + 0];
                                }
                                if (!writeAll(f, out, a.row->size())) return false;
                            }
                            return true;
                        },
                        &args, why);
}

// ---- JPEG ----

int writeJPG(const std::string& path, const CapturedImage& image, int quality, int progressive, std::string* why) {
    if (!usable(image, JPEG_MAX_DIMENSION)) return refuse(image, why);
    // Scan line k is buffer row H - 1 - k: the picture's top comes first.
    std::vector<uint8_t> bytes;
    const JpegPixels format = image.bytesPerPixel == 4 ? JpegPixels::RGBA : JpegPixels::RGB;
    JpegEncodeOptions options;
    options.progressive = progressive != 0;
    options.baseline = false;
    // The whole JPEG is built in memory before the file is opened, so a failure here creates
    // nothing; the row stride is W times the bytes per pixel, with no padding.
    if (!EncodeJpegToMemory(image.pixels, image.width, image.height, size_t(image.width) * image.bytesPerPixel,
                            format, true, quality, bytes, options)) {
        debugPrint2("[saveToJPG] ", "the JPEG could not be compressed");
        if (why) *why = "The picture could not be compressed";
        return 0;
    }
    // The lambda only writes the finished bytes.
    return writeThrough("[saveToJPG]", path,
                        [](FILE* f, const void* c) {
                            const auto& data = *static_cast<const std::vector<uint8_t>*>(c);
                            return writeAll(f, data.data(), data.size());
                        },
                        &bytes, why);
}
