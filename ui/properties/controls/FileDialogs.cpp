#include "ui/properties/controls/FileDialogs.h"

#include <wx/filename.h>

#include <map>

#include <gtk/gtk.h>

CKeptFileDialog::CKeptFileDialog(long style)
    : wxFileDialog(nullptr, wxASCII_STR(wxFileSelectorPromptStr), wxEmptyString, wxEmptyString,
                   wxASCII_STR(wxFileSelectorDefaultWildcardStr), style) {
    // wx took the active window for a parent; a dialog kept past that
    // window's end must not know it, nor GTK keep it on top of it.
    SetParent(nullptr);
    gtk_window_set_transient_for(GTK_WINDOW(GetHandle()), nullptr);
}

int CKeptFileDialog::ShowFresh(wxWindow* owner, const wxString& title, const wxString& folder, const wxString& name,
                               const wxString& wildcard) {
    if (IsShown() || IsModal()) return wxID_CANCEL;
    m_owner = owner;
    SetMessage(title);
    SetWildcard(wildcard);
    m_currentlySelectedFilename.clear();

    // As wx sets up a new dialog: the name takes the first filter's
    // extension, and without a folder the current one is shown.
    wxString file = name;
    wxArrayString descriptions, filters;
    if (!file.empty() && !wxFileName(file).HasExt() && wxParseCommonDialogsFilter(wildcard, descriptions, filters) > 0) {
        const wxString ext = wxFileName(filters[0].BeforeFirst(';').Trim(false).Trim()).GetExt();
        if (!ext.empty() && ext.find_first_of("?*") == wxString::npos) file << "." << ext;
    }
    wxFileName fn;
    if (folder.empty())
        fn.Assign(file);
    else if (!file.empty())
        fn.Assign(folder, file);
    else
        fn.AssignDir(folder);
    fn.MakeAbsolute();
    m_dir = fn.GetPath();
    m_fileName = fn.GetFullName();
    m_path = fn.GetFullPath();

    auto* chooser = GTK_FILE_CHOOSER(GetHandle());
    gtk_file_chooser_unselect_all(chooser);
    if (!m_dir.empty()) gtk_file_chooser_set_current_folder(chooser, m_dir.utf8_str());
    if (HasFdFlag(wxFD_SAVE))
        // An empty name clears what was typed at the last show.
        gtk_file_chooser_set_current_name(chooser, m_fileName.utf8_str());
    else if (!m_fileName.empty())
        gtk_file_chooser_set_filename(chooser, m_path.utf8_str());
    ResetExtraControls();
    return ShowModal();
}

bool CKeptFileDialog::Choose(wxWindow* owner, const wxString& title, const wxString& folder, const wxString& name,
                             const wxString& wildcard, wxString& path) {
    if (ShowFresh(owner, title, folder, name, wildcard) != wxID_OK) return false;
    path = GetPath();
    return true;
}

bool CKeptFileDialog::Show(bool show) {
    GtkWindow* window = GTK_WINDOW(GetHandle());
    if (show) {
        // On top of the window that asked, as a dialog made as its child was
        // (wx chose the active or main window).
        if (wxWindow* owner = GetParentForModalDialog(m_owner.get(), GetWindowStyle()))
            gtk_window_set_transient_for(window, GTK_WINDOW(owner->GetHandle()));
    }
    const bool changed = wxFileDialog::Show(show);
    if (!show) {
        gtk_window_set_transient_for(window, nullptr);
        m_owner = nullptr;
    }
    return changed;
}

CKeptFileDialog& KeptFileDialog(const std::string& kind, const std::function<CKeptFileDialog*()>& make) {
    // Never deleted: the process's end takes them, after the last main loop.
    static std::map<std::string, CKeptFileDialog*> kept;
    CKeptFileDialog*& dialog = kept[kind];
    if (!dialog) dialog = make();
    return *dialog;
}

bool ChooseFile(const std::string& kind, long style, wxWindow* owner, const wxString& title, const wxString& folder,
                const wxString& name, const wxString& wildcard, wxString& path) {
    return KeptFileDialog(kind, [style] { return new CKeptFileDialog(style); })
        .Choose(owner, title, folder, name, wildcard, path);
}
