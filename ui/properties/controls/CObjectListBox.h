// The object list's list box, in which several entries may be selected: each
// click toggles the entry under the pointer (ObjectListClick) and is reported
// as the list's own selection change (wxEVT_LISTBOX). The toolkit's own click
// handling, which selects one entry alone or a range, never sees the click.
#pragma once

#include <wx/listbox.h>

class CObjectListBox : public wxListBox {
public:
    CObjectListBox(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize, long style = wxLB_MULTIPLE);
    // A click on item: toggles it and reports the change; false past the entries.
    bool ApplyClick(int item);
};
