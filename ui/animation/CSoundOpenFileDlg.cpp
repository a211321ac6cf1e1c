/*
 * Lets the user pick a wave file through the file dialog kept under "sound". The program's filter
 * string is turned into a wxWidgets wildcard first. A customize hook adds a Listen button that
 * plays whatever file is selected at that moment.
 */
#include "ui/animation/CSoundOpenFileDlg.h"

#include "ui/animation/TimeLineRules.h"
#include "ui/properties/rules/ObjectRules.h"

namespace {
wxString wildcardOf(const wxString& filter) {
    return wxString::FromUTF8(DialogWildcard(filter.ToStdString(wxConvUTF8)));
}
}  // namespace

// The hook holds a reference to this dialog and is registered here, in the constructor, so the
// Listen button exists whenever Choose shows the dialog.
CSoundOpenFileDlg::CSoundOpenFileDlg() : CKeptFileDialog(wxFD_OPEN), m_hook(*this) { SetCustomizeHook(m_hook); }

CSoundOpenFileDlg::~CSoundOpenFileDlg() = default;

bool CSoundOpenFileDlg::Choose(wxWindow* owner, const wxString& title, const wxString& folder, const wxString& filter,
                               wxString& path) {
    return KeptFileDialog<CSoundOpenFileDlg>("sound").CKeptFileDialog::Choose(owner, title, folder, wxEmptyString,
                                                                               wildcardOf(filter), path);
}

void CSoundOpenFileDlg::ListenHook::AddCustomControls(wxFileDialogCustomize& customizer) {
    wxFileDialogButton* listen = customizer.AddButton("&Listen");
    listen->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        ListenToSound(m_dialog.GetCurrentlySelectedFilename().ToStdString(wxConvUTF8));
    });
}
