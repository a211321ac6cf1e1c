/*
 * A panel around one sorted, multi-select list box of object names. The rest of the editor adds,
 * removes, renames and selects entries by name through Find, which looks a name up among Entries.
 * A selection the user changes goes the other way, as the list of selected names, to the current
 * view's SelectListedObjects. Renaming is a removal followed by a new append, so the sorted list
 * puts the new name in its place. CObjectListBar holds the dialog 8 pixels inside its own border.
 */
#include "ui/properties/bars/CObjectListDlg.h"

#include "editor/CKelvanoAppState.h"
#include "editor/CKelvanoDoc.h"
#include "editor/CKelvanoView.h"
#include "ui/properties/rules/BarRules.h"
#include "ui/properties/controls/CObjectListBox.h"
#include "ui/properties/controls/ViewAccelerators.h"

#include <wx/sizer.h>

namespace {
const wxSize kDialogSize(160, 260);
}

CObjectListDlg::CObjectListDlg(wxWindow* parent)
    : wxPanel(parent, kTemplate, wxDefaultPosition, kDialogSize, wxTAB_TRAVERSAL) {
    m_pList = new CObjectListBox(this, kListId, wxDefaultPosition, wxDefaultSize, wxLB_MULTIPLE | wxLB_SORT);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_pList, 1, wxEXPAND | wxALL, 1);
    SetSizer(sizer);
    // wx sends wxEVT_LISTBOX for the user's changes, not for SetSelection calls, so a selection
    // set from outside is not passed back to the view.
    m_pList->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { OnSelChange(); });
    InstallViewAccelerators(this);
    // Delete deletes what the list shows selected.
    InstallDeleteKey(m_pList);
}

int CObjectListDlg::Find(const std::string& name) const { return FindListEntry(Entries(), name); }

std::vector<std::string> CObjectListDlg::Entries() const {
    std::vector<std::string> entries;
    for (unsigned i = 0; i < m_pList->GetCount(); ++i) entries.push_back(m_pList->GetString(i).ToStdString(wxConvUTF8));
    return entries;
}

bool CObjectListDlg::AddObject(const std::string& name) {
    // With wxLB_SORT the name goes to its sorted place, not to the end; the result is false only
    // when the list refuses it.
    return m_pList->Append(wxString::FromUTF8(name)) != wxNOT_FOUND;
}

bool CObjectListDlg::RemoveObject(const std::string& name) {
    const int index = Find(name);
    if (index < 0) return false;
    wxArrayInt selected;
    m_pList->GetSelections(selected);
    m_pList->Delete(index);
    // GTK selects a neighbour of a selected entry it deletes: the others keep
    // what they showed.
    m_pList->DeselectAll();
    // The indices after the deleted one move down by one: with entries 1 and 4 selected and entry
    // 2 deleted, 1 and 3 are selected again; a deleted entry that was selected is dropped.
    for (const int kept : selected)
        if (kept != index) m_pList->SetSelection(kept > index ? kept - 1 : kept);
    return true;
}

bool CObjectListDlg::SelectObject(const std::string& name, bool select) {
    const int index = Find(name);
    if (index < 0) return false;
    m_pList->SetSelection(index, select);
    m_nLastIndex = index;
    return true;
}

bool CObjectListDlg::SelectIndex(int index, bool select) {
    const int count = static_cast<int>(m_pList->GetCount());
    // -1 stands for every entry: the whole list is selected or deselected, and -1 is kept as the
    // last index.
    if (index < -1 || index >= count) return false;
    if (index >= 0) {
        m_pList->SetSelection(index, select);
    } else {
        for (int i = 0; i < count; ++i) m_pList->SetSelection(i, select);
    }
    m_nLastIndex = index;
    return true;
}

bool CObjectListDlg::RenameObject(const std::string& oldName, const std::string& newName) {
    const int index = Find(oldName);
    // Read before the removal, while the old name still has its index.
    const bool selected = index >= 0 && m_pList->IsSelected(index);
    if (!RemoveObject(oldName) || !AddObject(newName)) return false;
    // The renamed object keeps its place in the selection.
    if (selected) SelectObject(newName, true);
    return true;
}

void CObjectListDlg::Clear() {
    m_pList->Clear();
    m_nLastIndex = -1;
}

void CObjectListDlg::OnSelChange() {
    if (!CurrentView() || !CurrentView()->GetDocument()) return;
    wxArrayInt selected;
    m_pList->GetSelections(selected);
    std::vector<std::string> names;
    for (int index : selected) names.push_back(m_pList->GetString(index).ToStdString(wxConvUTF8));
    CurrentView()->SelectListedObjects(names);
}

CObjectListBar::CObjectListBar(wxWindow* parent, int id)
    : wxPanel(parent, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL) {
    m_pDialog = new CObjectListDlg(this);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_pDialog, 1, wxEXPAND | wxALL, 8);
    SetSizer(sizer);
    m_barSize = m_pDialog->GetSize() + wxSize(30, 18);
    // Until its pane lays it out it holds the dialog 8 pixels inside, not at
    // the toolkit's default size, which leaves the list's scroll bar no room.
    SetSize(m_pDialog->GetSize() + wxSize(16, 16));
}
