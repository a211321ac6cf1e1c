/*
 * Adds a picture preview to the kept image file dialog. The constructor installs a creator for a
 * PreviewPanel, which wxWidgets places as the dialog's extra control. The panel polls on each UI
 * update, walking up to the enclosing wxFileDialog for its current selection. It shows that file
 * through ShowFile only when the path has changed and the document's Preview setting is on. The
 * check box writes the setting into the current document, so each document keeps its own choice,
 * and ResetExtraControls returns a reused panel to its fresh state.
 */
#include "ui/properties/dialogs/CPreviewImgDlg.h"

#include "editor/CKelvanoAppState.h"
#include "editor/CKelvanoDoc.h"
#include "sg/sgImage.h"
#include "ui/properties/controls/CDibPreviewCtrl.h"
#include "ui/properties/rules/ObjectRules.h"

#include <wx/checkbox.h>
#include <wx/panel.h>
#include <wx/sizer.h>

namespace {

// The "Preview" setting is the current document's (on without a document).
bool previewSetting() {
    const CKelvanoDoc* doc = CurrentDocument();
    return !doc || doc->m_bShowImagePreview != 0;
}

void setPreviewSetting(bool on) {
    if (CKelvanoDoc* doc = CurrentDocument()) doc->m_bShowImagePreview = on ? 1 : 0;
}

// The extra controls: the check box and the picture, following the dialog's
// selection while it is shown.
class PreviewPanel : public wxPanel {
public:
    explicit PreviewPanel(wxWindow* parent) : wxPanel(parent) {
        auto* box = new wxCheckBox(this, CPreviewImgDlg::IDC_PREVIEW, "Preview");
        box->SetValue(previewSetting());
        m_pPicture = new CDibPreviewCtrl(this, CPreviewImgDlg::IDC_PICTURE, wxDefaultPosition, wxSize(128, 96));
        auto* sizer = new wxBoxSizer(wxHORIZONTAL);
        sizer->Add(box, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
        sizer->Add(m_pPicture);
        SetSizerAndFit(sizer);
        box->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& e) {
            setPreviewSetting(e.IsChecked());
            // "\n" never equals the empty path or a real selection, so the Follow just below
            // redraws even when the selection is unchanged, now under the new setting.
            m_strShown = "\n";
            Follow();
        });
        // Update-UI events keep arriving while the dialog is open, so the panel follows the
        // selection by polling; the path comparison in Follow keeps a repeated event from
        // reloading the same file.
        Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent&) { Follow(); });
        m_pBox = box;
    }

    // As a new panel: the document's setting, no picture.
    void Reset() {
        m_pBox->SetValue(previewSetting());
        m_pPicture->Clear();
        m_strShown = "\n";
    }

private:
    void Follow() {
        wxFileDialog* dlg = nullptr;
        // The panel may sit several windows below the file dialog; when no dialog is found the
        // path is empty and the picture is cleared.
        wxWindow* w = GetParent();
        while (w && !(dlg = dynamic_cast<wxFileDialog*>(w))) w = w->GetParent();
        const std::string path = dlg ? dlg->GetCurrentlySelectedFilename().ToStdString(wxConvUTF8) : std::string();
        if (path == m_strShown) return;
        m_strShown = path;
        if (previewSetting() && !path.empty())
            CPreviewImgDlg::ShowFile(m_pPicture, path);
        else
            m_pPicture->Clear();
    }
    wxCheckBox* m_pBox = nullptr;
    CDibPreviewCtrl* m_pPicture;
    std::string m_strShown = "\n";
};

}  // namespace

CPreviewImgDlg::CPreviewImgDlg() : CKeptFileDialog(wxFD_OPEN | wxFD_FILE_MUST_EXIST) {
    SetExtraControlCreator([](wxWindow* p) -> wxWindow* { return new PreviewPanel(p); });
}

CPreviewImgDlg& CPreviewImgDlg::Kept() { return KeptFileDialog<CPreviewImgDlg>("picture"); }

bool CPreviewImgDlg::Choose(wxWindow* owner, const std::string& title, const std::string& folder,
                            const std::string& file, const std::string& filter, std::string& path) {
    wxString chosen;
    // An empty title falls back to the default file-selector prompt of wxWidgets.
    const std::string shown = title.empty() ? std::string(wxFileSelectorPromptStr) : title;
    if (!Kept().CKeptFileDialog::Choose(owner, wxString::FromUTF8(shown), wxString::FromUTF8(folder),
                                        wxString::FromUTF8(file), wxString::FromUTF8(DialogWildcard(filter)), chosen))
        return false;
    path = chosen.ToStdString(wxConvUTF8);
    return true;
}

void CPreviewImgDlg::ResetExtraControls() {
    // The kept dialog reuses its panel, so each new showing starts from the document's setting
    // with no picture.
    if (auto* panel = dynamic_cast<PreviewPanel*>(GetExtraControl())) panel->Reset();
}

bool CPreviewImgDlg::ShowFile(CDibPreviewCtrl* preview, const std::string& path) {
    int components = 3;
    auto image = LoadPreviewImage(path, &components);
    if (!image) {
        preview->Clear();
        return false;
    }
    preview->SetImage(image->width, image->height, image->pixels.data(), components);
    return true;
}
