#include "ui/properties/controls/CObjectListBox.h"

#include "ui/properties/rules/ControlRules.h"

#include <vector>

#include <gtk/gtk.h>

CObjectListBox::CObjectListBox(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : wxListBox(parent, id, pos, size, 0, nullptr, style) {
    // Taken here and not passed on: the toolkit would first select the
    // clicked entry alone (or a range with Shift).
    Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& e) {
        // The keyboard comes to the list as with the toolkit's click, its
        // window left as it is (wx's SetFocus would also raise it).
        gtk_widget_grab_focus(GTK_WIDGET(m_treeview));
        ApplyClick(HitTest(e.GetPosition()));
    });
    // Each press of a double click came as a press of its own already.
    Bind(wxEVT_LEFT_DCLICK, [](wxMouseEvent&) {});
}

bool CObjectListBox::ApplyClick(int item) {
    std::vector<bool> selected(GetCount());
    for (unsigned i = 0; i < GetCount(); ++i) selected[i] = IsSelected(i);
    if (!ObjectListClick(item, selected)) return false;
    selected[item] ? SetSelection(item) : Deselect(item);
    wxCommandEvent changed(wxEVT_LISTBOX, GetId());
    changed.SetEventObject(this);
    changed.SetInt(item);
    HandleWindowEvent(changed);
    return true;
}
