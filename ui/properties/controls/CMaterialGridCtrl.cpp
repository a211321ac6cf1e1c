/*
 * A GL grid of the current scene's material previews, 160 by 160 by default, that hands clicks and
 * double clicks to CMaterialChooserLogic and draws the page and selection that logic holds.
 */
#include "ui/properties/controls/CMaterialGridCtrl.h"

#include "editor/CKelvanoAppState.h"
#include "editor/CKelvanoView.h"
#include "ui/properties/rules/CMaterialChooserLogic.h"
#include "ui/properties/rules/PreviewRender.h"
#include "scene/pnScene.h"

CMaterialGridCtrl::CMaterialGridCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, CMaterialChooserLogic& logic)
    : CGLPreviewCanvas(parent, id, pos, wxSize(160, 160)), m_logic(logic) {
    Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& e) {
        // Client coordinates in window pixels, the units RenderGL draws the frames in.
        m_logic.Click(e.GetX(), e.GetY());
        m_ptLast = e.GetPosition();
        e.Skip();
    });
    Bind(wxEVT_LEFT_DCLICK, [this](wxMouseEvent& e) {
        m_logic.DoubleClick(e.GetX(), e.GetY());
        m_ptLast = e.GetPosition();
        e.Skip();
    });
}

bool CMaterialGridCtrl::SizeGL(int width, int height) { return SizeMaterialGrid(width, height); }

void CMaterialGridCtrl::RenderGL() {
    CKelvanoView* view = CurrentView();
    if (!view) return;
    const wxSize device = DeviceClientSize();
    SizeMaterialGrid(device.x, device.y);
    // Refreshed on every paint, and 0 when the view has no scene.
    m_logic.m_nCount = view->GetScene() ? view->GetScene()->getNumMaterials() : 0;
    RenderMaterialGrid(view->GetScene(), m_logic.m_nPage);
    // 16 cells to a page: selection 37 on page 2 is cell 5, while one on another page gives an
    // index outside 0 to 15.
    const int cell = m_logic.m_bHasSelection ? m_logic.m_nSelected - m_logic.m_nPage * 16 : -1;
    // The frames and the clicks keep the cells in window pixels.
    const wxSize client = GetClientSize();
    DrawMaterialGridFrames(client.x, client.y, cell, static_cast<float>(GetContentScaleFactor()));
}
