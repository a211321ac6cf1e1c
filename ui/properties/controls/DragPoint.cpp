/*
 * Picks a drag's point for a mouse event: a motion reads the pointer's current place, other events
 * keep their own.
 */
#include "ui/properties/controls/DragPoint.h"

#include <wx/event.h>
#include <wx/utils.h>
#include <wx/window.h>

wxPoint DragEventPoint(const wxMouseEvent& event) {
    const auto* window = wxDynamicCast(event.GetEventObject(), wxWindow);
    if (event.GetEventType() != wxEVT_MOTION || !window) return event.GetPosition();
    return window->ScreenToClient(wxGetMousePosition());
}
