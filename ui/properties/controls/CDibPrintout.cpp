#include "ui/properties/controls/CDibPrintout.h"

#include "editor/CKelvanoView.h"

#include <wx/bitmap.h>
#include <wx/dc.h>

#include <cmath>

#ifdef __WXGTK__
#include <cairo.h>
#endif

CDibPrintout::CDibPrintout(const CDib& picture, const wxString& title) : wxPrintout(title), m_image(ToImage(picture)) {}

wxImage CDibPrintout::ToImage(const CDib& picture) {
    const int w = picture.GetWidth(), h = picture.GetHeight();
    if (!picture.Valid() || w <= 0 || h <= 0) return wxImage();
    wxImage image(w, h, false);
    unsigned char* rgb = image.GetData();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x, rgb += 3) {
            const uint32_t c = picture.PixelAt(x, y);
            rgb[0] = (c >> 16) & 0xFF;
            rgb[1] = (c >> 8) & 0xFF;
            rgb[2] = c & 0xFF;
        }
    return image;
}

void CDibPrintout::GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) {
    *minPage = *maxPage = *pageFrom = *pageTo = 1;
}

wxRect CDibPrintout::Paper(wxDC& dc, const wxRect& page) const {
#ifdef __WXGTK__
    // wxGTK moves the device's origin onto the paper's corner by undoing the
    // margins GTK moved it by; on a landscape page it undoes other margins
    // than GTK applied, and the origin lands beside the corner (22.3 pt in on
    // A4), the page's far side as much past the paper's edge. Where the paper
    // lies is read from the page's transformation itself, and the picture is
    // placed on the whole paper from there, as on a portrait page.
    auto* cr = IsPreview() ? nullptr : static_cast<cairo_t*>(dc.GetHandle());
    if (!cr) return page;
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    // Only a plain scale and shift, as pages are set up for PDF, is read so.
    if (m.xy != 0 || m.yx != 0 || m.xx <= 0 || m.yy <= 0) return page;
    wxRect paper = GetPaperRectPixels();
    paper.Offset(static_cast<int>(std::lround(-m.x0 / m.xx)), static_cast<int>(std::lround(-m.y0 / m.yy)));
    return paper.IsEmpty() ? page : paper;
#else
    (void)dc;
    return page;
#endif
}

bool CDibPrintout::OnPrintPage(int page) {
    wxDC* dc = GetDC();
    if (page != 1 || !dc || !m_image.IsOk()) return false;
    int pageWidth = 0, pageHeight = 0, ppiX = 0, ppiY = 0;
    GetPageSizePixels(&pageWidth, &pageHeight);
    GetPPIPrinter(&ppiX, &ppiY);
    if (pageWidth <= 0 || pageHeight <= 0) dc->GetSize(&pageWidth, &pageHeight);
    if (ppiX <= 0 || ppiY <= 0) ppiX = ppiY = 72;
    const wxRect area = Paper(*dc, wxRect(0, 0, pageWidth, pageHeight));
    const CRectI target =
        CKelvanoView::PrintTarget(m_image.GetWidth(), m_image.GetHeight(), area.width, area.height, ppiX, ppiY);
    if (target.Width() <= 0 || target.Height() <= 0) return false;
    // Drawn in device pixels: the page's own scale stays untouched.
    dc->SetUserScale(1.0, 1.0);
    dc->SetDeviceOrigin(0, 0);
    dc->DrawBitmap(wxBitmap(m_image.Scale(target.Width(), target.Height(), wxIMAGE_QUALITY_BILINEAR)),
                   area.x + target.left, area.y + target.top);
    return true;
}
