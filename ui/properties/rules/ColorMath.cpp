/*
 * Splits colours into a full-brightness hue and a brightness, maps between palette pixels and
 * colours, fills palette pictures, lays out the gradient slider and shifts colours for a dark
 * theme. paletteColorAt and paletteMarkerFromColor work over the same six segments of width / 6,
 * and palettePixels samples paletteColorAt once per pixel. CRampGeometry fixes its track ends at
 * construction, so MarkerPoint and PosFromPoint map positions 0..1000 to pixels and back along the
 * same line. mirrorContrast uses relativeLuminance both for its target and for its search.
 */
#include "ui/properties/rules/ColorMath.h"

#include <algorithm>
#include <cmath>

void normalizeColor(const float in[3], float out[3]) {
    const float m = std::max({in[0], in[1], in[2]});
    // Black has a largest component of 0, so it becomes (1, 1, 1) instead of dividing by zero;
    // (0.5, 0.25, 0) becomes (1, 0.5, 0).
    for (int i = 0; i < 3; ++i) out[i] = m != 0.0f ? in[i] / m : 1.0f;
}

float colorBrightness(const float raw[3], const float normalized[3]) {
    for (int i = 0; i < 3; ++i)
        if (raw[i] != 0.0f && normalized[i] != 0.0f) return raw[i] / normalized[i];
    return 0.0f;
}

void paletteColorAt(float x, float y, int width, int height, float out[3]) {
    const float w = width / 6.0f;
    float r = 0, g = 0, b = 0;
    // A width of 0 or less leaves the hue black; the rows below still fade it toward white.
    if (w > 0.0f) {
        const float s = 1.0f / w;
        // Each segment ramps one component over w pixels: with width 60 (w = 10), x = 15 falls in
        // the second segment, giving r = 1 - 5 * 0.1 = 0.5, g = 1, b = 0.
        if (x < w) {
            r = 1, g = x * s, b = 0;
        } else if (x < 2 * w) {
            r = 1 - (x - w) * s, g = 1, b = 0;
        } else if (x < 3 * w) {
            r = 0, g = 1, b = (x - 2 * w) * s;
        } else if (x < 4 * w) {
            r = 0, g = 1 - (x - 3 * w) * s, b = 1;
        } else if (x < 5 * w) {
            r = (x - 4 * w) * s, g = 0, b = 1;
        } else {
            r = 1, g = 0, b = 1 - (x - 5 * w) * s;
        }
    }
    const float c[3] = {r, g, b};
    for (int i = 0; i < 3; ++i) {
        // Row y closes y / height of the gap to 1, so at y = height / 2 red becomes (1, 0.5, 0.5);
        // the clamp also catches the last segment going negative past x = width.
        float v = height > 0 ? c[i] + y * (1 - c[i]) / height : c[i];
        out[i] = std::clamp(v, 0.0f, 1.0f);
    }
}

bool paletteMarkerFromColor(const float color[3], int width, int height, int& x, int& y) {
    const float r = color[0], g = color[1], b = color[2];
    const float w = width / 6.0f;
    const float lo = std::min({r, g, b});
    float fx;
    // The component at 1 picks a pair of segments and the larger of the other two picks the side;
    // with w = 10 and height 100, (1, 0.5, 0) gives x = 5, y = 0.
    if (r >= 1.0f) {
        // x is left as it was here.
        if (g >= 1.0f && b >= 1.0f) {  // white: the bottom row, x kept
            y = height;
            return true;
        }
        if (g > b) fx = g * w;
        else if (b > g) fx = (6 - b) * w;
        else fx = 0;
    } else if (g >= 1.0f) {
        if (r > b) fx = (2 - r) * w;
        else if (r == b) fx = 2 * w;
        else fx = (b + 2) * w;
    } else if (b >= 1.0f) {
        if (r > g) fx = (r + 4) * w;
        else if (g > r) fx = (4 - g) * w;
        else fx = 4 * w;
    } else {
        // x and y stay untouched on this path.
        return false;
    }
    x = static_cast<int>(fx);
    y = static_cast<int>(lo * height);
    return true;
}

std::vector<uint8_t> palettePixels(int width, int height) {
    std::vector<uint8_t> out;
    if (width <= 0 || height <= 0) return out;
    // Three bytes per pixel, rows from the top, with the size worked out in size_t.
    out.resize(static_cast<size_t>(width) * height * 3);
    size_t k = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            float c[3];
            paletteColorAt(static_cast<float>(x), static_cast<float>(y), width, height, c);
            // Rounded, so 0.5 becomes 128.
            for (float v : c) out[k++] = static_cast<uint8_t>(std::lround(v * 255.0f));
        }
    return out;
}

CRampGeometry::CRampGeometry(int width, int height, bool horizontal) : m_bHorizontal(horizontal) {
    const int m = kMarkerSize;
    if (horizontal) {
        // A horizontal 200 by 30 slider gives band (7, 1, 193, 22), gradient (8, 2, 192, 21) and a
        // track from x 8 to 191 at y 22.
        const int band[4] = {m, 1, width - m, height - 8};
        std::copy(band, band + 4, m_band);
    } else {
        const int band[4] = {1, m, width - 8, height - m};
        std::copy(band, band + 4, m_band);
    }
    const int g[4] = {m_band[0] + 1, m_band[1] + 1, m_band[2] - 1, m_band[3] - 1};
    std::copy(g, g + 4, m_gradient);
    if (horizontal) {
        m_x0 = m_gradient[0];
        // The max keeps x1 from falling below x0 on a tiny rectangle; the track then has no
        // length.
        m_x1 = std::max(m_x0, m_gradient[2] - 1);
        m_y0 = m_y1 = m_band[3];
    } else {
        m_x0 = m_x1 = m_band[2];
        // Position 0 sits at the bottom; the min keeps y1 at or above the top end, never below y0.
        m_y0 = m_gradient[3] - 1;
        m_y1 = std::min(m_y0, m_gradient[1]);
    }
}

void CRampGeometry::MarkerPoint(int pos, int& x, int& y) const {
    const double t = (std::clamp(pos, kMin, kMax) - kMin) / double(kMax - kMin);
    if (m_bHorizontal) {
        // With the track above, position 500 gives t = 0.5 and x = lround(8 + 183 * 0.5) = 100.
        x = static_cast<int>(std::lround(m_x0 + (m_x1 - m_x0) * t));
        y = m_y0;
    } else {
        x = m_x0;
        y = static_cast<int>(std::lround(m_y0 + (m_y1 - m_y0) * t));
    }
}

int CRampGeometry::PosFromPoint(int x, int y) const {
    const double length = m_bHorizontal ? m_x1 - m_x0 : m_y1 - m_y0;
    // Avoids dividing by a zero length.
    if (length == 0.0) return kMin;
    const double along = m_bHorizontal ? x - m_x0 : y - m_y0;
    // Inverse of MarkerPoint: x = 100 gives 92 * 1000 / 183 = 502.7, rounded to 503.
    const double pos = along * (kMax - kMin) / length + kMin;
    return static_cast<int>(std::clamp(std::lround(pos), long(kMin), long(kMax)));
}

void CRampGeometry::GradientStep(const float color[3], int i, int n, uint8_t rgb[3]) {
    const float t = n > 1 ? float(i) / float(n - 1) : 1.0f;
    // The first of n steps is black and the last the full colour; one step alone gives the colour.
    // The byte is truncated, not rounded.
    for (int c = 0; c < 3; ++c) rgb[c] = static_cast<uint8_t>(std::clamp(color[c] * t, 0.0f, 1.0f) * 255.0f);
}

float relativeLuminance(const uint8_t rgb[3]) {
    auto linear = [](uint8_t c) {
        const float v = c / 255.0f;
        // The sRGB transfer curve, weighted as contrast ratios weigh it.
        return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * linear(rgb[0]) + 0.7152f * linear(rgb[1]) + 0.0722f * linear(rgb[2]);
}

void mirrorContrast(const uint8_t rgb[3], const uint8_t ground[3], const uint8_t ink[3], uint8_t out[3]) {
    const float y = relativeLuminance(rgb), yg = relativeLuminance(ground), yi = relativeLuminance(ink);
    // The target is the luminance whose ratio to the ground equals the ink's ratio to this colour:
    // a colour as bright as the ink gets the ground's luminance.
    const float target = std::clamp((yg + 0.05f) * (yi + 0.05f) / (y + 0.05f) - 0.05f, std::min(yg, yi),
                                    std::max(yg, yi));
    const uint8_t* toward = target > y ? ink : ground;
    auto mix = [&](float s, uint8_t* to) {
        for (int i = 0; i < 3; ++i) to[i] = static_cast<uint8_t>(std::lround(rgb[i] + s * (toward[i] - rgb[i])));
    };
    // The luminance grows (or falls) along the line: halve the step to the target.
    float lo = 0.0f, hi = 1.0f;
    // Twelve halvings of the mix fraction; lo always stays on the side short of the target.
    for (int step = 0; step < 12; ++step) {
        const float s = (lo + hi) / 2;
        mix(s, out);
        ((relativeLuminance(out) < target) == (target > y) ? lo : hi) = s;
    }
    // hi, the end of the bracket that reached the target, gives the result.
    mix(hi, out);
}
