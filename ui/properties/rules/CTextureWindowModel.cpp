/*
 * Lets a texture window edit one object's texture through its view. Open binds the view and object
 * and listens to the view. Apply writes the path, texture mode and mapping inside one edit step,
 * and SetTool sets the view's drag flags. Typed terms go onto the object straight away but become
 * an undo step only in TakeTypedTerms, which Apply, SetTool, Reset and Close call first. Finish is
 * reached from Close, Cancel, the destructor and any view change other than a frame change. It
 * clears the drag flag, stops listening, and calls the closed callback once if the window was
 * open.
 */
#include "ui/properties/rules/CTextureWindowModel.h"

#include "editor/CEditScope.h"
#include "editor/CKelvanoView.h"
#include "scene/pnObject.h"
#include "scene/pnPanel.h"

namespace {
// Kinds of object; m_nKind chooses whether the object is handled as a panel and which page's
// texture check Close sets.
enum { kText = 1, kCounter = 2, kModel = 3, kPanel = 4 };

// Any tool other than move or scale maps to the rotate flag, kNoTool included, so callers rule out
// kNoTool first.
int& toolFlag(CKelvanoView& view, CTextureWindowModel::Tool tool) {
    return tool == CTextureWindowModel::kMove    ? view.m_bTexMoveDrag
           : tool == CTextureWindowModel::kScale ? view.m_bTexScaleDrag
                                                 : view.m_bTexRotateDrag;
}
}  // namespace

CTextureWindowModel::~CTextureWindowModel() {
    // A window torn down while open (the program's end) writes nothing.
    m_onClosed = nullptr;
    Finish();
}

void CTextureWindowModel::Open(CKelvanoView& view, pnObject& object) {
    m_pView = &view;
    m_pObject = &object;
    view.AddListener(this);
}

void CTextureWindowModel::Apply() {
    if (!m_pView || !m_pObject) return;
    TakeTypedTerms();
    // At least one frame is kept for texture mode 1, which stores the count as the object's index
    // number.
    if (m_nFrames < 1) m_nFrames = 1;
    pnObject& object = *m_pObject;
    auto* panel = m_nKind == kPanel ? dynamic_cast<pnPanel*>(m_pObject) : nullptr;
    // A panel kind whose object is not a pnPanel changes nothing.
    if (m_nKind == kPanel && !panel) return;
    auto texMode = [&] {
        if (m_nTexMode == 1) {
            object.setTexMode(1);
            object.setNumIndex(m_nFrames);
        } else {
            object.setTexMode(0);
        }
    };
    // One step, kept only when the object changed (a Close with nothing new
    // records none).
    CEditScope edit(*m_pView, m_pObject);
    if (panel && m_strPath.empty()) {
        // Without a file only the modes change.
        if (m_nTexMode == 2) {
            panel->setFaceFlags(m_faces);
            panel->setTexMode(2);
            panel->setMode(0);
        } else {
            texMode();
        }
        return;
    }
    object.setTexture(m_strPath.c_str());
    texMode();
    if (!panel) {
        object.setMode(m_nMapping);
    } else if (m_bWrapping) {
        panel->setEachFaceFlag(1, 1, 1, 1, 1, 1);
        panel->setMode(m_nMapping);
    } else {
        panel->setFaceFlags(m_faces);
        panel->setMode(0);
    }
}

void CTextureWindowModel::SetTool(Tool tool, bool on) {
    if (!m_pView || tool == kNoTool) return;
    TakeTypedTerms();
    if (!on) {
        // Switching a tool off clears only its own flag.
        toolFlag(*m_pView, tool) = 0;
        if (m_tool == tool) m_tool = kNoTool;
        return;
    }
    // Switching one on clears the other two, so this window leaves at most one drag flag set.
    for (Tool t : {kMove, kScale, kRotate}) toolFlag(*m_pView, t) = t == tool;
    m_tool = tool;
}

void CTextureWindowModel::TermsOf(Tool tool, float& u, float& v) const {
    u = v = 0.0f;
    if (!m_pObject) return;
    if (tool == kMove) m_pObject->getTexMove(&u, &v);
    else if (tool == kRotate) m_pObject->getTexRotate(&u, &v);
    else if (tool == kScale) m_pObject->getTexScale(&u, &v);
}

void CTextureWindowModel::PutTerms(float u, float v) {
    if (m_tool == kMove) m_pObject->setTexMove(u, v);
    else if (m_tool == kScale) m_pObject->setTexScale(u, v);
    else m_pObject->setTexRotate(u, v);
}

void CTextureWindowModel::TypeTerms(float u, float v) {
    if (!m_pView || !m_pObject || m_tool == kNoTool) return;
    // The first typed value saves the terms as they were, so that TakeTypedTerms can rebuild the
    // before-state.
    if (!m_bTyped) {
        TermsOf(m_tool, m_fFromU, m_fFromV);
        m_bTyped = true;
    }
    m_fTypedU = u;
    m_fTypedV = v;
    PutTerms(u, v);
    m_pView->Redraw();
}

void CTextureWindowModel::TakeTypedTerms() {
    if (!m_bTyped) return;
    m_bTyped = false;
    if (!m_pView || !m_pObject || m_tool == kNoTool) return;
    // A drag of the tool in the view since went on the object with a step of
    // its own: the typing was overtaken.
    float u = 0.0f, v = 0.0f;
    TermsOf(m_tool, u, v);
    if (u != m_fTypedU || v != m_fTypedV) return;
    // The step's before-state is the object as it was before the first key:
    // taken now, it would hold the typed terms already, and the step would
    // change nothing.
    PutTerms(m_fFromU, m_fFromV);
    CEditScope edit(*m_pView, m_pObject);
    PutTerms(m_fTypedU, m_fTypedV);
}

void CTextureWindowModel::Reset() {
    if (!m_pView || !m_pObject) return;
    TakeTypedTerms();
    CEditScope edit(*m_pView, m_pObject);
    m_pObject->resetTexPlanes();
}

bool CTextureWindowModel::ShowsTexture() const {
    if (!m_pObject || m_pObject->getTexture().empty()) return false;
    // A texture shows only with a non-empty path: for a panel when some face flag is set,
    // otherwise when the mapping mode is not 0.
    if (m_nKind != kPanel) return m_pObject->getMode() != 0;
    const auto* panel = dynamic_cast<const pnPanel*>(m_pObject);
    for (int f = 0; panel && f < pnPanel::NUM_FACES; ++f)
        if (panel->getFaceFlag(f)) return true;
    return false;
}

void CTextureWindowModel::Close() {
    TakeTypedTerms();
    if (m_pView && m_pObject) {
        const int on = ShowsTexture() ? 1 : 0;
        if (m_nKind == kText) m_pView->SetTextPageTextureCheck(on);
        else if (m_nKind == kModel) m_pView->SetModelPageTextureCheck(on);
        else if (m_nKind == kPanel) m_pView->SetPanelPageTextureCheck(on);
    }
    Finish();
}

void CTextureWindowModel::Cancel() { Finish(); }

void CTextureWindowModel::OnViewChange(ViewChange change) {
    // Frame changes keep the window open. Any other view change closes it without setting a page's
    // texture check.
    if (change != ViewChange::FrameChanged) Cancel();
}

void CTextureWindowModel::Finish() {
    if (m_pView) {
        if (m_tool != kNoTool) toolFlag(*m_pView, m_tool) = 0;
        m_pView->RemoveListener(this);
    }
    const bool wasOpen = m_pObject != nullptr;
    m_bTyped = false;
    m_tool = kNoTool;
    m_pView = nullptr;
    m_pObject = nullptr;
    if (wasOpen && m_onClosed) {
        // The callback is moved out and cleared before it runs, so it runs once even if it reaches
        // Finish again.
        auto closed = std::move(m_onClosed);
        m_onClosed = nullptr;
        closed();
    }
}
