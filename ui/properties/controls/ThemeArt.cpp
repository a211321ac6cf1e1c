/*
 * Colours and pictures for the desktop theme. The theme counts as dark when the button text is
 * brighter than the button face, and it is read anew on every call, so a theme change shows at the
 * next call. Only on a dark theme are colours passed through mirrorContrast between face and text;
 * otherwise the input is returned as given.
 */
#include "ui/properties/controls/ThemeArt.h"

#include "ui/properties/rules/ColorMath.h"

#include <wx/settings.h>

#include <map>

namespace {
struct ThemePair {
    uint8_t ground[3], ink[3];
    bool dark;
};

ThemePair themePair() {
    const wxColour g = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    const wxColour i = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT);
    ThemePair p{{g.Red(), g.Green(), g.Blue()}, {i.Red(), i.Green(), i.Blue()}, false};
    // Dark means the ink's relative luminance exceeds the ground's.
    p.dark = relativeLuminance(p.ink) > relativeLuminance(p.ground);
    return p;
}

wxColour mirrored(const ThemePair& p, unsigned char r, unsigned char g, unsigned char b) {
    const uint8_t in[3] = {r, g, b};
    uint8_t out[3];
    mirrorContrast(in, p.ground, p.ink, out);
    return wxColour(out[0], out[1], out[2]);
}
}  // namespace

bool IsDarkTheme() { return themePair().dark; }

wxColour ThemeColour(const wxColour& colour) {
    const ThemePair p = themePair();
    // Invalid colours and every colour on a light theme come back unchanged; a mirrored one keeps
    // its original alpha.
    if (!p.dark || !colour.IsOk()) return colour;
    wxColour out = mirrored(p, colour.Red(), colour.Green(), colour.Blue());
    return wxColour(out.Red(), out.Green(), out.Blue(), colour.Alpha());
}

wxImage ThemeImage(const wxImage& image, const wxColour* mask) {
    const ThemePair p = themePair();
    if (!p.dark || !image.IsOk()) return image;
    // The copy leaves the caller's image untouched; GetData walks three bytes per pixel, RGB, and
    // the alpha channel is never changed.
    wxImage out = image.Copy();
    unsigned char* px = out.GetData();
    const long count = long(out.GetWidth()) * out.GetHeight();
    // A picture has few colours: each is mirrored once.
    std::map<unsigned long, wxColour> done;
    auto isMask = [&](const unsigned char* c) {
        return (mask && c[0] == mask->Red() && c[1] == mask->Green() && c[2] == mask->Blue()) ||
               (out.HasMask() && c[0] == out.GetMaskRed() && c[1] == out.GetMaskGreen() && c[2] == out.GetMaskBlue());
    };
    for (long i = 0; i < count; ++i, px += 3) {
        if (isMask(px)) continue;
        // Red, green and blue packed into 24 bits, so each distinct colour is a single map key.
        const unsigned long key = (unsigned long)px[0] << 16 | px[1] << 8 | px[2];
        auto it = done.find(key);
        if (it == done.end()) it = done.emplace(key, mirrored(p, px[0], px[1], px[2])).first;
        px[0] = it->second.Red(), px[1] = it->second.Green(), px[2] = it->second.Blue();
        if (isMask(px)) px[2] ^= 1;  // a colour never turns into the mask
    }
    return out;
}
