#include "ui/properties/controls/WheelRouter.h"

#include "editor/CKelvanoAppState.h"
#include "editor/CKelvanoDoc.h"
#include "ui/properties/controls/CNumEdit.h"
#include "ui/properties/controls/CNumSpinCtrl.h"

#include <wx/choice.h>
#include <wx/scrolwin.h>
#include <wx/slider.h>
#include <wx/spinbutt.h>
#include <wx/spinctrl.h>
#include <wx/toplevel.h>

#include <gtk/gtk.h>

namespace {
// The toolkit's own wheel handling of a field, seen as a wx wheel event
// first: a drop-down that can be typed into turns with the wheel over its
// arrow, which wx does not watch. True when handled.
gboolean onFieldScroll(GtkWidget*, GdkEventScroll* scroll, wxWindow* field) {
    wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
    double dx = 0, dy = 0;
    auto* any = reinterpret_cast<GdkEvent*>(scroll);
    if (scroll->direction == GDK_SCROLL_SMOOTH && gdk_event_get_scroll_deltas(any, &dx, &dy))
        wheel.m_wheelRotation = static_cast<int>(-dy * 120);
    else if (scroll->direction == GDK_SCROLL_UP || scroll->direction == GDK_SCROLL_DOWN)
        wheel.m_wheelRotation = scroll->direction == GDK_SCROLL_UP ? 120 : -120;
    else
        wheel.m_wheelAxis = wxMOUSE_WHEEL_HORIZONTAL;
    wheel.m_wheelDelta = 120;
    wheel.m_linesPerAction = 3;
    wheel.SetPosition(wxPoint(static_cast<int>(scroll->x), static_cast<int>(scroll->y)));
    wheel.SetEventObject(field);
    return field->HandleWindowEvent(wheel);
}
}  // namespace

CWheelRouter::CWheelRouter() : m_timer(*this) { wxEvtHandler::AddFilter(this); }

CWheelRouter::~CWheelRouter() {
    wxEvtHandler::RemoveFilter(this);
    m_timer.Stop();
}

bool CWheelRouter::IsWheelField(const wxWindow* window) {
    // wxComboBox is a wxChoice under GTK.
    return dynamic_cast<const wxChoice*>(window) || dynamic_cast<const wxSpinButton*>(window) ||
           dynamic_cast<const wxSpinCtrl*>(window) || dynamic_cast<const wxSpinCtrlDouble*>(window) ||
           dynamic_cast<const wxSlider*>(window);
}

bool CWheelRouter::HasKeyboard(const wxWindow* window) {
    // The toolkit's own focus: wx's follows focus events, which a window the
    // desktop has not activated never gets.
    const wxWindow* top = window ? wxGetTopLevelParent(const_cast<wxWindow*>(window)) : nullptr;
    GtkWidget* widget = window ? static_cast<GtkWidget*>(window->GetHandle()) : nullptr;
    GtkWidget* shell = top ? static_cast<GtkWidget*>(top->GetHandle()) : nullptr;
    GtkWidget* focus = shell && GTK_IS_WINDOW(shell) ? gtk_window_get_focus(GTK_WINDOW(shell)) : nullptr;
    return widget && focus && (focus == widget || gtk_widget_is_ancestor(focus, widget));
}

bool CWheelRouter::ScrollAround(wxWindow* window, wxMouseEvent& wheel) {
    for (wxWindow* p = window ? window->GetParent() : nullptr; p && !p->IsTopLevel(); p = p->GetParent())
        if (auto* scrolled = dynamic_cast<wxScrollHelperBase*>(p)) {
            scrolled->HandleOnMouseWheel(wheel);
            return true;
        }
    return false;
}

int CWheelRouter::FilterEvent(wxEvent& event) {
    const wxEventType type = event.GetEventType();
    auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
    if (type == wxEVT_CREATE && IsWheelField(window)) {
        // Once, though a pane floated or docked again is made anew.
        g_signal_handlers_disconnect_by_func(window->GetHandle(), reinterpret_cast<gpointer>(onFieldScroll), window);
        g_signal_connect(window->GetHandle(), "scroll-event", G_CALLBACK(onFieldScroll), window);
    }
    if (type == wxEVT_MOUSEWHEEL) {
        const bool field = IsWheelField(window);
        if (m_bRunning && window != m_run.get()) EndRun();
        if (!field) return Event_Skip;
        // Spin arrows share the keyboard of the edit they step.
        auto* spin = dynamic_cast<CNumSpinCtrl*>(window);
        if (HasKeyboard(window) || (spin && HasKeyboard(spin->GetBuddy()))) {
            if (!m_bRunning) BeginRun(window);
            m_timer.StartOnce(kRunPauseMs);
            return Event_Skip;
        }
        // Handled here, the toolkit never turns the field.
        ScrollAround(window, static_cast<wxMouseEvent&>(event));
        return Event_Processed;
    }
    if (!m_bRunning) return Event_Skip;
    if (type == wxEVT_SCROLL_CHANGED && window == m_run.get()) {
        m_bChangeHeld = true;
        return Event_Processed;
    }
    if (type == wxEVT_KEY_DOWN || type == wxEVT_LEFT_DOWN || type == wxEVT_RIGHT_DOWN || type == wxEVT_MIDDLE_DOWN ||
        ((type == wxEVT_KILL_FOCUS || type == wxEVT_LEAVE_WINDOW) && window == m_run.get()))
        EndRun();
    return Event_Skip;
}

void CWheelRouter::BeginRun(wxWindow* field) {
    m_run = field;
    m_bRunning = true;
    m_bChangeHeld = false;
    if (CKelvanoDoc* doc = CurrentDocument()) doc->BeginStepRun();
}

void CWheelRouter::EndRun() {
    if (!m_bRunning) return;
    m_timer.Stop();
    m_bRunning = false;
    // The move ends as a drag's does, inside the run: its step joins the run's.
    auto* slider = dynamic_cast<wxSlider*>(m_run.get());
    if (slider && m_bChangeHeld && !slider->IsBeingDeleted()) {
        wxScrollEvent changed(wxEVT_SCROLL_CHANGED, slider->GetId(), slider->GetValue(),
                              slider->HasFlag(wxSL_VERTICAL) ? wxVERTICAL : wxHORIZONTAL);
        changed.SetEventObject(slider);
        slider->HandleWindowEvent(changed);
    }
    m_run = nullptr;
    m_bChangeHeld = false;
    if (CKelvanoDoc* doc = CurrentDocument()) doc->EndStepRun();
}
