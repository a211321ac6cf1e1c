/*
 * Displays a CEventTreeModel as a tree. Each item carries its model id in IdData, and m_items maps
 * ids back to tree items. Selection, the Delete key, activation, the context menu and label edits
 * are passed to the owning CEventTreeDlg. The control runs its own drag. BeginItemDrag starts a
 * scroll timer, a drag image and mouse capture. Mouse motion and timer ticks move the target
 * through SetTarget, which asks the model for a drop class. A left-button release calls DropAt,
 * which ends the drag and hands the drop to the panel. While m_bQuiet is set, selection changes
 * are not reported, which covers rebuilds and selections made in code.
 */
#include "ui/animation/CEventTreeCtrl.h"

#include "editor/KelvanoIds.h"

#include "ui/animation/CEventTreeDlg.h"
#include "ui/animation/CEventTreeModel.h"
#include "ui/properties/controls/DragPoint.h"
#include "ui/properties/controls/LayoutFit.h"
#include "ui/properties/controls/ThemeArt.h"

#include <wx/dcmemory.h>
#include <wx/generic/dragimgg.h>
#include <wx/menu.h>
#include <wx/settings.h>

namespace {
// Holds the model id of a tree item; IdOf reads it back, and items without it give -1.
class IdData : public wxTreeItemData {
public:
    explicit IdData(int id) : m_id(id) {}
    int m_id;
};

// The label in red on green; green is the mask.
wxBitmap labelBitmap(wxWindow* window, const wxString& text) {
    wxMemoryDC measure;
    measure.SetFont(window->GetFont());
    // The padding leaves 2 pixels each side and 1 above and below the text drawn at (2, 1); for
    // example, a 50×14 text extent gives a 54×16 bitmap.
    const wxSize size = measure.GetTextExtent(text) + wxSize(4, 2);
    wxBitmap bitmap(size.x, size.y);
    wxMemoryDC dc(bitmap);
    dc.SetFont(window->GetFont());
    dc.SetBackground(wxBrush(*wxGREEN));
    dc.Clear();
    dc.SetTextForeground(ThemeColour(*wxRED));
    dc.DrawText(text, 2, 1);
    // The bitmap is taken out of the DC before the mask is built from it.
    dc.SelectObject(wxNullBitmap);
    // Every green pixel becomes transparent, so only the red label shows while dragging.
    bitmap.SetMask(new wxMask(bitmap, *wxGREEN));
    return bitmap;
}
}  // namespace

CEventTreeCtrl::CEventTreeCtrl(CEventTreeDlg* panel, wxWindowID id)
    : wxTreeCtrl(panel, id, wxDefaultPosition, wxDefaultSize,
                 wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_EDIT_LABELS | wxTR_HIDE_ROOT | wxTR_SINGLE),
      m_pPanel(panel), m_timer(this, kScrollTimer) {
    layout::ShowScrollBars(this);
    Bind(wxEVT_TREE_SEL_CHANGED, [this](wxTreeEvent& e) {
        // Selections made during ShowModel or SelectQuietly are not reported to the panel.
        if (!m_bQuiet) m_pPanel->OnItemSelected(IdOf(e.GetItem()));
    });
    Bind(wxEVT_TREE_KEY_DOWN, [this](wxTreeEvent& e) {
        // Undo and redo keys are the view's business, not the tree's.
        if (e.GetKeyCode() == WXK_DELETE) {
            // Acts on the focused item; a negative id means there is no item to delete.
            const int caret = IdOf(GetFocusedItem());
            if (caret >= 0) m_pPanel->OnDeleteItem(caret);
        }
    });
    Bind(wxEVT_TREE_ITEM_ACTIVATED, [this](wxTreeEvent& e) { m_pPanel->OnEditItem(IdOf(e.GetItem())); });
    Bind(wxEVT_TREE_ITEM_MENU, [this](wxTreeEvent& e) {
        const int item = IdOf(e.GetItem());
        if (item < 0) return;
        // The clicked item is selected first, which also reports the selection to the panel unless
        // the control is quiet.
        SelectItem(e.GetItem());
        std::unique_ptr<wxMenu> menu = MakeItemMenu(item);
        if (!menu) return;
        const int picked = GetPopupMenuSelectionFromUser(*menu);
        // A dismissed menu gives wxID_NONE, which maps to 0 and matches neither command.
        const int chosen = picked == wxID_NONE ? 0 : kv::FromWxId(picked);
        if (chosen == kNoParentCommand) m_pPanel->OnNoParent(item);
        else if (chosen == kDeleteCommand) m_pPanel->OnDeleteItem(item);
    });
    Bind(wxEVT_TREE_BEGIN_LABEL_EDIT, [this](wxTreeEvent& e) {
        // Label editing is allowed only for items the panel accepts for renaming.
        if (!m_pPanel->CanRename(IdOf(e.GetItem()))) e.Veto();
    });
    Bind(wxEVT_TREE_END_LABEL_EDIT, [this](wxTreeEvent& e) {
        // The panel sets the label itself (cut to a name's length) or keeps it.
        e.Veto();
        if (!e.IsEditCancelled()) m_pPanel->OnRename(IdOf(e.GetItem()), e.GetLabel().ToStdString(wxConvUTF8));
    });
    Bind(wxEVT_TREE_BEGIN_DRAG, &CEventTreeCtrl::OnBeginDrag, this);
    Bind(wxEVT_MOTION, &CEventTreeCtrl::OnMotion, this);
    Bind(wxEVT_LEFT_UP, &CEventTreeCtrl::OnLeftUp, this);
    Bind(wxEVT_TIMER, &CEventTreeCtrl::OnTimer, this, kScrollTimer);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &CEventTreeCtrl::OnCaptureLost, this);
}

// Builds a menu only for an event that has a parent (No Parent) or for an effect (Delete); for any
// other item it returns nullptr and no menu appears.
std::unique_ptr<wxMenu> CEventTreeCtrl::MakeItemMenu(int item) const {
    const CEventTreeModel& model = m_pPanel->Model();
    auto menu = std::make_unique<wxMenu>();
    // The commands' numbers lie above wx's id range: they go through its own.
    if (model.KindOf(item) == CEventTreeModel::kEvent && model.Parent(item) >= 0)
        menu->Append(kv::ToWxId(kNoParentCommand), "No Parent");
    else if (model.KindOf(item) == CEventTreeModel::kEffect)
        menu->Append(kv::ToWxId(kDeleteCommand), "Delete");
    else
        return nullptr;
    return menu;
}

CEventTreeCtrl::~CEventTreeCtrl() {
    // Destroying the control during a drag still releases the capture and the drag image.
    if (IsDragging()) EndDrag();
    m_timer.Stop();
}

void CEventTreeCtrl::ShowModel(const CEventTreeModel& model) {
    // Quiet for the whole rebuild, so deleting and appending items reports no selection changes.
    m_bQuiet = true;
    // A label being edited belongs to items that are about to go.
    if (GetEditControl()) EndEditLabel(GetFocusedItem(), true);
    DeleteAllItems();
    m_items.clear();
    // The root is hidden (wxTR_HIDE_ROOT), so its label never shows.
    const wxTreeItemId root = AddRoot("Tree1");
    std::vector<std::pair<int, wxTreeItemId>> stack;
    for (auto it = model.Roots().rbegin(); it != model.Roots().rend(); ++it) stack.emplace_back(*it, root);
    // Depth first, children in order: push them reversed.
    while (!stack.empty()) {
        const auto [id, parent] = stack.back();
        stack.pop_back();
        const wxTreeItemId item = AppendItem(parent, wxString::FromUTF8(model.Text(id)), -1, -1, new IdData(id));
        // m_items grows to cover the largest id; ids the model skips keep an invalid wxTreeItemId,
        // so ItemOf reports them as not OK.
        if (static_cast<int>(m_items.size()) <= id) m_items.resize(static_cast<size_t>(id) + 1);
        m_items[static_cast<size_t>(id)] = item;
        const auto& children = model.Item(id).children;
        // For example, children [a, b, c] are pushed c, b, a; a is popped first and its whole
        // subtree is built before b.
        for (auto c = children.rbegin(); c != children.rend(); ++c) stack.emplace_back(*c, item);
    }
    ExpandAll();
    m_bQuiet = false;
}

wxTreeItemId CEventTreeCtrl::ItemOf(int id) const {
    return id >= 0 && id < static_cast<int>(m_items.size()) ? m_items[static_cast<size_t>(id)] : wxTreeItemId();
}

int CEventTreeCtrl::IdOf(const wxTreeItemId& item) const {
    if (!item.IsOk()) return -1;
    // Items without IdData, such as the root, give -1.
    const auto* data = dynamic_cast<const IdData*>(GetItemData(item));
    return data ? data->m_id : -1;
}

void CEventTreeCtrl::SelectQuietly(int id) {
    const wxTreeItemId item = ItemOf(id);
    if (!item.IsOk()) return;
    m_bQuiet = true;
    SelectItem(item);
    EnsureVisible(item);
    m_bQuiet = false;
}

// ---- the drag ----

void CEventTreeCtrl::OnBeginDrag(wxTreeEvent& event) {
    // Not allowed to the control itself: the drag is ours.
    BeginItemDrag(IdOf(event.GetItem()), event.GetPoint());
}

bool CEventTreeCtrl::BeginItemDrag(int id, const wxPoint& at) {
    const int kind = m_pPanel->Model().KindOf(id);
    // Only effect and event items can be dragged; any other item returns false and no drag state
    // is set.
    if (kind != CEventTreeModel::kEffect && kind != CEventTreeModel::kEvent) return false;
    m_nDragged = id;
    m_nTarget = -1;
    m_nTargetClass = -1;
    m_nTicks = 0;
    // A 50 ms timer drives automatic scrolling while the drag lasts.
    m_timer.Start(50);
    // The drag image holds the mouse while it is shown; without one the tree does.
    m_pImage = std::make_unique<wxGenericDragImage>(labelBitmap(this, GetItemText(ItemOf(id))));
    if (m_pImage->BeginDrag(wxPoint(0, 0), this)) {
        m_pImage->Move(at);
        m_pImage->Show();
    } else {
        // Without an image the drag still runs, showing only the drop highlight.
        m_pImage.reset();
    }
    // The mouse is captured only if it is not held already, so EndDrag releases only a capture
    // this drag took.
    m_bOwnCapture = !HasCapture();
    if (m_bOwnCapture) CaptureMouse();
    return true;
}

void CEventTreeCtrl::SetTarget(const wxTreeItemId& item) {
    // The old target's highlight is removed before the new target is chosen.
    if (const wxTreeItemId old = ItemOf(m_nTarget); old.IsOk()) SetItemDropHighlight(old, false);
    m_nTarget = IdOf(item);
    // The drop class is recomputed at every move, with the fifth event's current name.
    m_nTargetClass = m_pPanel->Model().DropClass(m_nDragged, m_nTarget, m_pPanel->FifthEventName());
    // Empty space gives an invalid item: the target becomes -1 and nothing is highlighted.
    if (item.IsOk()) SetItemDropHighlight(item, true);
}

void CEventTreeCtrl::DragTo(const wxPoint& at) {
    if (!IsDragging()) return;
    if (m_pImage) m_pImage->Move(at);
    int flags = 0;
    SetTarget(HitTest(at, flags));
}

void CEventTreeCtrl::OnMotion(wxMouseEvent& event) {
    if (!IsDragging()) {
        event.Skip();
        return;
    }
    DragTo(DragEventPoint(event));
}

void CEventTreeCtrl::OnTimer(wxTimerEvent&) {
    if (!IsDragging()) return;
    ++m_nTicks;
    // The timer reads the mouse position itself, so scrolling continues while the mouse stands
    // still.
    const wxPoint at = ScreenToClient(wxGetMousePosition());
    const int direction = AutoScrollDirection(at.y, GetClientSize().y, m_nTicks);
    if (direction == 0) return;
    ScrollLines(direction);
    wxTreeItemId item = GetFirstVisibleItem();
    // After scrolling up, the target is the first visible item; after scrolling down, the loop
    // walks to the last visible item.
    if (direction > 0)
        for (wxTreeItemId next = item; next.IsOk(); next = GetNextVisible(next)) item = next;
    SetTarget(item);
}

void CEventTreeCtrl::EndDrag() {
    m_timer.Stop();
    if (const wxTreeItemId old = ItemOf(m_nTarget); old.IsOk()) SetItemDropHighlight(old, false);
    if (m_bOwnCapture && HasCapture()) ReleaseMouse();
    m_bOwnCapture = false;
    if (m_pImage) {
        m_pImage->Hide();
        m_pImage->EndDrag();
        m_pImage.reset();
    }
}

void CEventTreeCtrl::OnLeftUp(wxMouseEvent& event) {
    if (!IsDragging()) {
        event.Skip();
        return;
    }
    DropAt(event.GetPosition());
}

void CEventTreeCtrl::DropAt(const wxPoint& at) {
    if (!IsDragging()) return;
    DragTo(at);
    EndDrag();
    const int dragged = m_nDragged, cls = m_nTargetClass;
    int target = m_nTarget;
    // The drag state is cleared before the panel is called, because the panel's handlers can
    // rebuild this tree.
    m_nDragged = m_nTarget = m_nTargetClass = -1;
    // A drop outside the client area, with no target, or with a negative class does nothing.
    if (!wxRect(GetClientSize()).Contains(at) || target < 0 || cls < 0) return;
    const CEventTreeModel& model = m_pPanel->Model();
    const bool effect = model.KindOf(dragged) == CEventTreeModel::kEffect;
    // For an event dropped with class 0, the target becomes the event item that owns the hit item.
    if (cls == 0 && !effect) target = model.EventItemOf(target);
    // Classes 0 and 2 refuse a target that lies inside the dragged item.
    if ((cls == 0 || cls == 2) && model.Contains(dragged, target)) return;
    // Effects go to the panel unless the class is 1; events go to the panel whatever the class.
    if (effect && cls != 1) m_pPanel->OnDropEffect(dragged, target, ClientToScreen(at));
    else if (!effect) m_pPanel->OnDropEvent(dragged, target);
}

void CEventTreeCtrl::OnCaptureLost(wxMouseCaptureLostEvent&) {
    if (!IsDragging()) return;
    // The capture is gone already: nothing to release.
    m_bOwnCapture = false;
    if (m_pImage) m_pImage.reset();
    EndDrag();
    m_nDragged = m_nTarget = m_nTargetClass = -1;
}
