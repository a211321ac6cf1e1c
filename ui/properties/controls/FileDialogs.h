// File dialogs that stay, hidden, until the toolkit's chooser in them is done.
//
// GTK's file chooser arms a 150 ms timer at each change of its location field
// (a key typed there, or the name a dialog opens with) and removes that timer
// only when the chooser is finalized. A dialog destroyed before the timer ran,
// while a cancelled file query still holds the chooser, leaves the timer to
// run on the chooser's destroyed tree view: GTK then reports criticals, and
// reads a freed widget. So a closed file dialog is deleted only once nothing
// of its chooser is pending in the main loop; meanwhile it stays hidden and
// takes no input.
#pragma once

#include <wx/filedlg.h>

#include <memory>
#include <utility>

// Deletes a file dialog at once when its chooser has nothing pending, else
// once it has (at most about two seconds later). A dialog deleted meanwhile
// with its parent is simply forgotten.
struct RetireFileDialog {
    void operator()(wxFileDialog* dialog) const;
};

template <class Dialog = wxFileDialog>
using FileDialogPtr = std::unique_ptr<Dialog, RetireFileDialog>;

template <class Dialog = wxFileDialog, class... Args>
FileDialogPtr<Dialog> MakeFileDialog(Args&&... args) {
    return FileDialogPtr<Dialog>(new Dialog(std::forward<Args>(args)...));
}

// How many closed file dialogs still wait for their chooser.
int FileDialogsWaiting();
