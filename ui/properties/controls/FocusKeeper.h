// A control that is greyed while it has the keyboard (a button that greys
// itself once pressed: "+ G", Apply, Delete) takes the keyboard with it: GTK
// leaves its window with no focus at all, and Escape, Enter and the
// shortcuts reach nothing until Tab. While a CFocusKeeper lives, such a
// control passes the focus to its window's default or closing button, so
// that Enter or Space, pressed to confirm, never presses another button that
// changes the scene.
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

    // Moves the focus from a control to the default or closing button of the
    // window that holds it (the top-level window's default item, a dialog's
    // Escape button, a button named by SetClosingButton); without one, to the
    // next control beside it, in Tab order, that takes the keyboard and is no
    // button. false when none does.
    static bool PassFocusOn(wxWindow* from);
    // Names the button that closes its parent window (a Close whose number
    // wx does not know as one), for PassFocusOn.
    static void SetClosingButton(wxWindow* button);
};
