/*
 * A panel that holds a CEventTreeCtrl and owns m_model, the tree model of the scene's events,
 * their parent links and their effect plays. Outside calls rebuild or patch the model and redraw
 * it through Show. Tree callbacks first check the item against the current scene, then change the
 * scene, patch the model and redraw. Whenever the model no longer matches the scene, the handlers
 * rebuild the tree from the scene. Other windows hear of changes through the view, the frame
 * relays, the document and m_onRenamed.
 */
#include "ui/animation/CEventTreeDlg.h"

#include "editor/CEffectDialogs.h"
#include "editor/CEditScope.h"
#include "editor/CKelvanoAppState.h"
#include "editor/CKelvanoDoc.h"
#include "editor/CKelvanoView.h"
#include "editor/CUndoHistory.h"
#include "editor/CViewHost.h"
#include "scene/pnEffect.h"
#include "scene/pnEvent.h"
#include "scene/pnObject.h"
#include "scene/pnScene.h"
#include "ui/animation/CCopyOptionDlg.h"
#include "ui/animation/CEventTreeCtrl.h"
#include "ui/animation/EffectDialogSupport.h"
#include "ui/properties/controls/LayoutFit.h"

#include <wx/msgdlg.h>
#include <wx/sizer.h>

namespace {
enum : int { IDC_TREE = 1601 };
}

CEventTreeDlg::CEventTreeDlg(wxWindow* parent, wxWindowID id) : wxPanel(parent, id) {
    m_pTree = new CEventTreeCtrl(this, IDC_TREE);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_pTree, 1, wxEXPAND | wxALL, 1);
    SetSizer(sizer);
    // Narrower, the tree's scroll bars would not fit.
    SetMinSize(layout::ScrollBarsLeast(m_pTree) + wxSize(2, 2));
    // Until its pane lays it out, it stands at that size, not the toolkit's default.
    SetSize(GetMinSize());
}

pnScene* CEventTreeDlg::Scene() const { return CurrentScene(); }

std::string CEventTreeDlg::FifthEventName() const {
    const pnScene* scene = Scene();
    // Asked at every move of a drag: a scene of fewer events has no fifth
    // (the list's out-of-range message each time said otherwise).
    const pnEvent* fifth = scene && scene->getNumEvents() > 4 ? scene->getEvent(4) : nullptr;
    return fifth ? fifth->getName() : std::string();
}

void CEventTreeDlg::Show() {
    // m_bRebuilding makes OnItemSelected ignore anything that happens while the tree is redrawn.
    m_bRebuilding = true;
    m_pTree->ShowModel(m_model);
    m_bRebuilding = false;
}

void CEventTreeDlg::RebuildTree() {
    m_model.Build(Scene());
    Show();
}

void CEventTreeDlg::UpdateEventEffects(const std::string& eventName) {
    const pnScene* scene = Scene();
    const pnEvent* event = scene ? scene->findEvent(eventName.c_str()) : nullptr;
    const int item = m_model.FindEvent(eventName);
    // Both the scene's event and its model item are needed; if either is missing nothing changes.
    if (!event || item < 0) return;
    // Only this event's effects are refreshed in the model; the whole tree is then redrawn and the
    // event reselected without a report.
    m_model.SetEffects(item, *event);
    Show();
    m_pTree->SelectQuietly(item);
}

void CEventTreeDlg::SelectItem(const std::string& name) {
    const int item = m_model.FindEvent(name);
    if (item >= 0) m_pTree->SelectQuietly(item);
}

int CEventTreeDlg::ApplyEventOrder() { return m_model.ApplyEventOrder(Scene()); }

void CEventTreeDlg::RemoveEffectItem(const std::string& eventName, int playIndex) {
    // playIndex counts among the children of the event's effect folder; a missing folder or an
    // index out of range does nothing.
    const int folder = m_model.FolderOf(m_model.FindEvent(eventName));
    if (folder < 0 || playIndex < 0 || playIndex >= static_cast<int>(m_model.Item(folder).children.size())) return;
    m_model.Remove(m_model.Item(folder).children[static_cast<size_t>(playIndex)]);
    Show();
}

void CEventTreeDlg::RefreshEventRow(const std::string& eventName) {
    CKelvanoView* view = CurrentView();
    if (view) {
        // The view is marked modified and redrawn, then the time line's row for the event and its
        // animation end are updated.
        view->SetModified();
        view->FrameContentChanged();
    }
    if (CFrameRelays* frame = FrameRelaysOf(view)) {
        frame->UpdateTimeLineEventRow(eventName);
        frame->UpdateTimeLineAnimationEnd();
    }
}

void CEventTreeDlg::OnItemSelected(int id) {
    if (m_bRebuilding) return;
    const int kind = m_model.KindOf(id);
    const int eventItem = m_model.EventItemOf(id);
    const pnScene* scene = Scene();
    CKelvanoView* view = CurrentView();
    // Items of kind kOther, items not under an event, and the case with no scene or no view are
    // ignored.
    if (!scene || !view || eventItem < 0 || kind == CEventTreeModel::kOther) return;
    const std::string name = m_model.Text(eventItem);
    // Fixed events are not selected in the object chooser.
    if (!IsFixedEvent(*scene, name)) view->SelectInObjectChooser(name);
    // The time line's entries count from 0, the tree's effects from 1.
    const int entry = kind == CEventTreeModel::kEffect ? m_model.EffectIndex(id) - 1 : 0;
    if (CFrameRelays* frame = FrameRelaysOf(view)) frame->SelectTimeLineEntry(name, entry);
}

void CEventTreeDlg::OnDeleteItem(int id) {
    pnScene* scene = Scene();
    if (!scene || m_model.KindOf(id) != CEventTreeModel::kEffect) return;
    const std::string eventName = m_model.Text(m_model.EventItemOf(id));
    const std::string effect = m_model.Text(id);
    pnEvent* event = scene->findEvent(eventName.c_str());
    // The model's effect indices start at 1, the event's plays at 0.
    const int index = m_model.EffectIndex(id) - 1;
    // The item must still show that play; else the tree shows the scene again.
    if (!event || !event->getPlay(index) || event->getPlay(index)->effect != effect) {
        RebuildTree();
        return;
    }
    // The scene changes first, then the model and the tree, then the time line; last, the document
    // releases one use of the effect.
    event->removePlayAt(index);
    m_model.Remove(id);
    Show();
    RefreshEventRow(eventName);
    if (CKelvanoDoc* doc = CurrentDocument()) doc->ReleaseEffectUse(effect);
}

void CEventTreeDlg::OnEditItem(int id) {
    pnScene* scene = Scene();
    CKelvanoView* view = CurrentView();
    if (!scene || !view || m_model.KindOf(id) != CEventTreeModel::kEffect) return;
    const std::string eventName = m_model.Text(m_model.EventItemOf(id));
    const std::string effect = m_model.Text(id);
    const pnEvent* event = scene->findEvent(eventName.c_str());
    const int index = m_model.EffectIndex(id) - 1;
    const pnEventPlay* play = event ? event->getPlay(index) : nullptr;
    // If the model no longer matches the scene's play, the activation does nothing.
    if (!play || play->effect != effect) return;
    if (IsFixedEvent(*scene, eventName)) {
        // Fixed events open the modal editor instead, with mode 2 for the "Camera" event and 1 for
        // the others.
        if (view->GetEffectDialogs()) view->GetEffectDialogs()->RunModalEditor(effect, eventName == "Camera" ? 2 : 1);
        return;
    }
    view->EditEffectPlay(eventName, index);
}

void CEventTreeDlg::OnNoParent(int id) {
    pnScene* scene = Scene();
    CKelvanoView* view = CurrentView();
    if (!scene || !view || m_model.KindOf(id) != CEventTreeModel::kEvent) return;
    const std::string name = m_model.Text(id);
    pnEvent* event = scene->findEvent(name.c_str());
    // Only an event that has a parent and is not fixed can be detached.
    if (!event || !event->getHasParent() || IsFixedEvent(*scene, name)) return;
    CEditScope edit(*view, event);
    SetEventParent(*scene, name, "");
    // Parent -1 makes the event a root item.
    m_model.MoveUnder(id, -1);
    Show();
}

bool CEventTreeDlg::CanRename(int id) {
    const pnScene* scene = Scene();
    return scene && m_model.KindOf(id) == CEventTreeModel::kEvent && !IsFixedEvent(*scene, m_model.Text(id));
}

bool CEventTreeDlg::OnRename(int id, const std::string& newName) {
    pnScene* scene = Scene();
    if (!scene || !CanRename(id)) return false;
    const std::string oldName = m_model.Text(id);
    std::string name = newName;
    const std::string refusal = CheckEventRename(*scene, oldName, name);
    // kRefusedQuietly refuses without a message, any other non-empty text is shown as an error,
    // and an empty result lets the rename go ahead.
    if (refusal == kRefusedQuietly) return false;
    if (!refusal.empty()) {
        wxMessageBox(wxString::FromUTF8(refusal), "Kelvano", wxOK | wxICON_ERROR, this);
        return false;
    }
    bool objectRenamed = false;
    if (!RenameEvent(*scene, oldName, name, &objectRenamed)) return false;
    // The model and tree take name as it stands after CheckEventRename and RenameEvent.
    m_model.Rename(id, name);
    // Children of kind kOther that carry the old name, apart from the effect folder, are renamed
    // too; for example, event "Box" with such a child "Box" gives two items "Box2".
    for (int child : m_model.Item(id).children)
        if (m_model.KindOf(child) == CEventTreeModel::kOther && m_model.FolderOf(id) != child && m_model.Text(child) == oldName)
            m_model.Rename(child, name);
    m_pTree->SetItemText(m_pTree->ItemOf(id), wxString::FromUTF8(name));
    Show();
    m_pTree->SelectQuietly(id);
    CKelvanoView* view = CurrentView();
    if (CFrameRelays* frame = FrameRelaysOf(view)) {
        if (objectRenamed) frame->RenameObjectListItem(oldName, name);
        frame->RebuildTimeLineRows();
    }
    // The object lists follow only an object that took the new name.
    if (objectRenamed && m_onRenamed) m_onRenamed(oldName, name);
    if (view) view->SetModified();
    return true;
}

void CEventTreeDlg::OnDropEffect(int dragged, int target, const wxPoint& screen) {
    pnScene* scene = Scene();
    CKelvanoView* view = CurrentView();
    if (!scene || !view) return;
    const std::string sourceName = m_model.Text(m_model.EventItemOf(dragged));
    const std::string effect = m_model.Text(dragged);
    const int targetItem = m_model.EventItemOf(target);
    const std::string targetName = targetItem >= 0 ? m_model.Text(targetItem) : std::string();
    const pnEvent* source = scene->findEvent(sourceName.c_str());
    pnEvent* to = scene->findEvent(targetName.c_str());
    const pnEventPlay* play = source ? source->getPlay(m_model.EffectIndex(dragged) - 1) : nullptr;
    // A missing target, a stale play, or a fixed source or target event rebuilds the tree from the
    // scene instead of copying.
    if (!to || !play || play->effect != effect || IsFixedEvent(*scene, sourceName) ||
        IsFixedEvent(*scene, targetName)) {
        RebuildTree();
        return;
    }
    // Frames are inclusive and counted in long long; for example, start 10 and end 29 give a
    // length of 20.
    const long long length = static_cast<long long>(play->end) - play->start + 1;
    // Dropped on an effect, the copy is placed by that effect's 1-based index; dropped on an
    // event, the index is 0.
    const int dropIndex = m_model.KindOf(target) == CEventTreeModel::kEffect ? m_model.EffectIndex(target) : 0;
    const CCopySpan span = ComputeCopySpan(*to, dropIndex, length);
    // A span of 1 or less means the length does not fit at that place, so the tree is restored and
    // a warning shown.
    if (span.span <= 1) {
        RebuildTree();
        wxMessageBox(wxString::FromUTF8("[ " + effect +
                                        " ] can't be copied at current position.\nTime line is already occupied by "
                                        "other effect"),
                     "Effect Copy Error", wxOK | wxICON_WARNING, this);
        return;
    }
    CCopyOptionDlg dlg(this, view, effect);
    dlg.SetPosition(screen.x, screen.y);
    if (dlg.ShowModal() != wxID_OK) {
        RebuildTree();
        return;
    }
    std::string played = effect;
    CKelvanoDoc* doc = view->GetDocument();
    // Choice 1 plays the same effect again and counts one more use; any other choice copies the
    // effect under the new name.
    if (dlg.GetChoice() == 1) {
        if (doc) doc->AddEffectUse(effect);
    } else {
        const pnEffect* from = scene->findEffect(effect.c_str());
        std::unique_ptr<pnEffect> copy = from ? CopyEffectParts(*from, dlg.GetNewName()) : nullptr;
        // If the copy fails or addEffect refuses it, unique_ptr frees it; on success release hands
        // it to the scene.
        if (!copy || !scene->addEffect(copy.get())) {
            RebuildTree();
            return;
        }
        played = copy.release()->getName();
        if (CFrameRelays* frame = FrameRelaysOf(view)) frame->AddEffectListName(played);
        // The new copy starts with a use count of 1.
        if (doc) doc->m_effectUses.emplace_back(played, 1);
    }
    // The play ends at start + span - 1; for example, start 40 and span 20 give frames 40 to 59.
    to->addPlay(played.c_str(), span.start, span.start + span.span - 1, 1);
    m_model.SetEffects(targetItem, *to);
    Show();
    RefreshEventRow(targetName);
}

void CEventTreeDlg::OnDropEvent(int dragged, int target) {
    pnScene* scene = Scene();
    CKelvanoView* view = CurrentView();
    const int targetItem = m_model.EventItemOf(target);
    // Only event items can be reparented, and only onto a target that lies under an event.
    if (!scene || !view || targetItem < 0 || m_model.KindOf(dragged) != CEventTreeModel::kEvent) return;
    const std::string name = m_model.Text(dragged);
    const std::string parent = m_model.Text(targetItem);
    pnEvent* event = scene->findEvent(name.c_str());
    // Itself, its own items or anything below it cannot take it.
    if (!event || m_model.Contains(dragged, targetItem) || !CanReparent(*scene, name, parent)) {
        RebuildTree();
        return;
    }
    CEditScope edit(*view, event);
    SetEventParent(*scene, name, parent);
    // The scene is reparented first, then the model moves the item under its new parent.
    m_model.MoveUnder(dragged, targetItem);
    Show();
}
