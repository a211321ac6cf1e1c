// A control that is greyed while it has the keyboard (a button that greys
// itself once pressed: "+ G", Apply, Delete) takes the keyboard with it: GTK
// leaves its window with no focus at all, and Escape, Enter and the
// shortcuts reach nothing until Tab. While a CFocusKeeper lives, such a
// control passes the focus to the next control beside it that takes it.
#pragma once

#include <wx/eventfilter.h>

class wxWindow;

class CFocusKeeper : public wxEventFilter {
public:
    CFocusKeeper();
    ~CFocusKeeper() override;
    CFocusKeeper(const CFocusKeeper&) = delete;
    CFocusKeeper& operator=(const CFocusKeeper&) = delete;

    int FilterEvent(wxEvent& event) override;

    // Moves the focus from a control to the next control beside it (under the
    // same parent) that takes the keyboard, in Tab order; false when none does.
    static bool PassFocusOn(wxWindow* from);
};
