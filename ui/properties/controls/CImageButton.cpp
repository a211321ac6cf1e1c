/*
 * A push button drawn by hand: a picture, with an optional caption beside it, on the native button
 * face. The press handler sets m_bPressed and captures the mouse so the release arrives even
 * outside the window. A wxEVT_BUTTON goes out only when a press ends inside the client, or at once
 * on Space or Enter. SetImage stores the source picture and its mask colour, and Rebuild derives
 * the enabled and greyed bitmaps from them, again on every system colour change. PaintFace places
 * picture and caption either by its own layout or at fixed points.
 */
#include "ui/properties/controls/CImageButton.h"

#include "ui/properties/controls/ThemeArt.h"

#include <wx/dcclient.h>
#include <wx/renderer.h>
#include <wx/settings.h>

#include <algorithm>

CImageButton::CImageButton(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
                           const wxSize& size)
    : wxControl(parent, id, pos, size, wxBORDER_NONE | wxWANTS_CHARS) {
    SetLabel(label);
    // PaintFace clears the whole client itself, so no separate background erase is wanted.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CImageButton::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent&) {
        // A disabled button takes no press, so m_bPressed stays false and the release that follows
        // sends no click.
        if (!IsEnabled()) return;
        SetFocus();
        if (!HasCapture()) CaptureMouse();
        OnButtonDown();
    });
    Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& e) {
        if (HasCapture()) ReleaseMouse();
        // Thanks to the capture this comes even when the pointer left the button; outside the
        // client it only unpresses.
        OnButtonUp(GetClientRect().Contains(e.GetPosition()));
    });
    Bind(wxEVT_LEFT_DCLICK, [this](wxMouseEvent&) {
        if (IsEnabled()) OnDoubleClick();
    });
    // A lost capture ends the press without a click.
    Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) { OnButtonUp(false); });
    Bind(wxEVT_SYS_COLOUR_CHANGED, [this](wxSysColourChangedEvent& e) {
        Rebuild();
        e.Skip();
    });
    Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& e) {
        // Other keys are skipped so the parent still sees them; Space and Enter click at once,
        // without the pressed look.
        if (e.GetKeyCode() != WXK_SPACE && e.GetKeyCode() != WXK_RETURN) return e.Skip();
        wxCommandEvent click(wxEVT_BUTTON, GetId());
        click.SetEventObject(this);
        ProcessWindowEvent(click);
    });
    Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& e) { Refresh(), e.Skip(); });
    Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) { Refresh(), e.Skip(); });
}

// Every pixel of exactly the mask colour becomes to, on a copy, so the stored source picture keeps
// its mask colour for the next Rebuild.
wxImage CImageButton::MapMaskColour(const wxImage& image, const wxColour& mask, const wxColour& to) {
    wxImage mapped = image.Copy();
    mapped.Replace(mask.Red(), mask.Green(), mask.Blue(), to.Red(), to.Green(), to.Blue());
    return mapped;
}

bool CImageButton::SetImage(const wxImage& image, int width, int height, const wxColour& mask) {
    // A size mismatch keeps the old picture: a 16x15 image passed as 16 by 16 returns false.
    if (!image.IsOk() || image.GetWidth() != width || image.GetHeight() != height) return false;
    m_image = image;
    m_mask = mask;
    Rebuild();
    InvalidateBestSize();
    Refresh();
    return m_bmpFace.IsOk() && m_bmpDisabled.IsOk();
}

void CImageButton::Rebuild() {
    if (!m_image.IsOk()) return;
    m_bmpFace =
        wxBitmap(MapMaskColour(ThemeImage(m_image, &m_mask), m_mask, wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
    // The greyed picture on white, mirrored whole: white becomes the face on a dark theme.
    m_bmpDisabled = wxBitmap(ThemeImage(MapMaskColour(m_image, m_mask, *wxWHITE).ConvertToDisabled()));
}

wxSize CImageButton::DoGetBestSize() const {
    // Picture, plus gap and caption width when labelled, height the taller of both, plus the
    // margin on each side: a 16x16 picture, a 40x13 caption, gap 4 and margin 3 give 66x22.
    wxSize size(m_image.IsOk() ? m_image.GetWidth() : 0, m_image.IsOk() ? m_image.GetHeight() : 0);
    if (!GetLabel().empty()) {
        // Mnemonic ampersands are stripped so they do not count in the width.
        const wxSize text = GetTextExtent(wxStripMenuCodes(GetLabel()));
        size.x += m_nGap + text.x;
        size.y = std::max(size.y, text.y);
    }
    return size + wxSize(2 * m_nMargin, 2 * m_nMargin);
}

void CImageButton::OnButtonDown() {
    m_bPressed = true;
    Refresh();
}

void CImageButton::OnButtonUp(bool inside) {
    const bool wasPressed = m_bPressed;
    m_bPressed = false;
    Refresh();
    if (wasPressed && inside) {
        wxCommandEvent click(wxEVT_BUTTON, GetId());
        click.SetEventObject(this);
        ProcessWindowEvent(click);
    }
}

void CImageButton::OnDoubleClick() {
    // The second press of a double-click shows pressed like the first.
    m_bPressed = true;
    Refresh();
}

void CImageButton::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    PaintFace(dc);
}

void CImageButton::PaintFace(wxDC& dc) {
    wxRect r = GetClientRect();
    dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
    dc.Clear();
    // The default button gets an extra one-pixel dark frame, and the native face is drawn one
    // pixel inside it.
    if (m_bDefaultLook) {
        dc.SetPen(wxPen(ThemeColour(*wxBLACK)));
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.DrawRectangle(r);
        r.Deflate(1);
    }
    wxRendererNative::Get().DrawPushButton(this, dc, r, m_bPressed ? int(wxCONTROL_PRESSED) : 0);
    // A pressed face shifts picture and caption one pixel right and down.
    const int offset = m_bPressed ? 1 : 0;
    if (m_bCornerMarker) {
        dc.SetPen(wxPen(ThemeColour(m_markerColour)));
        // Row i runs from x+1 to x+9-i without its end point, so the 8 rows hold 8 down to 1
        // pixels: a triangle in the top-left corner.
        for (int i = 0; i < 8; ++i) dc.DrawLine(r.x + 1, r.y + 1 + i, r.x + 1 + 8 - i, r.y + 1 + i);
    }
    const wxBitmap& bitmap = IsEnabled() ? m_bmpFace : m_bmpDisabled;
    wxString caption = GetLabel();
    const int iw = bitmap.IsOk() ? bitmap.GetWidth() : 0, ih = bitmap.IsOk() ? bitmap.GetHeight() : 0;
    // A caption is drawn whole or not at all: one that does not fit beside
    // the picture is left out and the picture centred.
    if (m_bAutoLayout && !caption.empty()) {
        dc.SetFont(GetFont());
        // With width 60, margin 3, picture 16 and gap 4 the room is 34, so a 40-pixel caption is
        // dropped.
        const int room = r.width - (m_nMargin + iw + m_nGap) - m_nMargin;
        if (dc.GetTextExtent(wxStripMenuCodes(caption)).x > room) caption.clear();
    }
    wxPoint image;
    if (m_bAutoLayout) {
        image.x = caption.empty() ? r.x + (r.width - iw) / 2 : r.x + m_nMargin;
        image.y = r.y + (r.height - ih) / 2;
    } else {
        // A negative coordinate centres the picture on that axis.
        image.x = m_ptImage.x < 0 ? r.x + (r.width - iw) / 2 : m_ptImage.x;
        image.y = m_ptImage.y < 0 ? r.y + (r.height - ih) / 2 : m_ptImage.y;
    }
    if (bitmap.IsOk()) dc.DrawBitmap(bitmap, image + wxPoint(offset, offset), false);
    if (!caption.empty()) {
        dc.SetFont(GetFont());
        dc.SetTextForeground(wxSystemSettings::GetColour(IsEnabled() ? wxSYS_COLOUR_BTNTEXT : wxSYS_COLOUR_GRAYTEXT));
        const wxSize text = dc.GetTextExtent(wxStripMenuCodes(caption));
        wxPoint at;
        if (m_bAutoLayout) {
            const int left = m_nMargin + iw + m_nGap;
            // The caption is centred in the space right of the picture; the max keeps a too wide
            // one from starting left of it.
            at.x = r.x + left + std::max(0, (r.width - left - text.x) / 2);
            at.y = r.y + (r.height - text.y) / 2;
        } else {
            at = m_ptText;
        }
        dc.DrawLabel(caption, wxRect(at + wxPoint(offset, offset), text));
    }
    if (HasFocus() && IsEnabled()) {
        const int side = std::min(r.width, r.height);
        // The inset is 3, or a quarter of the shorter side below 16: a side of 8 gives 2.
        const int inset = side < 16 ? side / 4 : 3;
        wxRendererNative::Get().DrawFocusRect(this, dc, r.Deflate(inset));
    }
}
