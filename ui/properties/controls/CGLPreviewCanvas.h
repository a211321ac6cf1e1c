// The base of the small GL controls (material grid, material preview, camera
// preview): a window with a GL context of its own (RGBA, depth 24, no
// accumulation), made current only while the window is realized and only for
// its own size and paint; the view's context is current again afterwards.
// GL sizes and drag points are in the window's device pixels (two to a window
// pixel on a screen drawn at double scale), so the picture fills the window
// and a drag reads the pointer in the pixels it is drawn in.
#pragma once

#include <wx/glcanvas.h>

#include <memory>

class CGLPreviewCanvas : public wxGLCanvas {
public:
    CGLPreviewCanvas(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size);
    ~CGLPreviewCanvas() override;
    // InvalidateRect without erase.
    void Redraw() { Refresh(false); }

protected:
    // With the context current: the projection for the client size in device
    // pixels (false while a side is 0), and the picture.
    virtual bool SizeGL(int width, int height) = 0;
    virtual void RenderGL() = 0;
    // The client size in device pixels.
    wxSize DeviceClientSize() const { return ToPhys(GetClientSize()); }
    // Left-button drags inside the client (the mouse captured, points in
    // device pixels kept inside): each move from the last point, the release
    // the last move; true takes the new point as the last one and redraws.
    // DragEnded follows the release or a lost capture.
    void EnableMouseDrags();
    virtual bool DragStep(int /*x0*/, int /*y0*/, int /*x*/, int /*y*/) { return false; }
    virtual void DragEnded() {}

private:
    void OnDragMouse(wxMouseEvent& event);
    void EndDrag();
    bool m_bDragging = false;
    wxPoint m_ptLast;
    bool MakeCurrentHere();
    void RestoreViewContext();
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    std::unique_ptr<wxGLContext> m_pContext;
    bool m_bSized = false;
};
