#include "ui/properties/controls/FocusKeeper.h"

#include "ui/properties/controls/CImageButton.h"

#include <wx/anybutton.h>
#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/event.h>
#include <wx/radiobut.h>
#include <wx/toplevel.h>
#include <wx/weakref.h>
#include <wx/window.h>

#include <algorithm>
#include <set>
#include <vector>

#include <gtk/gtk.h>

namespace {
// Whether the toolkit's focus stands on no control of the window. wx's own
// answer cannot tell: while a pop-up menu's command runs (a dialog opened
// from the context menu) it names the menu's window as the focus.
bool focusNowhere(wxWindow* top) {
    GtkWidget* widget = top ? static_cast<GtkWidget*>(top->GetHandle()) : nullptr;
    return widget && GTK_IS_WINDOW(widget) && !gtk_window_get_focus(GTK_WINDOW(widget));
}

// The controls under a window, depth first in the order of their making,
// which wxGTK gives the toolkit as its Tab order.
void inTabOrder(wxWindow* window, std::vector<wxWindow*>& out) {
    for (wxWindow* child : window->GetChildren()) {
        if (child->IsTopLevel()) continue;
        out.push_back(child);
        inTabOrder(child, out);
    }
}

// The buttons named as their windows' Close.
std::set<wxWindow*>& closingButtons() {
    static std::set<wxWindow*> buttons;
    return buttons;
}

bool takesKeyboard(wxWindow* w) { return w->IsEnabled() && w->IsShownOnScreen() && w->CanAcceptFocusFromKeyboard(); }

bool isButton(wxWindow* w) {
    return dynamic_cast<wxAnyButton*>(w) || dynamic_cast<CImageButton*>(w) || dynamic_cast<wxCheckBox*>(w) ||
           dynamic_cast<wxRadioButton*>(w);
}

// The default or closing button of the nearest window around the control
// that has one: within its dialog or bar, never another's.
wxWindow* homeOf(wxWindow* from) {
    for (wxWindow* w = from->GetParent(); w; w = w->GetParent()) {
        std::vector<wxWindow*> candidates;
        if (auto* top = dynamic_cast<wxTopLevelWindow*>(w)) candidates.push_back(top->GetDefaultItem());
        if (auto* dialog = dynamic_cast<wxDialog*>(w); dialog && dialog->GetEscapeId() != wxID_NONE)
            candidates.push_back(
                dialog->FindWindow(dialog->GetEscapeId() == wxID_ANY ? wxID_CANCEL : dialog->GetEscapeId()));
        for (wxWindow* child : w->GetChildren())
            if (closingButtons().count(child)) candidates.push_back(child);
        for (wxWindow* c : candidates)
            if (c && c != from && takesKeyboard(c)) return c;
        if (w->IsTopLevel()) break;
    }
    return nullptr;
}
}  // namespace

CFocusKeeper::CFocusKeeper() { wxEvtHandler::AddFilter(this); }

CFocusKeeper::~CFocusKeeper() { wxEvtHandler::RemoveFilter(this); }

int CFocusKeeper::FilterEvent(wxEvent& event) {
    if (event.GetEventType() != wxEVT_KILL_FOCUS || !wxTheApp) return Event_Skip;
    // The control itself greyed: one inside a panel greyed as a whole (a page
    // shown anew) keeps its place.
    auto* from = dynamic_cast<wxWindow*>(event.GetEventObject());
    if (!from || from->IsThisEnabled() || from->IsBeingDeleted() || !from->GetParent() ||
        !from->GetParent()->IsEnabled())
        return Event_Skip;
    // Once the loss is over: the focus then stands wherever it went.
    wxWeakRef<wxWindow> control(from);
    wxTheApp->CallAfter([control] {
        wxWindow* top = control ? wxGetTopLevelParent(control) : nullptr;
        // Only a focus lost to nothing: one taken by another control stays there.
        if (!top || !top->IsShown() || top->IsBeingDeleted() || control->IsThisEnabled() || !focusNowhere(top))
            return;
        PassFocusOn(control);
    });
    return Event_Skip;
}

bool CFocusKeeper::PassFocusOn(wxWindow* from) {
    if (!from || !from->GetParent()) return false;
    if (wxWindow* home = homeOf(from)) {
        home->SetFocus();
        return true;
    }
    // Among the controls beside it only: never out of its dialog or bar (into
    // the scene window, where typed letters are commands).
    std::vector<wxWindow*> order;
    inTabOrder(from->GetParent(), order);
    const auto at = std::find(order.begin(), order.end(), from);
    if (at == order.end()) return false;
    const size_t start = size_t(at - order.begin());
    for (size_t i = 1; i < order.size(); ++i) {
        wxWindow* next = order[(start + i) % order.size()];
        // A panel of controls takes none itself: its first control follows
        // it. A button would take the next Enter or Space as a press.
        if (!takesKeyboard(next) || isButton(next)) continue;
        next->SetFocus();
        return true;
    }
    return false;
}

void CFocusKeeper::SetClosingButton(wxWindow* button) {
    if (!button) return;
    closingButtons().insert(button);
    button->Bind(wxEVT_DESTROY, [button](wxWindowDestroyEvent& e) {
        if (e.GetEventObject() == button) closingButtons().erase(button);
        e.Skip();
    });
}
