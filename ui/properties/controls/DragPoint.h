// Where a drag stands when one of its mouse events is handled.
#pragma once

#include <wx/gdicmn.h>

class wxMouseEvent;

// The point a mouse event stands for, in the client coordinates of the window
// that got it. wx asks the toolkit for motion hints (under a capture too): the
// toolkit sends one motion and drops those after it until that one has been
// handled, so behind a slow redraw a motion's own point is the first of many,
// and the last steps of a quick drag never come as motions at all. A motion
// therefore stands for the pointer's place now; a press or a release keeps
// its own point. A drag takes its release point as its last step: the
// motions before it may not have come.
wxPoint DragEventPoint(const wxMouseEvent& event);
