/*
 * Writes an AVI movie through RiffAviWriter. open only records the temporary path and size; the
 * first frame starts the movie, asking the host for a compressor and creating the file. Frames are
 * checked 24-bit DIBs, stored as they are or encoded as Motion JPEG. m_usable gates every frame
 * and fail clears it; close sets m_movieComplete only for a movie with frames, and that flag gates
 * moving it to the final path in finish.
 */
#include "export/CAviWriter.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "export/JpegMemory.h"
#include "export/MovieFiles.h"

namespace {

// Header fields are read little-endian byte by byte, independent of the host's byte order.
uint32_t le32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
uint16_t le16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
void put32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = uint8_t(v >> (8 * i));
}

constexpr size_t kDibHeader = 40;
constexpr int kMaxSide = 32767;  // the stream header keeps 16-bit sides

// Rows are padded to a multiple of four bytes: width 5 needs 15 bytes, (120 + 31) / 32 x 4 gives
// 16.
size_t rowBytes24(int width) { return (size_t(width) * 24 + 31) / 32 * 4; }

// The BITMAPINFOHEADER of a width x height 24-bit frame.
std::vector<uint8_t> frameHeader(int width, int height, uint32_t compression, uint32_t imageSize) {
    // The 40 bytes hold size at 0, width at 4, height at 8, planes at 12, bit count at 14,
    // compression at 16 and image size at 20; the rest stay zero, and a positive height means
    // bottom-up rows.
    std::vector<uint8_t> h(kDibHeader, 0);
    put32(&h[0], kDibHeader);
    put32(&h[4], uint32_t(width));
    put32(&h[8], uint32_t(height));
    h[12] = 1;   // planes
    h[14] = 24;  // bits
    put32(&h[16], compression);
    put32(&h[20], imageSize);
    return h;
}

}  // namespace

std::vector<uint8_t> DibFromBitmap(const MovieImage& image) {
    std::vector<uint8_t> dib;
    // Any rejected image yields an empty vector, which addFrameBitmap reports as false; the stride
    // test makes each source row hold width whole pixels.
    if (!image.pixels || image.width <= 0 || image.height <= 0 || image.width > kMaxSide ||
        image.height > kMaxSide || (image.bytesPerPixel != 3 && image.bytesPerPixel != 4) ||
        image.stride < size_t(image.width) * size_t(image.bytesPerPixel))
        return dib;
    const size_t row = rowBytes24(image.width);
    const size_t bits = row * size_t(image.height);
    dib = frameHeader(image.width, image.height, 0, uint32_t(bits));
    dib.resize(kDibHeader + bits, 0);
    for (int y = 0; y < image.height; ++y) {
        // DIB rows run bottom-up.
        const int source = image.topDown ? image.height - 1 - y : y;
        const uint8_t* s = image.pixels + size_t(source) * image.stride;
        uint8_t* d = dib.data() + kDibHeader + size_t(y) * row;
        if (image.bytesPerPixel == 3) {
            std::memcpy(d, s, size_t(image.width) * 3);
        } else {
            // The fourth byte of each pixel is dropped; the row padding stays zero from the
            // resize.
            for (int x = 0; x < image.width; ++x, s += 4, d += 3) {
                d[0] = s[0];
                d[1] = s[1];
                d[2] = s[2];
            }
        }
    }
    return dib;
}

CAviWriter::CAviWriter(CMovieHost* host) : m_host(host) {}

CAviWriter::~CAviWriter() {
    // A movie still open is finished here, so its messages and deletions happen as in an explicit
    // close.
    if (m_file && m_file->isOpen()) close();
}

void CAviWriter::reset() {
    m_file.reset();
    m_tempPath.clear();
    m_mergedPath.clear();
    m_failure.clear();
    m_soundCopies.clear();
    // -1 sides mean the first frame fixes the size.
    m_width = m_height = -1;
    m_frameCount = 0;
    m_usable = false;
    m_movieComplete = false;
    m_limitReported = false;
}

bool CAviWriter::open(const std::string& tempPath, int width, int height) {
    // A movie still open is finished before every name is forgotten; no file is created here, only
    // when the first frame arrives.
    if (m_file && m_file->isOpen()) close();
    reset();
    m_tempPath = tempPath;
    m_width = width;
    m_height = height;
    m_usable = true;
    return true;
}

void CAviWriter::fail(const char* text, const char* caption) {
    m_usable = false;
    if (text && m_host) m_host->MessageBox(text, caption, MOVIE_MB_OK | MOVIE_MB_ICONWARNING);
}

bool CAviWriter::startMovie() {
    // Nothing is created until a compressor is chosen, so a cancel leaves no
    // file behind.
    m_options = AviCompressOptions();
    // A missing host counts as a cancel; m_failure stays empty, and the temporary path is removed.
    if (!m_host || !m_host->ChooseAviCompressor(m_options)) {
        m_usable = false;
        RemoveMovieFile(m_tempPath);
        return false;
    }
    AviVideoFormat video;
    video.width = m_width;
    video.height = m_height;
    video.rate = kAviFrameRate;
    video.scale = 1;
    // For full frames the image size counts padded rows; the Motion JPEG header uses width x
    // height x 3 without padding.
    const uint32_t imageSize = uint32_t(rowBytes24(m_width) * size_t(m_height));
    // Only these two handlers are written; any other removes the temporary file and shows a
    // message, again leaving m_failure empty.
    if (m_options.handler == kAviFullFrames) {
        video.handler = 0;
        video.format = frameHeader(m_width, m_height, 0, imageSize);
    } else if (m_options.handler == kAviMotionJpeg) {
        video.handler = kAviMotionJpeg;
        video.format = frameHeader(m_width, m_height, kAviMotionJpeg, uint32_t(size_t(m_width) * m_height * 3));
    } else {
        RemoveMovieFile(m_tempPath);
        fail("Selected AVI type is not supported!", "Error");
        return false;
    }
    m_file = std::make_unique<RiffAviWriter>(m_sizeLimit);
    // The reason is read before the writer is dropped, since it lives in that writer.
    if (m_file->create(m_tempPath, video, nullptr) != AviStatus::Ok) {
        m_failure = m_file->reason();
        m_file.reset();
        RemoveMovieFile(m_tempPath);
        m_usable = false;
        return false;
    }
    return true;
}

bool CAviWriter::addFrame(std::vector<uint8_t> dib) {
    // The block is released when this returns, whatever happens.
    const std::vector<uint8_t> frame = std::move(dib);
    if (!m_usable || frame.size() < kDibHeader) return false;
    const uint8_t* h = frame.data();
    const int width = int32_t(le32(h + 4));
    const int height = int32_t(le32(h + 8));
    // Only uncompressed 24-bit frames pass; the pixel bits start at the header's own size, so a
    // longer header is skipped.
    if (le32(h) < kDibHeader || le16(h + 14) != 24 || le32(h + 16) != 0 || width <= 0 || height <= 0 ||
        width > kMaxSide || height > kMaxSide)
        return false;
    // After the first frame every frame must have the movie's size; with -1 the first frame sets
    // it below.
    if ((m_width != -1 && width != m_width) || (m_height != -1 && height != m_height)) return false;
    const size_t row = rowBytes24(width);
    const size_t offset = le32(h);
    // Dividing instead of multiplying row by height avoids overflow; width 5 and height 2 need 40
    // + 2 x 16 = 72 bytes.
    if (frame.size() < offset || (frame.size() - offset) / row < size_t(height)) return false;
    m_width = width;
    m_height = height;
    // A failed start leaves m_usable false, so every later frame is turned away at the first
    // check.
    if (m_frameCount == 0 && !m_file && !startMovie()) return false;

    const uint8_t* bits = frame.data() + offset;
    const uint8_t* data = bits;
    size_t size = row * size_t(height);
    if (m_options.handler == kAviMotionJpeg) {
        // A negative quality means 75; otherwise the stored value is divided by 100, so 7500
        // encodes at 75.
        const int quality = m_options.quality < 0 ? 75 : m_options.quality / 100;
        // Rendered charts and text have sharp coloured edges: colour keeps
        // full resolution and the flatter movie quantisation.
        JpegEncodeOptions movie;
        movie.movieFrame = true;
        // The bottom-up bits go in with the padded row as stride; m_jpeg is reused from frame to
        // frame.
        if (!EncodeJpegToMemory(bits, width, height, row, JpegPixels::BGR, true, quality, m_jpeg, movie)) {
            fail("Writing error!", "Error");
            return false;
        }
        data = m_jpeg.data();
        size = m_jpeg.size();
    }
    switch (m_file->writeVideo(data, size)) {
    // Only frames actually written are counted, so the count is the number in the file.
    case AviStatus::Ok: ++m_frameCount; return true;
    case AviStatus::SizeLimit: {
        // The file stays whole: close() finishes it with the frames so far.
        char text[200];
        // m_frameCount is the number already written, the last frame kept; the message is shown
        // once per movie, and fail without text still stops further frames.
        std::snprintf(text, sizeof text,
                      "The movie has reached the 1 GB size limit of an AVI file. Frames after frame %d were not "
                      "written.",
                      m_frameCount);
        fail(m_limitReported ? nullptr : text, "Kelvano");
        m_limitReported = true;
        return false;
    }
    default:
        m_failure = m_file->reason();
        fail("Writing error!", "Error");
        return false;
    }
}

bool CAviWriter::addFrameBitmap(const MovieImage& image) {
    std::vector<uint8_t> dib = DibFromBitmap(image);
    if (dib.empty()) return false;
    return addFrame(std::move(dib));
}

bool CAviWriter::close() {
    m_usable = false;
    // Without a writer there is nothing to finish: a second close keeps the first one's result, so
    // finish after an explicit close still sees the movie.
    if (!m_file) return true;
    const bool written = m_file->isOpen() && m_file->close() == AviStatus::Ok;
    // An earlier reason from creating or writing is kept over the closing one.
    if (!written && m_failure.empty()) m_failure = m_file->reason();
    m_file.reset();
    if (!written) {
        // Never leave a broken movie behind.
        RemoveMovieFile(m_tempPath);
        m_movieComplete = false;
        fail("Writing error!", "Error");
        return false;
    }
    // A closed movie with no frame counts as incomplete, so finish deletes it.
    m_movieComplete = m_frameCount > 0;
    return true;
}

bool CAviWriter::moveOutputFile(const std::string& finalPath) {
    if (!m_movieComplete) return false;
    // rename succeeds only on the same volume; otherwise the file is copied.
    if (std::rename(m_tempPath.c_str(), finalPath.c_str()) == 0) {
        m_tempPath.clear();
        m_movieComplete = false;
        return true;
    }
    // Another volume: copy beside the target, then rename it into place.
    const std::string copy = makeTemporaryMovieName(finalPath, &m_failure);
    if (copy.empty()) return false;
    FILE* in = std::fopen(m_tempPath.c_str(), "rb");
    FILE* out = in ? std::fopen(copy.c_str(), "wb") : nullptr;
    bool ok = in && out;
    std::vector<char> buffer(1 << 20);
    // A read of zero bytes ends the loop, and ferror tells a read error from the end of the file;
    // a short write fails.
    while (ok) {
        const size_t n = std::fread(buffer.data(), 1, buffer.size(), in);
        if (n == 0) {
            ok = !std::ferror(in);
            break;
        }
        ok = std::fwrite(buffer.data(), 1, n, out) == n;
    }
    if (in) std::fclose(in);
    // The output's close is checked because buffered data is written then and can fail.
    if (out) ok = std::fclose(out) == 0 && ok;
    ok = ok && std::rename(copy.c_str(), finalPath.c_str()) == 0;
    if (!ok) {
        // Only the partial copy is removed; the temporary movie stays for the caller.
        m_failure = std::strerror(errno);
        RemoveMovieFile(copy);
        return false;
    }
    // The temporary movie goes only once the final file is in place.
    RemoveMovieFile(m_tempPath);
    m_tempPath.clear();
    m_movieComplete = false;
    return true;
}

void CAviWriter::deleteTemporaryFiles() {
    // Sound copies and the merged track go with the movie.
    RemoveMovieFile(m_tempPath);
    m_tempPath.clear();
    m_movieComplete = false;
    deleteSoundFiles();
}

void CAviWriter::deleteSoundFiles() {
    for (const std::string& copy : m_soundCopies) RemoveMovieFile(copy);
    m_soundCopies.clear();
    RemoveMovieFile(m_mergedPath);
    m_mergedPath.clear();
}

bool CAviWriter::finish(const std::string& finalPath, const AviSoundList& sounds) {
    close();
    if (!m_movieComplete) {
        deleteTemporaryFiles();
        return false;
    }
    // Short-circuiting skips the sound steps without sounds; when merging or writing with sound
    // fails, the movie is still moved without sound.
    bool done = !sounds.empty() && mergeWaveFiles(sounds) && addSoundTrack(finalPath);
    if (!done) done = moveOutputFile(finalPath);
    if (done) {
        deleteTemporaryFiles();
    } else {
        // The temporary movie is then the only movie: it stays.
        deleteSoundFiles();
    }
    return done;
}

std::string CAviWriter::makeTemporaryMovieName(const std::string& finalPath, std::string* why) {
    // The name is created exclusively in the final file's folder, so the final rename stays on one
    // volume.
    return CreateUniqueMovieFile(MovieFolderOf(finalPath), "_tmp", ".avi", why);
}

std::string CAviWriter::makeUniqueWaveName(const std::string& folder, const std::string& prefix) {
    return CreateUniqueMovieFile(folder, prefix, ".wav");
}
