/*
 * Builds a Flash movie one frame at a time. open checks the settings and sizes the stage. addFrame
 * encodes each frame's B, G, R, A pixels as a JPEG or as a zlib-packed premultiplied bitmap and
 * places it on a rectangle in the SwfMovie, and close writes the file. A frame that fails to
 * encode still returns 0 from addFrame but sets m_failed and keeps the first reason, so close
 * writes nothing. m_frames keeps each frame's rectangle, both to refuse a repeated index and to
 * remove the previous frame's rectangle.
 */
#include "export/SwfExport.h"

#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <system_error>
#include <thread>

#include "export/CMovieHost.h"
#include "export/JpegMemory.h"

namespace {

// A, R, G, B with the colour premultiplied by alpha, as DefineBitsLossless2
// wants it.
void toPremultipliedArgb(const uint8_t* s, uint8_t* d, size_t count) {
    // Input is B, G, R, A and output is A, R, G, B, rounded to nearest: R 200 at alpha 128 gives
    // (200·128 + 127) / 255 = 100, and alpha 0 zeroes the colour.
    for (size_t i = 0; i < count; ++i, s += 4, d += 4) {
        const uint32_t a = s[3];
        d[0] = uint8_t(a);
        // Copying opaque pixels gives the same result as the formula, since (v·255 + 127) / 255 =
        // v.
        if (a == 255) {
            d[1] = s[2];
            d[2] = s[1];
            d[3] = s[0];
        } else {
            d[1] = uint8_t((s[2] * a + 127) / 255);
            d[2] = uint8_t((s[1] * a + 127) / 255);
            d[3] = uint8_t((s[0] * a + 127) / 255);
        }
    }
}

// One piece of a frame's zlib stream: raw deflate blocks ending on a byte
// boundary (a sync flush), the last piece with the final block.
struct DeflatePiece {
    std::vector<uint8_t> out;
    // The Adler-32 of this piece's bytes alone, seeded with 1, for adler32_combine.
    uLong adler = 1;
    bool ok = false;
};

void deflatePiece(const uint8_t* bgra, uint8_t* argb, size_t pixels, bool last, DeflatePiece& piece) {
    toPremultipliedArgb(bgra, argb, pixels);
    const size_t bytes = pixels * 4;
    // The checksum is taken over the converted bytes, because the trailer must match what is
    // inflated.
    piece.adler = adler32(1, argb, uInt(bytes));
    z_stream z{};
    // Window bits -15 give raw deflate with no zlib header or trailer, so pieces can be joined
    // under the one header packLosslessFrame writes.
    if (deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return;
    try {
        // The spare bytes leave room for the empty stored block that a sync flush adds.
        piece.out.resize(deflateBound(&z, uLong(bytes)) + 16);
    } catch (const std::bad_alloc&) {
        deflateEnd(&z);
        return;
    }
    z.next_in = argb;
    z.avail_in = uInt(bytes);
    z.next_out = piece.out.data();
    z.avail_out = uInt(piece.out.size());
    // Non-final pieces end byte-aligned, so the next piece's blocks can follow directly; only the
    // last piece carries the final block.
    const int rc = deflate(&z, last ? Z_FINISH : Z_SYNC_FLUSH);
    // Z_OK with input still left means the output ran out, so the piece counts as failed.
    piece.ok = last ? rc == Z_STREAM_END : rc == Z_OK && z.avail_in == 0;
    piece.out.resize(z.total_out);
    deflateEnd(&z);
}

// Pieces below this many pixels are not worth a thread.
constexpr size_t kPiecePixels = 64 * 1024;

// The zlib stream of a frame's premultiplied A, R, G, B. The frame is
// deflated in pieces side by side (zlib's fastest level) and the pieces are
// joined into one stream, as parallel gzip does: one header, the pieces'
// blocks in order, the Adler-32 of the whole.
bool packLosslessFrame(const uint8_t* bgra, size_t count, std::vector<uint8_t>& argb, std::vector<uint8_t>& out) {
    argb.resize(count * 4);
    const size_t threads = std::max(1u, std::thread::hardware_concurrency());
    // For example, 1920 x 1080 is 2,073,600 pixels, or 31 pieces' worth, capped at the hardware
    // threads and at 8. Below 65,536 pixels there is one piece, and each piece has at least 65,536
    // pixels, so the last piece is never empty.
    const size_t pieces = std::clamp<size_t>(count / kPiecePixels, 1, std::min<size_t>(threads, 8));
    const size_t per = (count + pieces - 1) / pieces;
    std::vector<DeflatePiece> parts(pieces);
    // Each piece writes only its own slice of argb and its own parts entry.
    auto run = [&](size_t i) {
        const size_t first = i * per, n = std::min(per, count - first);
        deflatePiece(bgra + first * 4, argb.data() + first * 4, n, i + 1 == pieces, parts[i]);
    };
    std::vector<std::thread> workers;
    for (size_t i = 1; i < pieces; ++i) {
        try {
            workers.emplace_back(run, i);
        } catch (const std::system_error&) {
            run(i);  // no thread to be had: this one does it
        }
    }
    // Piece 0 runs here, and every worker is joined before any result is read.
    run(0);
    for (std::thread& t : workers) t.join();
    // Two header bytes and four trailer bytes go around the pieces.
    size_t total = 6;
    uLong adler = 1;
    for (size_t i = 0; i < pieces; ++i) {
        if (!parts[i].ok) return false;
        total += parts[i].out.size();
        const size_t first = i * per, n = std::min(per, count - first);
        adler = i == 0 ? parts[i].adler : adler32_combine(adler, parts[i].adler, z_off_t(n * 4));
    }
    out.clear();
    out.reserve(total);
    out.push_back(0x78);  // deflate, 32K window
    out.push_back(0x01);  // fastest level; header check bits
    for (const DeflatePiece& p : parts) out.insert(out.end(), p.out.begin(), p.out.end());
    // The trailer is the combined Adler-32, most significant byte first.
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(adler >> shift));
    return true;
}

}  // namespace

SwfExport::SwfExport(CMovieHost* host) : m_host(host) {}

SwfExport::~SwfExport() = default;

int SwfExport::open(const std::string& path, int frameCount, int width, int height, int jpeg, int jpegQuality,
                    int frameRate, int bitsPerPixel) {
    m_open = false;
    m_movie.clear();
    m_frames.clear();
    m_failure.clear();
    if (width > kSwfMaxFrameSide || height > kSwfMaxFrameSide) {
        if (m_host)
            m_host->MessageBox("Frames wider or higher than 3276 pixels cannot be written to a Flash movie.", "Error",
                               MOVIE_MB_OK | MOVIE_MB_ICONWARNING);
        return -1;
    }
    if (frameCount > kSwfMaxFrames) {
        m_failure = "A Flash movie holds at most " + std::to_string(kSwfMaxFrames) + " frames";
        return -1;
    }
    // These refusals leave m_failure empty.
    if (width <= 0 || height <= 0 || frameCount <= 0 || bitsPerPixel != 32) return -1;
    m_path = path;
    m_frameCount = frameCount;
    m_width = width;
    m_height = height;
    m_bitsPerPixel = bitsPerPixel;
    m_jpeg = jpeg != 0;
    m_quality = jpegQuality < 0 ? 0 : jpegQuality > 100 ? 100 : jpegQuality;
    m_frames.assign(size_t(frameCount), nullptr);
    m_failed = false;
    m_movie.setRate(frameRate);
    m_movie.setStage(width * 20, height * 20);
    m_open = true;
    return 0;
}

int SwfExport::addFrame(int index, const uint8_t* pixels) {
    // Returns -1 only for refused calls; an encoding failure returns 0 through frameFailed.
    if (!m_open || !pixels || index < 0 || index >= m_frameCount || m_frames[size_t(index)]) return -1;
    const size_t count = size_t(m_width) * size_t(m_height);
    std::unique_ptr<SwfTag> bitmap;
    // The bitmap's id comes before the rectangle's, which is taken at its first placement: frame 0
    // gets 1 and 2, frame 1 gets 3 and 4.
    const int id = m_movie.nextId();
    try {
        if (m_jpeg) {
            auto jpeg = std::make_shared<std::vector<uint8_t>>();
            if (!EncodeJpegToMemory(pixels, m_width, m_height, size_t(m_width) * 4, JpegPixels::BGRA, false, m_quality,
                                    *jpeg, JpegEncodeOptions{}))
                return frameFailed("The picture could not be compressed");
            bitmap = std::make_unique<SwfDefineBitsJPEG2>(id, std::move(jpeg));
        } else {
            if (!packLosslessFrame(pixels, count, m_scratch, m_packed))
                return frameFailed("The picture could not be compressed");
            auto data = std::make_shared<std::vector<uint8_t>>(std::move(m_packed));
            // Resetting m_packed leaves a defined empty vector after the move.
            m_packed = std::vector<uint8_t>();
            // Format 5 with alpha gives code 36 carrying premultiplied A, R, G, B.
            bitmap = std::make_unique<SwfDefineBitsLossless>(id, kSwfLossless24, m_width, m_height, true, std::move(data));
        }
    } catch (const std::bad_alloc&) {
        return frameFailed(std::strerror(ENOMEM));
    }
    SwfRect rect;
    rect.x1 = m_width * 20;
    rect.y1 = m_height * 20;
    SwfBitmapRect* item =
        m_movie.adopt(std::make_unique<SwfBitmapRect>(rect, std::move(bitmap), id, m_width, m_height));
    m_frames[size_t(index)] = item;
    // The previous rectangle comes off in the frame where this one appears, and only when that
    // frame was already added.
    if (index > 0 && m_frames[size_t(index) - 1]) m_movie.remove(size_t(index), m_frames[size_t(index) - 1]);
    m_movie.place(size_t(index), item);
    return 0;
}

int SwfExport::frameFailed(const char* why) {
    m_failed = true;
    if (m_failure.empty()) m_failure = why;
    return 0;
}

int SwfExport::close() {
    if (!m_open) return -1;
    m_open = false;
    const bool written = !m_failed && m_movie.write(m_path, &m_failure);
    m_movie.clear();
    m_frames.clear();
    // Assigning fresh vectors frees their memory. m_failed and m_failure last until the next open.
    m_scratch = std::vector<uint8_t>();
    m_packed = std::vector<uint8_t>();
    return written ? 0 : -1;
}
