/*
 * Writes AVI files front to back and reads their video frames back. RiffAviWriter::create emits
 * the whole header block with placeholder counts and records the offsets of the fields to fill
 * later. writeVideo and writeAudio append chunks through writeChunk, which records idx1 entries
 * and enforces the size limit. close appends idx1 and seeks back with patch32 to fill in sizes,
 * counts and buffer hints. Every write goes through put, which tracks m_pos and stops after the
 * first failure. RiffAviReader::open checks the RIFF header, then walk recurses into the lists,
 * collecting the first video stream's format and frame spans.
 */
#include "platform/RiffAviFile.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

constexpr uint32_t kAvifHasIndex = 0x10;
constexpr uint32_t kAvifIsInterleaved = 0x100;
constexpr uint32_t kAviifKeyFrame = 0x10;
constexpr size_t kHeaderSize = 56;  // avih and strh bodies

// Little-endian byte builder for the header block and the index.
struct Bytes {
    std::vector<uint8_t> v;
    void u16(uint32_t x) {
        v.push_back(uint8_t(x));
        v.push_back(uint8_t(x >> 8));
    }
    void u32(uint32_t x) {
        u16(x & 0xFFFF);
        u16(x >> 16);
    }
    void add(const std::vector<uint8_t>& b) { v.insert(v.end(), b.begin(), b.end()); }
    void zeros(size_t n) { v.insert(v.end(), n, 0); }
    // A stream list "LIST strl" of the given size with its "strh" header of
    // headerSize bytes started; the position of the header's fields.
    size_t beginStreamList(uint32_t listSize, uint32_t headerSize);
};

// Returns the offset just past the strh size field, the start of the strh body; close patches the
// length at +32 and the suggested buffer size at +36 from there.
size_t Bytes::beginStreamList(uint32_t listSize, uint32_t headerSize) {
    u32(AviFourCC('L', 'I', 'S', 'T'));
    u32(listSize);
    u32(AviFourCC('s', 't', 'r', 'l'));
    u32(AviFourCC('s', 't', 'r', 'h'));
    u32(headerSize);
    return v.size();
}

uint32_t le32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }

}  // namespace

RiffAviWriter::RiffAviWriter(uint64_t sizeLimit) : m_sizeLimit(sizeLimit) {}

RiffAviWriter::~RiffAviWriter() {
    if (m_file) std::fclose(m_file);
}

std::string RiffAviWriter::reason() const { return m_error ? std::strerror(m_error) : std::string(); }

void RiffAviWriter::noteError() {
    // Only the first failure's errno is kept; a short fwrite that left errno at 0 is recorded as
    // EIO.
    if (!m_error) m_error = errno ? errno : EIO;
}

bool RiffAviWriter::put(const void* data, size_t size) {
    // Once any write has failed, every later put refuses, so m_pos stops advancing and nothing
    // more reaches the file.
    if (m_failed) return false;
    if (size && std::fwrite(data, 1, size, m_file) != size) {
        noteError();
        m_failed = true;
        return false;
    }
    m_pos += size;
    return true;
}

bool RiffAviWriter::patch32(uint64_t pos, uint32_t value) {
    // Overwrites four bytes already written with a little-endian value; the stream is left
    // positioned after them, so this is called only in close, once all content is out.
    uint8_t b[4] = {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)};
    if (m_failed) return false;
    if (fseeko(m_file, off_t(pos), SEEK_SET) != 0 || std::fwrite(b, 1, 4, m_file) != 4) {
        noteError();
        m_failed = true;
        return false;
    }
    return true;
}

AviStatus RiffAviWriter::create(const std::string& path, const AviVideoFormat& video, const AviAudioFormat* audio) {
    // A second create on an open writer is refused and the current file is left alone.
    if (m_file) return AviStatus::OpenFailed;
    m_error = 0;
    m_file = std::fopen(path.c_str(), "wb");
    if (!m_file) {
        noteError();
        return AviStatus::OpenFailed;
    }
    m_buffer.resize(1 << 20);
    // The 1 MiB buffer is installed before any I/O, as setvbuf requires. It is a member, so it
    // outlives the stream, which the destructor closes first.
    std::setvbuf(m_file, m_buffer.data(), _IOFBF, m_buffer.size());
    m_failed = false;
    m_pos = 0;
    m_videoFrames = 0;
    m_audioBytes = 0;
    m_maxVideo = m_maxAudio = 0;
    m_index.clear();
    m_hasAudio = audio != nullptr;
    // A zero rate or scale would break the divisions here and in close, so they fall back to 30
    // and 1.
    m_rate = video.rate ? video.rate : 30;
    m_scale = video.scale ? video.scale : 1;
    m_audioBlockAlign = audio && audio->blockAlign ? audio->blockAlign : 1;

    const uint32_t videoFormatSize = uint32_t(video.format.size());
    // strl size: 4 for the form type, 8 + 56 for strh, 8 for the strf header and the format padded
    // to even. A 40-byte BITMAPINFOHEADER gives 4 + 64 + 8 + 40 = 116; audio's 16-byte strf body
    // gives 92.
    const uint32_t videoStrl = 4 + 8 + kHeaderSize + 8 + ((videoFormatSize + 1) & ~1u);
    const uint32_t audioStrl = 4 + 8 + kHeaderSize + 8 + 16;
    // hdrl counts its form type, the avih chunk, and each strl with its 8-byte LIST header.
    const uint32_t hdrl = 4 + 8 + kHeaderSize + 8 + videoStrl + (audio ? 8 + audioStrl : 0);

    Bytes h;
    h.u32(AviFourCC('R', 'I', 'F', 'F'));
    h.u32(0);  // patched
    h.u32(AviFourCC('A', 'V', 'I', ' '));
    h.u32(AviFourCC('L', 'I', 'S', 'T'));
    h.u32(hdrl);
    h.u32(AviFourCC('h', 'd', 'r', 'l'));
    h.u32(AviFourCC('a', 'v', 'i', 'h'));
    h.u32(kHeaderSize);
    // avih body fields: max bytes per second at +4, total frames at +16 and suggested buffer at
    // +28, all patched on close.
    m_avihPos = h.v.size();
    // Microseconds per frame: 30 fps with scale 1 gives 1000000 / 30 = 33333.
    h.u32(uint32_t(uint64_t(1000000) * m_scale / m_rate));
    h.u32(0);  // max bytes per second, patched
    h.u32(0);
    h.u32(kAvifHasIndex | (audio ? kAvifIsInterleaved : 0));
    h.u32(0);  // total frames, patched
    h.u32(0);
    h.u32(audio ? 2 : 1);
    h.u32(0);  // suggested buffer size, patched
    h.u32(uint32_t(video.width));
    h.u32(uint32_t(video.height));
    h.zeros(16);

    m_videoStrhPos = h.beginStreamList(videoStrl, kHeaderSize);
    h.u32(AviFourCC('v', 'i', 'd', 's'));
    h.u32(video.handler);
    h.u32(0);  // flags
    h.u32(0);  // priority, language
    h.u32(0);  // initial frames
    h.u32(m_scale);
    h.u32(m_rate);
    h.u32(0);  // start
    h.u32(0);  // length, patched
    h.u32(0);  // suggested buffer size, patched
    h.u32(0);  // quality
    h.u32(0);  // sample size
    h.u16(0);
    h.u16(0);
    h.u16(uint32_t(video.width));
    h.u16(uint32_t(video.height));
    h.u32(AviFourCC('s', 't', 'r', 'f'));
    h.u32(videoFormatSize);
    h.add(video.format);
    // RIFF chunks are padded to an even length; the size field keeps the unpadded count.
    if (videoFormatSize & 1) h.v.push_back(0);

    if (audio) {
        m_audioStrhPos = h.beginStreamList(audioStrl, kHeaderSize);
        h.u32(AviFourCC('a', 'u', 'd', 's'));
        h.u32(0);
        h.u32(0);
        h.u32(0);
        h.u32(0);
        // For audio, scale and sample size both equal the block align, so the stream length counts
        // blocks.
        h.u32(m_audioBlockAlign);  // scale
        h.u32(audio->avgBytesPerSec);
        h.u32(0);
        h.u32(0);  // length in blocks, patched
        h.u32(0);  // suggested buffer size, patched
        h.u32(0);
        h.u32(m_audioBlockAlign);  // sample size
        h.zeros(8);
        h.u32(AviFourCC('s', 't', 'r', 'f'));
        h.u32(16);
        h.u16(audio->formatTag);
        h.u16(audio->channels);
        h.u32(audio->samplesPerSec);
        h.u32(audio->avgBytesPerSec);
        h.u16(audio->blockAlign);
        h.u16(audio->bitsPerSample);
    }
    h.u32(AviFourCC('L', 'I', 'S', 'T'));
    h.u32(0);  // movi size, patched
    // m_moviStart marks the "movi" form type; idx1 offsets and the movi list size are measured
    // from here.
    m_moviStart = h.v.size();
    h.u32(AviFourCC('m', 'o', 'v', 'i'));
    if (!put(h.v.data(), h.v.size())) return AviStatus::WriteFailed;
    return AviStatus::Ok;
}

AviStatus RiffAviWriter::writeChunk(uint32_t id, const uint8_t* data, size_t size) {
    if (!m_file) return AviStatus::NotOpen;
    if (m_failed) return AviStatus::WriteFailed;
    const uint64_t padded = size + (size & 1);
    // The chunk, its index entry and the index header must all still fit.
    const uint64_t after = m_pos + 8 + padded + 16 * (uint64_t(m_index.size()) + 1) + 8;
    // Sizes above 0xFFFFFFF0 are refused so the size fits the 32-bit field with its pad byte. A
    // refused chunk writes nothing and adds no index entry.
    if (size > 0xFFFFFFF0u || after > m_sizeLimit) return AviStatus::SizeLimit;
    // The entry holds the offset of the chunk header, counted from the movi form type; every chunk
    // is marked as a key frame.
    m_index.push_back({id, kAviifKeyFrame, uint32_t(m_pos - m_moviStart), uint32_t(size)});
    uint8_t head[8];
    const uint32_t n = uint32_t(size);
    for (int i = 0; i < 4; ++i) {
        head[i] = uint8_t(id >> (8 * i));
        head[4 + i] = uint8_t(n >> (8 * i));
    }
    static const uint8_t pad = 0;
    if (!put(head, 8) || !put(data, size) || ((size & 1) && !put(&pad, 1))) return AviStatus::WriteFailed;
    return AviStatus::Ok;
}

AviStatus RiffAviWriter::writeVideo(const uint8_t* data, size_t size) {
    // The count and the largest size change only after a successful chunk, so refused frames are
    // not counted.
    AviStatus s = writeChunk(AviFourCC('0', '0', 'd', 'c'), data, size);
    if (s == AviStatus::Ok) {
        ++m_videoFrames;
        m_maxVideo = std::max(m_maxVideo, uint32_t(size));
    }
    return s;
}

AviStatus RiffAviWriter::writeAudio(const uint8_t* data, size_t size) {
    // Audio chunks get NotOpen when create was given no audio format.
    if (!m_hasAudio) return AviStatus::NotOpen;
    AviStatus s = writeChunk(AviFourCC('0', '1', 'w', 'b'), data, size);
    if (s == AviStatus::Ok) {
        m_audioBytes += size;
        m_maxAudio = std::max(m_maxAudio, uint32_t(size));
    }
    return s;
}

AviStatus RiffAviWriter::close() {
    if (!m_file) return AviStatus::NotOpen;
    // idx1 begins where the movi data ends, which also fixes the movi list size.
    const uint64_t idx1Pos = m_pos;
    Bytes idx;
    idx.v.reserve(8 + 16 * m_index.size());
    idx.u32(AviFourCC('i', 'd', 'x', '1'));
    idx.u32(uint32_t(16 * m_index.size()));
    for (const IndexEntry& e : m_index) {
        idx.u32(e.id);
        idx.u32(e.flags);
        idx.u32(e.offset);
        idx.u32(e.size);
    }
    // A failed index write sets m_failed, which turns every patch32 below into a no-op and makes
    // the result WriteFailed.
    put(idx.v.data(), idx.v.size());
    const uint32_t buffer = std::max(m_maxVideo, m_maxAudio);
    // The bytes-per-second hint is the largest video chunk plus the largest audio chunk, each
    // times the frame rate, capped to 32 bits: at 30 fps, 10000-byte frames and 1470-byte audio
    // chunks give 344100.
    const uint64_t audioPerSec = m_hasAudio ? uint64_t(m_maxAudio) * m_rate / m_scale : 0;
    const uint64_t maxPerSec = std::min<uint64_t>(uint64_t(m_maxVideo) * m_rate / m_scale + audioPerSec, 0xFFFFFFFFu);
    // The RIFF size excludes the 8-byte RIFF header itself.
    patch32(4, uint32_t(m_pos - 8));
    patch32(m_moviStart - 4, uint32_t(idx1Pos - m_moviStart));
    patch32(m_avihPos + 4, uint32_t(maxPerSec));
    patch32(m_avihPos + 16, m_videoFrames);
    patch32(m_avihPos + 28, buffer);
    patch32(m_videoStrhPos + 32, m_videoFrames);
    patch32(m_videoStrhPos + 36, m_maxVideo);
    if (m_hasAudio) {
        // Audio length in blocks: with a block align of 2, 44100 bytes give 22050.
        patch32(m_audioStrhPos + 32, uint32_t(m_audioBytes / m_audioBlockAlign));
        patch32(m_audioStrhPos + 36, m_maxAudio);
    }
    // The flush brings out buffered writes that failed; fclose is checked as well because it can
    // fail after a good flush.
    bool ok = !m_failed && std::fflush(m_file) == 0;
    if (!ok) noteError();
    if (std::fclose(m_file) != 0) {
        noteError();
        ok = false;
    }
    m_file = nullptr;
    m_index.clear();
    // shrink_to_fit releases the index memory of a long recording.
    m_index.shrink_to_fit();
    return ok ? AviStatus::Ok : AviStatus::WriteFailed;
}

RiffAviReader::~RiffAviReader() {
    if (m_file) std::fclose(m_file);
}

bool RiffAviReader::open(const std::string& path, uint64_t sizeLimit) {
    m_file = std::fopen(path.c_str(), "rb");
    if (!m_file) return false;
    struct stat st;
    // Only regular files no larger than the limit are read.
    if (fstat(fileno(m_file), &st) != 0 || !S_ISREG(st.st_mode) || uint64_t(st.st_size) > sizeLimit) return false;
    m_fileSize = uint64_t(st.st_size);
    uint8_t head[12];
    if (m_fileSize < 12 || std::fread(head, 1, 12, m_file) != 12) return false;
    if (le32(head) != AviFourCC('R', 'I', 'F', 'F') || le32(head + 8) != AviFourCC('A', 'V', 'I', ' ')) return false;
    // The walk ends at the RIFF size or the file's end, whichever is smaller, so a truncated file
    // is read as far as it goes.
    const uint64_t end = std::min<uint64_t>(8 + uint64_t(le32(head + 4)), m_fileSize);
    // open succeeds only when a video stream's format was found.
    return walk(12, end, 0) && m_haveVideo;
}

bool RiffAviReader::walk(uint64_t pos, uint64_t end, int depth) {
    // Each chunk must fit inside its parent; a size that runs past end fails the whole walk
    // instead of being skipped.
    while (pos + 8 <= end) {
        uint8_t head[12];
        if (fseeko(m_file, off_t(pos), SEEK_SET) != 0 || std::fread(head, 1, 8, m_file) != 8) return false;
        const uint32_t id = le32(head);
        const uint64_t size = le32(head + 4);
        if (pos + 8 + size > end) return false;
        const uint64_t body = pos + 8;
        if (id == AviFourCC('L', 'I', 'S', 'T')) {
            // A list needs room for its form type, and nesting stops at depth 3.
            if (size < 4 || std::fread(head + 8, 1, 4, m_file) != 4 || depth >= 3) return false;
            const uint32_t form = le32(head + 8);
            // m_streamIndex starts at -1, so the first strl is stream 0, matching the two digits
            // of its chunk ids.
            if (form == AviFourCC('s', 't', 'r', 'l')) ++m_streamIndex;
            if (form == AviFourCC('h', 'd', 'r', 'l') || form == AviFourCC('s', 't', 'r', 'l') ||
                form == AviFourCC('m', 'o', 'v', 'i') || form == AviFourCC('r', 'e', 'c', ' ')) {
                if (!walk(body + 4, body + size, depth + 1)) return false;
            }
        } else if (id == AviFourCC('s', 't', 'r', 'h') && size >= 36 && m_videoStream < 0) {
            uint8_t strh[36];
            if (std::fread(strh, 1, 36, m_file) != 36) return false;
            if (le32(strh) == AviFourCC('v', 'i', 'd', 's')) {
                m_videoStream = m_streamIndex;
                m_video.handler = le32(strh + 4);
                m_video.scale = le32(strh + 20);
                m_video.rate = le32(strh + 24);
            }
        } else if (id == AviFourCC('s', 't', 'r', 'f') && m_streamIndex == m_videoStream && !m_haveVideo) {
            // A format under 40 bytes cannot hold a BITMAPINFOHEADER, whose width and height sit
            // at offsets 4 and 8.
            if (size < 40 || size > 65536) return false;
            m_video.format.resize(size_t(size));
            if (std::fread(m_video.format.data(), 1, size_t(size), m_file) != size) return false;
            m_video.width = int32_t(le32(m_video.format.data() + 4));
            m_video.height = int32_t(le32(m_video.format.data() + 8));
            m_haveVideo = true;
        } else if (m_videoStream >= 0 && ((id >> 16) == ('d' | 'c' << 8) || (id >> 16) == ('d' | 'b' << 8))) {
            const char tens = char(id & 0xFF), ones = char((id >> 8) & 0xFF);
            if (tens >= '0' && tens <= '9' && ones >= '0' && ones <= '9' &&
                (tens - '0') * 10 + (ones - '0') == m_videoStream)
                m_frames.push_back({body, size});
        }
        // The next chunk starts after the body, plus a pad byte when the size is odd.
        pos = body + size + (size & 1);
    }
    return true;
}

bool RiffAviReader::readFrame(size_t i, std::vector<uint8_t>& data) {
    if (i >= m_frames.size()) return false;
    // Frame sizes come from the walk, so each is bounded by the file size checked in open.
    data.resize(size_t(m_frames[i].size));
    return fseeko(m_file, off_t(m_frames[i].offset), SEEK_SET) == 0 &&
           std::fread(data.data(), 1, data.size(), m_file) == data.size();
}
