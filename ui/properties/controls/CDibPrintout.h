// One printed page of the view's picture: the captured frame placed on the
// paper by the view's print target, its shape kept.
#pragma once

#include "editor/CDib.h"

#include <wx/image.h>
#include <wx/print.h>

class CDibPrintout : public wxPrintout {
public:
    explicit CDibPrintout(const CDib& picture, const wxString& title = "Kelvano");

    bool OnPrintPage(int page) override;
    bool HasPage(int page) override { return page == 1; }
    void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override;

    // The picture as an RGB image (null image without a picture).
    static wxImage ToImage(const CDib& picture);

private:
    // The paper in device pixels: where it lies, not where wxGTK says.
    wxRect Paper(wxDC& dc, const wxRect& page) const;

    wxImage m_image;
};
