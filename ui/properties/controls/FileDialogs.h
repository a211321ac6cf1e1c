// File dialogs kept for the program's whole life.
//
// GTK's file chooser starts file queries (a folder's listing, the name field's
// completion and its 150 ms timer, a search, the places) that report back from
// the main loop, and some of them reach the chooser's widgets without holding
// them. A chooser destroyed while one still ran was called back after its end:
// criticals on its destroyed tree view, and once a crash in GTK. So no file
// dialog is destroyed while the program runs: each kind is made at its first
// use, belongs to no window, and is shown again at every later use, set up as
// a new one would be (title, filters, folder, name and its extra controls).
#pragma once

#include <wx/filedlg.h>
#include <wx/weakref.h>

#include <functional>
#include <string>

class CKeptFileDialog : public wxFileDialog {
public:
    // style: wxFD_OPEN or wxFD_SAVE and their flags, fixed for the dialog's life.
    explicit CKeptFileDialog(long style);

    // Shows the dialog modal over owner's window as one made with these values
    // would show: the title, the filters with the first chosen, the folder and
    // the name (the current folder when both are empty; a name without an
    // extension takes the first filter's). wxID_CANCEL at once when the dialog
    // is shown already.
    int ShowFresh(wxWindow* owner, const wxString& title, const wxString& folder, const wxString& name,
                  const wxString& wildcard);
    // ShowFresh; true and the path chosen on OK.
    bool Choose(wxWindow* owner, const wxString& title, const wxString& folder, const wxString& name,
                const wxString& wildcard, wxString& path);

protected:
    // Before each show: the extra controls, made at the first show, take the
    // values a new dialog's would have.
    virtual void ResetExtraControls() {}

private:
    bool Show(bool show) override;

    wxWeakRef<wxWindow> m_owner;
};

// The one file dialog of a kind: make() makes it at the first call, every
// later call gives the same one.
CKeptFileDialog& KeptFileDialog(const std::string& kind, const std::function<CKeptFileDialog*()>& make);

template <class Dialog>
Dialog& KeptFileDialog(const std::string& kind) {
    return static_cast<Dialog&>(KeptFileDialog(kind, [] { return new Dialog; }));
}

// Choose in the dialog of kind (made with style at its first use).
bool ChooseFile(const std::string& kind, long style, wxWindow* owner, const wxString& title, const wxString& folder,
                const wxString& name, const wxString& wildcard, wxString& path);
