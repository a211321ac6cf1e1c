/*
 * An OpenGL canvas with a context of its own, made on its first use while the canvas is shown.
 * Each resize and paint makes that context current, sizes or renders through SizeGL and RenderGL,
 * then makes the current view's host context current again, so the view's drawing never lands
 * here. EnableMouseDrags adds drags that are reported step by step to DragStep and ended through
 * DragEnded.
 */
#include "ui/properties/controls/CGLPreviewCanvas.h"

#include "editor/CKelvanoAppState.h"
#include "editor/CKelvanoView.h"
#include "ui/properties/controls/DragPoint.h"

#include <wx/dcclient.h>

#include <algorithm>

namespace {

wxGLAttributes previewAttributes() {
    wxGLAttributes a;
    a.PlatformDefaults().RGBA().MinRGBA(8, 8, 8, 0).Depth(24).DoubleBuffer().EndList();
    return a;
}

}  // namespace

CGLPreviewCanvas::CGLPreviewCanvas(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : wxGLCanvas(parent, previewAttributes(), id, pos, size, wxFULL_REPAINT_ON_RESIZE) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CGLPreviewCanvas::OnPaint, this);
    Bind(wxEVT_SIZE, &CGLPreviewCanvas::OnSize, this);
}

CGLPreviewCanvas::~CGLPreviewCanvas() {
    m_pContext.reset();
    // The canvas's context is freed first, then the view's context is made current again for the
    // GL calls that follow.
    RestoreViewContext();
}

bool CGLPreviewCanvas::MakeCurrentHere() {
    if (!IsShownOnScreen()) return false;
    if (!m_pContext) {
        m_pContext = std::make_unique<wxGLContext>(this);
        // A context that fails is dropped, so the next call tries again; a window not on screen
        // gets none.
        if (!m_pContext->IsOK()) {
            m_pContext.reset();
            return false;
        }
    }
    return SetCurrent(*m_pContext);
}

void CGLPreviewCanvas::RestoreViewContext() {
    CKelvanoView* view = CurrentView();
    if (view && view->GetHost()) view->GetHost()->MakeCurrent();
}

void CGLPreviewCanvas::OnSize(wxSizeEvent& event) {
    event.Skip();
    const wxSize client = DeviceClientSize();
    if (!MakeCurrentHere()) {
        // A size that was not applied is retried by the next paint.
        m_bSized = false;
        return;
    }
    m_bSized = SizeGL(client.x, client.y);
    RestoreViewContext();
}

void CGLPreviewCanvas::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    if (!MakeCurrentHere()) return;
    const wxSize client = DeviceClientSize();
    // The first paint after the window was realized sizes it too.
    if (!m_bSized) m_bSized = SizeGL(client.x, client.y);
    if (m_bSized) {
        RenderGL();
        SwapBuffers();
    }
    RestoreViewContext();
}

void CGLPreviewCanvas::EnableMouseDrags() {
    Bind(wxEVT_LEFT_DOWN, &CGLPreviewCanvas::OnDragMouse, this);
    Bind(wxEVT_LEFT_UP, &CGLPreviewCanvas::OnDragMouse, this);
    Bind(wxEVT_MOTION, &CGLPreviewCanvas::OnDragMouse, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) { EndDrag(); });
}

void CGLPreviewCanvas::OnDragMouse(wxMouseEvent& event) {
    // Capture and clamping stand for confining the cursor.
    const wxSize client = DeviceClientSize();
    const wxPoint at = ToPhys(DragEventPoint(event));
    // With a 200 by 100 client area, (250, -3) is taken as (199, 0).
    const wxPoint p(std::clamp(at.x, 0, std::max(0, client.x - 1)), std::clamp(at.y, 0, std::max(0, client.y - 1)));
    if (event.LeftDown()) {
        m_ptLast = p;
        m_bDragging = true;
        if (!HasCapture()) CaptureMouse();
    } else if ((event.Dragging() || event.LeftUp()) && m_bDragging) {
        // The release point is the drag's last step.
        if (p != m_ptLast && DragStep(m_ptLast.x, m_ptLast.y, p.x, p.y)) {
            Redraw();
            m_ptLast = p;
        }
        if (event.LeftUp()) {
            if (HasCapture()) ReleaseMouse();
            EndDrag();
        }
    }
}

void CGLPreviewCanvas::EndDrag() {
    // DragEnded runs once per drag, whether the release or a lost capture ends it.
    if (!m_bDragging) return;
    m_bDragging = false;
    DragEnded();
}
