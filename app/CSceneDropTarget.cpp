#include "app/CSceneDropTarget.h"

#include "app/CKelvanoApp.h"

bool CSceneDropTarget::OnDropFiles(wxCoord, wxCoord, const wxArrayString& names) {
    if (names.empty() || names[0].empty()) return false;
    // Kept until it can open: a modal dialog may run now, or open before the
    // open's turn (a key pressed at once), and the animation may play.
    theApp.OpenDroppedFile(names[0].ToStdString(wxConvUTF8));
    return true;
}
