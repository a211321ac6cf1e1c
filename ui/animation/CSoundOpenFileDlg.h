// The open dialog for wave files, with a "&Listen" button that plays the
// selected file once and leaves the dialog open.
#pragma once

#include "ui/properties/controls/FileDialogs.h"

#include <wx/filedlgcustomize.h>

class CSoundOpenFileDlg : public CKeptFileDialog {
public:
    CSoundOpenFileDlg();
    ~CSoundOpenFileDlg() override;

    // The one sound dialog, kept for the program's life, shown over owner in
    // folder with the filters of filter in the program's form ("Sound File
    // (*.wav) |*.wav|"); the path chosen on OK.
    static bool Choose(wxWindow* owner, const wxString& title, const wxString& folder, const wxString& filter,
                       wxString& path);

private:
    class ListenHook : public wxFileDialogCustomizeHook {
    public:
        explicit ListenHook(CSoundOpenFileDlg& dialog) : m_dialog(dialog) {}
        void AddCustomControls(wxFileDialogCustomize& customizer) override;

    private:
        CSoundOpenFileDlg& m_dialog;
    };
    ListenHook m_hook;
};
