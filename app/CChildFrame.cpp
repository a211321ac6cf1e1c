/*
 * Shows the scene in a scrolled pane: the GL canvas sits at the scene size in the top-left corner,
 * and the virtual area adds a kGrip-pixel band to its right and below it. A press in that band
 * starts a drag of the right edge, the bottom edge or both. Each motion turns the pointer's
 * scrolled position into a new size through ResizeByUser, which applies the document's aspect when
 * asked, passes through HoldSceneSize and then resizes the canvas and the virtual area. While the
 * current view is busy, no drag starts and no resize applies.
 */
#include "app/CChildFrame.h"

#include "app/CKelvanoApp.h"
#include "app/CKelvanoCanvas.h"
#include "editor/CKelvanoDoc.h"
#include "editor/CKelvanoView.h"
#include "app/CMainFrame.h"
#include "editor/FramePlacement.h"
#include "ui/properties/controls/DragPoint.h"

#include <wx/dcclient.h>
#include <wx/settings.h>

#include <algorithm>

namespace {
// Width of the draggable band right of and below the scene.
constexpr int kGrip = 6;
// Smallest width or height a user drag can give the scene; pointer positions nearer the origin are
// raised to it.
constexpr int kMinSide = 16;
}  // namespace

CChildFrame::CChildFrame(CMainFrame* frame) : m_pFrame(frame) {}

bool CChildFrame::CreateChild() {
    CKelvanoDoc* doc = theApp.m_pCurrentDoc;
    if (!doc) return false;
    if (!Create(m_pFrame, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxHSCROLL | wxVSCROLL | wxFULL_REPAINT_ON_RESIZE))
        return false;
    // The grey of an empty document area, whatever the theme paints windows with.
    SetBackgroundColour(wxColour(128, 128, 128));
    SetScrollRate(10, 10);
    m_strTitle = theApp.m_bEmbedded ? "temp.apn" : "Untitled";

    bool accum = false;
    const wxGLAttributes attributes = CKelvanoCanvas::ChooseAttributes(&accum);
    m_pCanvas = new CKelvanoCanvas(this, m_pFrame, attributes, wxSize(doc->m_nSceneWidth, doc->m_nSceneHeight));
    // The virtual area is kGrip larger both ways so the grip band can be scrolled into view; for
    // example, a 640x480 scene gives 646x486.
    SetVirtualSize(doc->m_nSceneWidth + kGrip, doc->m_nSceneHeight + kGrip);

    Bind(wxEVT_LEFT_DOWN, &CChildFrame::OnMouse, this);
    Bind(wxEVT_LEFT_UP, &CChildFrame::OnMouse, this);
    Bind(wxEVT_MOTION, &CChildFrame::OnMouse, this);
    // Losing the capture to another window ends the drag even though no button-up arrives.
    Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) { m_nDragEdge = None; });
    Bind(wxEVT_PAINT, &CChildFrame::OnPaint, this);
    return true;
}

CKelvanoView* CChildFrame::GetView() const { return m_pCanvas ? m_pCanvas->GetView() : nullptr; }

void CChildFrame::ReleaseView() {
    if (m_pCanvas) m_pCanvas->ReleaseView();
}

void CChildFrame::RedrawView() {
    if (m_pCanvas) m_pCanvas->Refresh(false);
}

void CChildFrame::SetTitleText(const std::string& title) {
    m_strTitle = title;
    if (m_pFrame) m_pFrame->SetChildTitle(title);
}

wxSize CChildFrame::GetSceneSize() const { return m_pCanvas ? m_pCanvas->GetClientSize() : wxSize(); }

void CChildFrame::SetSceneSize(int width, int height) {
    if (!m_pCanvas || width < 1 || height < 1) return;
    // The canvas stays at the logical origin, so its window position is the origin's scrolled
    // position, which is negative once the pane is scrolled.
    m_pCanvas->SetSize(CalcScrolledPosition(wxPoint(0, 0)).x, CalcScrolledPosition(wxPoint(0, 0)).y, width, height);
    SetVirtualSize(width + kGrip, height + kGrip);
    Refresh();
}

bool CChildFrame::SizeLocked() const {
    // A recording reads every frame at the size it started with.
    const CKelvanoView* view = theApp.m_pCurrentView;
    return view && view->m_bBusy;
}

void CChildFrame::ResizeByUser(int cx, int cy) {
    if (SizeLocked()) return;
    cx = std::max(cx, kMinSide);
    cy = std::max(cy, kMinSide);
    CKelvanoDoc* doc = theApp.m_pCurrentDoc;
    int w = cx, h = cy;
    double aspect = 0.0;
    if (doc && doc->m_bKeepAspect) {
        // During a drag, the aspect taken at the press is used, so whole-pixel rounding of each
        // step cannot drift it; outside a drag, the document's aspect is used.
        aspect = m_nDragEdge != None && m_dDragAspect > 0.0 ? m_dDragAspect : doc->m_dAspect;
        int kw = 0, kh = 0;
        // When KeepAspectSize returns false, the size from the pointer stands unchanged.
        if (KeepAspectSize(cx, cy, GetSceneSize().x, aspect, kw, kh)) {
            w = kw;
            h = kh;
        }
    }
    HoldSceneSize(w, h, kMinSide, aspect);
    SetSceneSize(w, h);
}

// Returns a bit set of Right and Bottom. For a 640x480 scene, the point (642,100) gives Right,
// (642,483) gives Right|Bottom because the corner square belongs to both bands, and (700,100)
// gives None.
int CChildFrame::EdgeAt(const wxPoint& point) const {
    const wxPoint p = CalcUnscrolledPosition(point);
    const wxSize s = GetSceneSize();
    int edge = None;
    if (p.x >= s.x && p.x < s.x + kGrip && p.y < s.y + kGrip) edge |= Right;
    if (p.y >= s.y && p.y < s.y + kGrip && p.x < s.x + kGrip) edge |= Bottom;
    return edge;
}

void CChildFrame::OnMouse(wxMouseEvent& event) {
    const wxPoint at = DragEventPoint(event);
    // Edges are hit-tested on the window point, because EdgeAt unscrolls the point itself; the new
    // size uses p, the position in the scrolled area, because the canvas starts at that area's
    // origin.
    const wxPoint p = CalcUnscrolledPosition(at);
    if (event.LeftDown()) {
        m_nDragEdge = SizeLocked() ? static_cast<int>(None) : EdgeAt(at);
        m_bEdgeMoved = false;
        const CKelvanoDoc* doc = theApp.m_pCurrentDoc;
        m_dDragAspect = doc && doc->m_bKeepAspect ? doc->m_dAspect : 0.0;
        if (m_nDragEdge != None && !HasCapture()) CaptureMouse();
    } else if (m_nDragEdge != None && (event.Dragging() || (event.LeftUp() && m_bEdgeMoved))) {
        // The release point is the drag's last step (a click on the edge
        // moves nothing).
        m_bEdgeMoved = true;
        const wxSize s = GetSceneSize();
        // Only the dragged edges follow the pointer; the other side keeps the current scene size.
        ResizeByUser(m_nDragEdge & Right ? p.x : s.x, m_nDragEdge & Bottom ? p.y : s.y);
    }
    // Any button-up ends the drag, including a plain click on an edge that moved nothing.
    if (event.LeftUp()) {
        m_nDragEdge = None;
        if (HasCapture()) ReleaseMouse();
    }
    // The cursor shows the dragged edge during a drag, otherwise the edge under the pointer;
    // nothing shows while the size is locked, and wxNullCursor gives back the default cursor.
    const int edge = m_nDragEdge != None ? m_nDragEdge : SizeLocked() ? static_cast<int>(None) : EdgeAt(at);
    SetCursor(edge == (Right | Bottom) ? wxCursor(wxCURSOR_SIZENWSE)
              : edge == Right         ? wxCursor(wxCURSOR_SIZEWE)
              : edge == Bottom        ? wxCursor(wxCURSOR_SIZENS)
                                      : wxNullCursor);
    event.Skip();
}

void CChildFrame::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    DoPrepareDC(dc);
    // A thin frame round the scene marks the edges that can be dragged.
    const wxSize s = GetSceneSize();
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW)));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    // Drawn from -1 with two extra pixels each way so the line falls just outside the canvas on
    // all four sides.
    dc.DrawRectangle(-1, -1, s.x + 2, s.y + 2);
}
