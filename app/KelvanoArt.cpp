/*
 * Looks up SVG sources compiled into a name-keyed table and turns them into wx pictures. Every
 * other function here starts from KelvanoArt, so an unknown name gives an empty bundle that each
 * caller handles in its own way: the tool-bar art returns an empty bundle, the icon bundle skips
 * that size, the splash has no logo, and the cursor falls back to a cross.
 */
#include "app/KelvanoArt.h"

#include "editor/AboutLinks.h"
#include "ui/properties/controls/ThemeArt.h"

#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/image.h>

#include <cstring>

namespace {
struct ArtSource {
    const char* name;
    const char* svg;
};
const ArtSource kArt[] = {
#include "kelvano_art.inc"
};

// A linear search with strcmp: the first entry whose name matches wins, and nullptr means the name
// is not in the table.
const char* findSvg(const char* name) {
    for (const ArtSource& a : kArt)
        if (std::strcmp(a.name, name) == 0) return a.svg;
    return nullptr;
}
}  // namespace

wxBitmapBundle KelvanoArt(const char* name, int size) {
    const char* svg = findSvg(name);
    if (!svg) return wxBitmapBundle();
    return wxBitmapBundle::FromSVG(svg, wxSize(size, size));
}

wxBitmapBundle KelvanoToolArt(const char* name, bool greyed, int size) {
    const wxBitmapBundle art = KelvanoArt(name, size);
    // A missing picture, or a light theme, skips the theme drawing; there the greyed request gets
    // an empty bundle, so the toolkit greys the plain art itself.
    if (!art.IsOk() || !IsDarkTheme()) return greyed ? wxBitmapBundle() : art;
    // Greying lightens the picture: on a dark theme it is greyed before the mirror, so it dims.
    wxVector<wxBitmap> bitmaps;
    // Two bitmaps, at 1 and 2 times the size (24 gives 24 and 48 pixels); each is greyed before
    // ThemeImage so the greyed picture dims on a dark background.
    for (int scale : {1, 2}) {
        wxImage image = art.GetBitmap(wxSize(size, size) * scale).ConvertToImage();
        bitmaps.push_back(wxBitmap(ThemeImage(greyed ? image.ConvertToDisabled() : image)));
    }
    return wxBitmapBundle::FromBitmaps(bitmaps);
}

wxIconBundle KelvanoIcons() {
    wxIconBundle icons;
    // Sizes whose bitmap cannot be made are left out, so the bundle can hold fewer than four
    // icons, or none.
    for (int size : {16, 32, 48, 128}) {
        wxBitmap bmp = KelvanoArt("icons/kelvano", size).GetBitmap(wxSize(size, size));
        if (bmp.IsOk()) {
            wxIcon icon;
            icon.CopyFromBitmap(bmp);
            icons.AddIcon(icon);
        }
    }
    return icons;
}

wxBitmap KelvanoSplashBitmap() {
    const int w = 460, h = 280;
    wxBitmap bmp(w, h, 24);
    wxMemoryDC dc(bmp);
    dc.GradientFillLinear(wxRect(0, 0, w, h), wxColour(36, 89, 171), wxColour(12, 32, 72), wxSOUTH);
    wxBitmap logo = KelvanoArt("icons/kelvano", 112).GetBitmap(wxSize(112, 112));
    // The logo is centred vertically: (280 - 112) / 2 = 84, at 28 from the left, drawn with its
    // transparency.
    if (logo.IsOk()) dc.DrawBitmap(logo, 28, (h - 112) / 2, true);
    dc.SetTextForeground(*wxWHITE);
    wxFont title(wxFontInfo(34).Bold().Family(wxFONTFAMILY_SWISS));
    dc.SetFont(title);
    dc.DrawText(kv::kAppName, 160, 78);
    dc.SetFont(wxFontInfo(12).Family(wxFONTFAMILY_SWISS));
    dc.DrawText("3D business graphics and animation", 162, 136);
    dc.SetTextForeground(wxColour(190, 206, 232));
    dc.DrawText(kv::kVersionText, 162, 160);
    // Deselecting releases the bitmap from the memory DC before it is returned.
    dc.SelectObject(wxNullBitmap);
    return bmp;
}

wxCursor KelvanoRotateCursor() {
    wxBitmap bmp = KelvanoArt("toolbar/rotate", 24).GetBitmap(wxSize(24, 24));
    if (!bmp.IsOk()) return wxCursor(wxCURSOR_CROSS);
    wxImage image = bmp.ConvertToImage();
    // The hotspot is the centre of the 24-pixel picture, so the cursor rotates about the pointer
    // position.
    image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_X, 12);
    image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_Y, 12);
    return wxCursor(image);
}
