/*
 * A mouse-only picture of a colour palette. A press captures the mouse, shows a ring cursor and
 * hides the marker. The press, each motion while dragging, and the release each send the parent
 * WM_PALETTE_PICK with the colour paletteColorAt gives for the point clamped into the client area,
 * and the release moves the marker there. SetMarkerFromColor places the marker from a colour
 * instead, with no message. The built-in palette is stretched to the client area; a bitmap set by
 * SetBitmap is drawn at its own size.
 */
#include "ui/properties/controls/CColorPaletteCtrl.h"

#include "ui/properties/controls/CPrivateMessageEvent.h"
#include "ui/properties/controls/DragPoint.h"
#include "ui/properties/rules/ColorMath.h"

#include <wx/dcbuffer.h>
#include <wx/image.h>
#include <wx/mstream.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// A PNG picture compiled into the program, found by its name.
struct CompiledBitmap {
    const char* name;
    std::vector<unsigned char> bytes;
};
const CompiledBitmap kBitmaps[] = {
#include "kelvano_bitmaps.inc"
};

}  // namespace

wxImage LoadPaletteImage(const char* name) {
    for (const CompiledBitmap& b : kBitmaps) {
        if (std::strcmp(b.name, name) != 0) continue;
        // The PNG handler is registered on first need; a name not in the table gives an invalid
        // image, and the control then paints only white.
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
        wxMemoryInputStream in(b.bytes.data(), b.bytes.size());
        wxImage image;
        image.LoadFile(in, wxBITMAP_TYPE_PNG);
        return image;
    }
    return wxImage();
}

wxCursor PaletteDragCursor() {
    wxImage ring(16, 16);
    ring.InitAlpha();
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // The squared distance from the centre pixel (7,7) picks the rings: 9 up to 20 is
            // white, 20 to 42 black, and all else transparent. So (10,7), at 9, is white, (12,7),
            // at 25, is black, and the centre is clear.
            const int d2 = (x - 7) * (x - 7) + (y - 7) * (y - 7);
            const bool outer = d2 >= 20 && d2 <= 42, inner = d2 >= 9 && d2 < 20;
            ring.SetRGB(x, y, inner ? 255 : 0, inner ? 255 : 0, inner ? 255 : 0);
            ring.SetAlpha(x, y, outer || inner ? 255 : 0);
        }
    ring.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_X, 7);
    ring.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_Y, 7);
    return wxCursor(ring);
}

CColorPaletteCtrl::CColorPaletteCtrl(wxWindow* parent, const wxRect& rect)
    : wxWindow(parent, wxID_ANY, rect.GetPosition(), rect.GetSize(), wxFULL_REPAINT_ON_RESIZE),
      m_ptMarker(rect.width / 2, rect.height - 3) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    // The edits take the keyboard, the pictures only the mouse.
    SetCanFocus(false);
    m_bitmap = wxBitmap(LoadPaletteImage("palette"));
    Bind(wxEVT_PAINT, &CColorPaletteCtrl::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& e) { MouseDown(e.GetPosition()); });
    Bind(wxEVT_MOTION, [this](wxMouseEvent& e) { MouseMove(DragEventPoint(e)); });
    Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& e) { MouseUp(e.GetPosition()); });
    Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) {
        // Losing capture ends the drag without a last pick; the marker stays where it was and is
        // drawn again.
        m_bDragging = false;
        SetCursor(wxNullCursor);
        Refresh(false);
    });
}

void CColorPaletteCtrl::SetBitmap(int width, int height, const char* name) {
    const wxImage image = LoadPaletteImage(name);
    // A picture of a size other than the one asked for keeps the old bitmap, yet that bitmap is
    // then also drawn unscaled.
    if (image.IsOk() && image.GetWidth() == width && image.GetHeight() == height) m_bitmap = wxBitmap(image);
    m_bDefault = false;
    Refresh(false);
}

void CColorPaletteCtrl::SetMarkerFromColor(float r, float g, float b, bool redraw) {
    const float c[3] = {r, g, b};
    const wxSize client = GetClientSize();
    paletteMarkerFromColor(c, client.x, client.y, m_ptMarker.x, m_ptMarker.y);
    if (redraw) Refresh(false);
}

void CColorPaletteCtrl::ColorAt(const wxPoint& p, float out[3]) const {
    const wxSize client = GetClientSize();
    paletteColorAt(float(p.x), float(p.y), client.x, client.y, out);
}

wxPoint CColorPaletteCtrl::Clamp(const wxPoint& p) const {
    // Capture and clamping stand for confining the cursor to the picture.
    const wxSize client = GetClientSize();
    // With a 100 by 50 client area, (-5, 70) becomes (0, 49); an empty area gives (0, 0).
    return {std::clamp(p.x, 0, std::max(0, client.x - 1)), std::clamp(p.y, 0, std::max(0, client.y - 1))};
}

void CColorPaletteCtrl::Pick(const wxPoint& p) {
    float c[3];
    ColorAt(Clamp(p), c);
    SendPrivateMessage(GetParent(), WM_PALETTE_PICK, 0, reinterpret_cast<long>(c));
}

void CColorPaletteCtrl::MouseDown(const wxPoint& p) {
    m_bDragging = true;
    if (!m_dragCursor.IsOk()) m_dragCursor = PaletteDragCursor();
    SetCursor(m_dragCursor);
    if (!HasCapture()) CaptureMouse();
    Pick(p);
    Refresh(false);
}

void CColorPaletteCtrl::MouseMove(const wxPoint& p) {
    if (m_bDragging) Pick(p);
}

void CColorPaletteCtrl::MouseUp(const wxPoint& p) {
    if (!m_bDragging) return;
    // The colour under the marker: the motions before the release may not
    // all have come.
    Pick(p);
    m_ptMarker = Clamp(p);
    m_bDragging = false;
    if (HasCapture()) ReleaseMouse();
    SetCursor(wxNullCursor);
    Refresh(false);
}

void CColorPaletteCtrl::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    const wxSize client = GetClientSize();
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    if (m_bitmap.IsOk()) {
        if (m_bDefault && client.x > 0 && client.y > 0)
            dc.DrawBitmap(wxBitmap(m_bitmap.ConvertToImage().Scale(client.x, client.y)), 0, 0);
        else
            dc.DrawBitmap(m_bitmap, 0, 0);
    }
    // The marker is hidden while dragging and reappears only at its final place after the release.
    if (!m_bDragging) {
        dc.SetPen(*wxBLACK_PEN);
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.DrawRectangle(m_ptMarker.x - 3, m_ptMarker.y - 3, 7, 7);
    }
}
