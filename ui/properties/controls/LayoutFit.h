// Sizes that follow the toolkit's font where a layout fixes no pixels: an
// edit is as wide as the longest text it is made for.
#pragma once

#include <wx/gdicmn.h>
#include <wx/string.h>

class wxTextCtrl;
class wxWindow;

namespace layout {

// What the number edits of the bars and dialogs are made to show whole: a
// position such as "-1280.50" with a digit to spare.
inline const char* const kNumberSample = "-00000.00";
inline const char* const kFrameSample = "00000";
// An object's name as charts and texts are commonly named.
inline const char* const kNameSample = "Quarterly Sales 2026";

// Gives a one-line edit the width that shows sample whole, and at least
// least pixels (its height stays the toolkit's); returns the edit.
template <class Edit>
Edit* FitEdit(Edit* edit, const wxString& sample, int least = 0);
wxTextCtrl* FitEditWidth(wxTextCtrl* edit, const wxString& sample, int least = 0);

// Every one-line edit under root is at least as tall as its font's line
// and the entry's border and padding: the toolkit's best height for an edit
// stays that of a small font (19 pixels at 192 dots an inch, where a line
// takes 32), and an edit its row did not stretch cut its digits.
void FitFieldHeights(wxWindow* root);

// The least size the toolkit lays a window out in without complaint.
wxSize ToolkitMinSize(wxWindow* window);
// The toolkit forgets the size wx last gave window as the least it asks for.
void ReleaseSizeRequest(wxWindow* window);
// The least size of a window that scrolls at which both its scroll bars fit
// whole: GTK's own least for it leaves out overlay bars, and a bar laid out
// shorter than its arrows and least slider makes GTK complain.
wxSize ScrollBarsLeast(wxWindow* scrolled);

// A window that scrolls shows its scroll bars while its content does not
// fit (GTK's overlay bars show only under a moving pointer, so a cut-off
// page would look whole).
void ShowScrollBars(wxWindow* scrolled);

template <class Edit>
Edit* FitEdit(Edit* edit, const wxString& sample, int least) {
    FitEditWidth(edit, sample, least);
    return edit;
}

}  // namespace layout
