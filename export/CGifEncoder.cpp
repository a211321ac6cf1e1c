/*
 * Writes GIF89a files frame by frame. open checks the size and allocates the palette, index and
 * cell buffers. Each encodeFrame quantises an RGB frame to 256 colours and, on the first frame
 * only, creates the file and writes the header; it then appends a graphic control block, image
 * descriptor, local palette and LZW data. The frame numbered -1 also writes the trailer and
 * commits the AtomicFile, after which the encoder is finished and frees its buffers. A failed
 * create or write abandons the file, keeps the reason in m_failure and sets m_bCreateFailed, so
 * later frames return kNoOutput until open or reset.
 */
#include "export/CGifEncoder.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>

#include "export/FrameCapture.h"
#include "platform/AtomicFile.h"
#include "sg/sgImage.h"

namespace {
// GIF's fixed codes for an 8-bit minimum code size: 256 clears the table, 257 ends the data, new
// strings start at 258, and 4095 is the largest 12-bit code.
constexpr unsigned kClearCode = 256;
constexpr unsigned kEndCode = 257;
constexpr unsigned kFirstFree = 258;
constexpr unsigned kLargestCode = 4095;
constexpr int kMinCodeSize = 8;
// Sub-blocks are filled to 254 data bytes, below the 255 that one length byte allows.
constexpr int kSubBlock = 254;

// Little-endian, as every 16-bit GIF field is stored.
void put16(std::vector<uint8_t>& v, unsigned x) {
    v.push_back(uint8_t(x));
    v.push_back(uint8_t(x >> 8));
}
}  // namespace

// The moment tables and labels get one entry per 33^3 grid cell here and keep it for the encoder's
// life; reset then sets every other field.
CGifEncoder::CGifEncoder()
    : m_wt(kGridCells), m_mr(kGridCells), m_mg(kGridCells), m_mb(kGridCells), m_m2(kGridCells),
      m_labels(kGridCells) {
    reset();
}

CGifEncoder::~CGifEncoder() = default;

void CGifEncoder::reset() {
    // A file left unfinished is given up: the file it would replace stays.
    m_file.reset();
    freeBuffers();
    m_state = kNotOpened;
    m_bCreateFailed = false;
    m_failure.clear();
    // GIF delays count hundredths of a second, so 20 is a fifth of a second per frame.
    m_delay = 20;
    m_loopCount = 0;
    m_bTransparent = 0;
    m_transparentPos = -1;
    m_transparentIndex = 0;
    // LZW starts one bit above the 8-bit minimum code size, so codes up to 511 fit.
    m_codeBits = 9;
    m_maxCode = 511;
    m_bitBuffer = 0;
    m_bitCount = 0;
    m_blockPos = 0;
    std::memset(m_block, 0, sizeof m_block);
}

// shrink_to_fit gives the capacity back too; the quantiser tables and m_out are left as they are.
void CGifEncoder::freeBuffers() {
    for (auto* v : {&m_palette, &m_indexImage}) {
        v->clear();
        v->shrink_to_fit();
    }
    m_cellIndex.clear();
    m_cellIndex.shrink_to_fit();
}

// All three are sized together; if any allocation throws, the others are freed too, so no partial
// set is kept.
bool CGifEncoder::allocateBuffers(size_t pixels) {
    try {
        m_palette.assign(size_t(kColors) * 3, 0);
        m_indexImage.assign(pixels, 0);
        m_cellIndex.assign(pixels, 0);
    } catch (const std::bad_alloc&) {
        freeBuffers();
        return false;
    }
    return true;
}

// Zero or negative sides give kBadSize with no failure text; only an oversized side sets the text.
// Screen and image size both take the size given here.
int CGifEncoder::open(const std::string& path, int width, int height) {
    m_failure.clear();
    if (width <= 0 || height <= 0 || width > 65535 || height > 65535) {
        if (width > 65535 || height > 65535) m_failure = "The picture is too large for this file format";
        return kBadSize;
    }
    // Buffers and a file left from an unfinished one go first.
    m_file.reset();
    freeBuffers();
    m_state = kNotOpened;
    m_bCreateFailed = false;
    m_path = path;
    setScreenSize(width, height);
    setImageSize(width, height);
    // A zero byte count is taken as failure; otherwise dividing by 4 gives the pixel count the
    // index and cell buffers need.
    const size_t pixels = sgImageByteCount(width, height, 4);
    if (!pixels || !allocateBuffers(pixels / 4)) {
        m_failure = std::strerror(ENOMEM);
        return kNoMemory;
    }
    return 1;
}

void CGifEncoder::setScreenSize(int width, int height) {
    if (width <= 0 || height <= 0 || width > 65535 || height > 65535) return;
    m_screenWidth = uint16_t(width);
    m_screenHeight = uint16_t(height);
}

void CGifEncoder::setImageSize(int width, int height) {
    if (width <= 0 || height <= 0 || width > 65535 || height > 65535) return;
    m_imageWidth = uint16_t(width);
    m_imageHeight = uint16_t(height);
}

// Both values are cut to 16 bits, so 70000 is kept as 4464.
void CGifEncoder::setAnimation(int delay, int loopCount) {
    m_delay = uint16_t(delay);
    m_loopCount = uint16_t(loopCount);
}

void CGifEncoder::setTransparentColor(float red, float green, float blue) {
    // Scaled, clamped and truncated: 0.5 gives 127.5 and so 127, -0.2 gives 0, and 1.3 gives 255.
    auto toByte = [](float v) {
        float x = v * 255.0f;
        return uint8_t(x <= 0.0f ? 0 : x >= 255.0f ? 255 : int(x));
    };
    setTransparentBytes(toByte(red), toByte(green), toByte(blue));
}

void CGifEncoder::setTransparentBytes(uint8_t red, uint8_t green, uint8_t blue) {
    m_transparentColor[0] = red;
    m_transparentColor[1] = green;
    m_transparentColor[2] = blue;
}

// The frame uses the image size, not the screen size; the GL read gives rows bottom-up with 3
// bytes per pixel.
int CGifEncoder::addFrameFromBackBuffer(int frameNumber) {
    const int W = m_imageWidth, H = m_imageHeight;
    const size_t bytes = sgImageByteCount(W, H, 3);
    std::vector<uint8_t> image;
    try {
        image.resize(bytes);
    } catch (const std::bad_alloc&) {
        m_failure = std::strerror(ENOMEM);
        return kNoOutput;
    }
    // A zero byte count means an unusable size, so the frame is skipped before anything is read.
    if (!bytes) return kNoOutput;
    readBackBuffer(image.data(), W, H, 24);
    // The GIF's first row is the picture's top row.
    flipRows(image, W, H, 24);
    return encodeFrame(image.data(), frameNumber);
}

// Built in a local so that m_file stays null unless the open succeeds; freeing the buffers also
// makes encodeFrame refuse later frames.
bool CGifEncoder::createFile() {
    auto file = std::make_unique<AtomicFile>();
    if (!file->open(m_path)) {
        // Said once; the encoder then takes no more frames.
        std::fprintf(stderr, "[CGifEncoder] Unable to create output file: %s (%s)\n", m_path.c_str(),
                     file->error().c_str());
        m_failure = file->reason();
        m_bCreateFailed = true;
        freeBuffers();
        return false;
    }
    m_file = std::move(file);
    return true;
}

// 13 bytes of screen descriptor and 19 of the looping application extension.
bool CGifEncoder::writeHeader() {
    std::vector<uint8_t> h;
    h.reserve(13 + 19);
    const char* sig = "GIF89a";
    h.insert(h.end(), sig, sig + 6);
    put16(h, m_screenWidth);
    put16(h, m_screenHeight);
    h.push_back(0x77);  // no global table, colour resolution 8 bits
    h.push_back(0);     // background colour index
    h.push_back(0);     // pixel aspect ratio
    // Introducer, label, 11-byte identifier, then a 3-byte sub-block whose first byte 1 comes
    // before the 16-bit loop count.
    const uint8_t app[] = {0x21, 0xFF, 11, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0', 3, 1};
    h.insert(h.end(), app, app + sizeof app);
    put16(h, m_loopCount);
    h.push_back(0);
    return std::fwrite(h.data(), 1, h.size(), m_file->file()) == h.size();
}

// The control block, descriptor, 768-byte palette and code size byte are gathered in f. The LZW
// data is coded into m_out before either is written, and f goes out first.
bool CGifEncoder::writeFrame() {
    std::vector<uint8_t> f;
    f.reserve(8 + 10 + 768 + 1);
    // Graphic control: disposal 2 whenever transparency is on; the
    // transparent-colour flag only when this frame has a pixel in the
    // transparent colour's cell, so no opaque pixel vanishes.
    uint8_t packed = 0x00;
    if (m_bTransparent) {
        packed = 0x08;
        if (m_transparentPos >= 0) {
            // The index is whatever palette entry the quantiser gave the pixel at the recorded
            // position, so it follows this frame's own palette.
            m_transparentIndex = m_indexImage[size_t(m_transparentPos)];
            packed = 0x09;
        } else {
            m_transparentIndex = 0;
        }
    }
    const uint8_t gce[] = {0x21, 0xF9, 4, packed};
    f.insert(f.end(), gce, gce + sizeof gce);
    put16(f, m_delay);
    f.push_back(m_transparentIndex);
    f.push_back(0);
    f.push_back(0x2C);
    put16(f, 0);
    put16(f, 0);
    put16(f, m_imageWidth);
    put16(f, m_imageHeight);
    f.push_back(0x87);  // local table of 256 entries, not interlaced
    f.insert(f.end(), m_palette.begin(), m_palette.end());
    f.push_back(kMinCodeSize);
    writeImageData();
    FILE* out = m_file->file();
    return std::fwrite(f.data(), 1, f.size(), out) == f.size() &&
           std::fwrite(m_out.data(), 1, m_out.size(), out) == m_out.size();
}

// Quantising comes before the file is created, so a frame that cannot be quantised never creates
// or touches the output.
int CGifEncoder::encodeFrame(const uint8_t* rgb, int frameNumber) {
    if (m_state == kFinished) return kAlreadyFinished;
    if (m_bCreateFailed || m_indexImage.empty() || !rgb) return kNoOutput;
    if (!quantize(m_imageWidth, m_imageHeight, kColors, rgb, m_palette.data())) return kNoOutput;
    // Only the first frame creates the file and writes the header.
    if (m_state == kNotOpened) {
        if (!createFile()) return kNoOutput;
        if (!writeHeader()) return giveUp();
        m_state = kHeaderWritten;
    }
    if (!writeFrame()) return giveUp();
    // Any other frame number leaves the file open for more frames.
    if (frameNumber != -1) return kFrameWritten;
    const uint8_t trailer = 0x3B;
    if (std::fwrite(&trailer, 1, 1, m_file->file()) != 1) return giveUp();
    const bool written = m_file->commit();
    if (!written) {
        std::fprintf(stderr, "[CGifEncoder] %s\n", m_file->error().c_str());
        m_failure = m_file->reason();
    }
    // Whether or not the commit succeeded, the encoder is finished: later frames get
    // kAlreadyFinished until open or reset.
    m_file.reset();
    m_state = kFinished;
    freeBuffers();
    return written ? kFileFinished : kNoOutput;
}

int CGifEncoder::giveUp() {
    // A failed write ends the file; the old one stays.
    m_file->abandon();
    m_failure = m_file->reason();
    m_file.reset();
    m_bCreateFailed = true;
    freeBuffers();
    return kNoOutput;
}

// ---- LZW ----

void CGifEncoder::putCode(unsigned code) {
    // Least significant bit first.
    m_bitBuffer |= uint64_t(code) << m_bitCount;
    // m_bitCount is below 8 on entry and a code has at most 12 bits, so no bits are lost. For
    // example, a 9-bit code with 3 bits pending makes 12; one byte goes out and 4 bits stay.
    m_bitCount += m_codeBits;
    while (m_bitCount >= 8) {
        m_block[m_blockPos++] = uint8_t(m_bitBuffer);
        m_bitBuffer >>= 8;
        m_bitCount -= 8;
        // A full block goes out behind its length byte 254, and filling restarts at position 0.
        if (m_blockPos == kSubBlock) {
            m_out.push_back(kSubBlock);
            m_out.insert(m_out.end(), m_block, m_block + kSubBlock);
            m_blockPos = 0;
        }
    }
}

// Ends the code stream: the partial block goes out with its length, then the zero terminator. The
// coder state is then cleared for the next frame.
void CGifEncoder::flushCodes() {
    // The current byte goes out even when none of its bits is used.
    m_block[m_blockPos++] = uint8_t(m_bitBuffer);
    m_out.push_back(uint8_t(m_blockPos));
    m_out.insert(m_out.end(), m_block, m_block + m_blockPos);
    m_out.push_back(0);  // block terminator
    m_bitBuffer = 0;
    m_bitCount = 0;
    m_blockPos = 0;
    std::memset(m_block, 0, sizeof m_block);
}

// Each pixel either extends the known string in prefix or emits the prefix's code and adds prefix
// plus pixel as a new entry. For 5, 5, 5 it emits 256 and 5 and adds 258 for (5,5); 258 then
// matches and is emitted at the end, then 257, all at 9 bits.
void CGifEncoder::writeImageData() {
    m_out.clear();
    const size_t n = size_t(m_imageWidth) * m_imageHeight;
    // An index image shorter than the image, or an empty image, leaves m_out empty.
    if (m_indexImage.size() < n || n == 0) return;
    m_out.reserve(n / 2 + 1024);
    m_codeBits = 9;
    m_maxCode = 511;
    m_bitBuffer = 0;
    m_bitCount = 0;
    m_blockPos = 0;
    m_table.clear();
    unsigned nextFree = kFirstFree;
    const uint8_t* idx = m_indexImage.data();
    putCode(kClearCode);
    unsigned prefix = idx[0];
    for (size_t i = 1; i < n; ++i) {
        const unsigned k = idx[i];
        // Prefix codes reach 4095, so the key takes 20 bits, with the pixel index in the low 8.
        const uint32_t key = (prefix << 8) | k;
        const int found = m_table.find(key);
        if (found >= 0) {
            prefix = unsigned(found);
            continue;
        }
        // The prefix is written at the width in force before this step's entry is added.
        putCode(prefix);
        // Once 4096 codes are used, a clear code goes out at 12 bits and coding restarts at 9 bits
        // and entry 258, without adding this string.
        if (nextFree > kLargestCode) {
            putCode(kClearCode);
            m_codeBits = 9;
            m_maxCode = 511;
            m_table.clear();
            nextFree = kFirstFree;
        } else {
            // Adding entry 512 makes codes 10 bits wide, with 1023 the new largest.
            if (nextFree > m_maxCode) {
                ++m_codeBits;
                m_maxCode = m_maxCode * 2 + 1;
            }
            m_table.insert(key, int(nextFree++));
        }
        prefix = k;
    }
    // The string still pending at the end needs its code.
    putCode(prefix);
    // A decoder adds the entry of this last code too: when that fills the
    // current size, it reads the end code one bit wider.
    if (nextFree > m_maxCode && m_codeBits < 12) {
        ++m_codeBits;
        m_maxCode = m_maxCode * 2 + 1;
    }
    putCode(kEndCode);
    flushCodes();
}
