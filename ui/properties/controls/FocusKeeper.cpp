#include "ui/properties/controls/FocusKeeper.h"

#include <wx/app.h>
#include <wx/event.h>
#include <wx/toplevel.h>
#include <wx/weakref.h>
#include <wx/window.h>

#include <algorithm>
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
    // Among the controls beside it only: never out of its dialog or bar (into
    // the scene window, where typed letters are commands).
    wxWindow* parent = from ? from->GetParent() : nullptr;
    if (!parent) return false;
    std::vector<wxWindow*> order;
    inTabOrder(parent, order);
    const auto at = std::find(order.begin(), order.end(), from);
    if (at == order.end()) return false;
    const size_t start = size_t(at - order.begin());
    for (size_t i = 1; i < order.size(); ++i) {
        wxWindow* next = order[(start + i) % order.size()];
        // A panel of controls takes none itself: its first control follows it.
        if (!next->CanAcceptFocusFromKeyboard() || !next->IsShownOnScreen()) continue;
        next->SetFocus();
        return true;
    }
    return false;
}
