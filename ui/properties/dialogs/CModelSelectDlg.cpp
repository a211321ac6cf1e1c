/*
 * Model selection dialog laid out at fixed pixel positions, with stock model thumbnails, an object
 * name field and a read-only file field with a browse button. On the first ShowModal, InitDialog
 * fills the thumbnails, selects the first, proposes a unique name from the current view unless the
 * name is fixed, and takes that thumbnail's model path. Thumbnail clicks and Browse replace
 * m_strModelPath and set m_nChosen. Typing in the name field updates m_strResultName. OK, and a
 * thumbnail click that accepts, both pass through CheckName first. Browsing goes through
 * m_chooser, which the constructor sets to runFileDialog.
 */
#include "ui/properties/dialogs/CModelSelectDlg.h"

#include "editor/CKelvanoAppState.h"
#include "editor/CKelvanoView.h"
#include "ui/properties/controls/CImageButton.h"
#include "ui/properties/controls/CPrivateMessageEvent.h"
#include "ui/properties/controls/CThumbnailListCtrl.h"
#include "ui/properties/controls/FileDialogs.h"
#include "ui/properties/controls/ObjectArt.h"
#include "ui/properties/rules/ObjectRules.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <fstream>

namespace {

// True when the file can be opened for binary reading.
bool readable(const std::string& path) { return std::ifstream(path, std::ios::binary).is_open(); }

// The program never changes its current folder; upper-case extensions count.
bool runFileDialog(wxWindow* parent, const std::string& folder, std::string& path) {
    // When ChooseFile returns false, path is left untouched and false is returned.
    wxString chosen;
    if (!ChooseFile("model", wxFD_OPEN, parent, wxFileSelectorPromptStr, wxString::FromUTF8(folder), "",
                    wxString::FromUTF8(DialogWildcard("3ds File (*.3ds; *.obj) |*.3ds; *.obj|")), chosen))
        return false;
    path = chosen.ToStdString(wxConvUTF8);
    return true;
}

}  // namespace

CModelSelectDlg::CModelSelectDlg(int templateId, wxWindow* parent)
    : wxDialog(parent, templateId, "Model Selection"), m_chooser(runFileDialog) {
    // Fixed places as in the layout: the thumbnails at (12, 40).
    m_pList = new CThumbnailListCtrl;
    m_pList->SetGrid(4, 4);
    m_pList->Create(wxBORDER_NONE, this, 12, 40);
    // Every later position derives from the list's size. For a 300×200 list, bottom is 240 and the
    // name field spans x 60 to 312, the list's right edge. The file field spans 60 to 284, with
    // the browse button at 290 to 314.
    const int listWidth = m_pList->GetSize().x, bottom = 40 + m_pList->GetSize().y;
    new wxStaticText(this, wxID_ANY, "Name", wxPoint(12, 12));
    m_pName = new wxTextCtrl(this, IDC_NAME, "", wxPoint(60, 6), wxSize(listWidth - 48, -1));
    new wxStaticText(this, wxID_ANY, "File", wxPoint(12, bottom + 14));
    m_pFile = new wxTextCtrl(this, IDC_FILE, "", wxPoint(60, bottom + 8), wxSize(listWidth - 76, -1), wxTE_READONLY);
    auto* browse = new CImageButton(this, IDC_BROWSE, "", wxPoint(listWidth - 10, bottom + 8), wxSize(24, 24));
    browse->SetImage(ObjectArt(26602), 15, 15, kArtMask);
    // The button row sits 12 pixels below whichever is taller, the file field or the 24-pixel
    // browse button.
    const int buttons = bottom + 8 + std::max(m_pFile->GetSize().y, 24) + 12;
    auto* ok = new wxButton(this, wxID_OK, "OK", wxPoint(12, buttons));
    // Cancel is right-aligned with the list's right edge, at listWidth + 12.
    new wxButton(this, wxID_CANCEL, "Cancel", wxPoint(listWidth + 12 - ok->GetSize().x, buttons));
    ok->SetDefault();
    // A 12-pixel margin is kept on every side.
    SetClientSize(listWidth + 24, buttons + ok->GetSize().y + 12);

    Bind(kvEVT_WM_THUMB_CLICK, &CModelSelectDlg::OnThumbClick, this);
    browse->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Browse(); });
    m_pName->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnNameChange(); });
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        if (CheckName()) EndModal(wxID_OK);
    }, wxID_OK);
}

int CModelSelectDlg::ShowModal() {
    InitDialog();
    return wxDialog::ShowModal();
}

void CModelSelectDlg::InitDialog() {
    // Runs once, so reopening the dialog keeps the earlier name and choice.
    if (m_bFilled) return;
    m_bFilled = true;
    const CKelvanoAppState* app = GetAppState();
    // Without app state the folder becomes "/Models/" alone.
    const std::string folder = (app ? app->GetProgramDir() : std::string()) + "/Models/";
    for (const char* stock : kStockModelNames) m_pList->AddItem(folder + stock + ".bmp");
    m_pList->SelectIndex(0);
    // A fixed name is kept as set. Otherwise the view proposes a unique name based on "Model";
    // with no view, the name stays as it was.
    if (!m_bNameFixed)
        if (CKelvanoView* view = CurrentView()) m_strResultName = view->MakeUniqueObjectName("Model");
    m_strModelPath = ModelPathOfThumbnail(m_pList->GetSelectedName());
    // Zero means the user has not yet picked, even though the first thumbnail's model path is
    // already set.
    m_nChosen = 0;
    ShowMembers();
}

void CModelSelectDlg::ShowMembers() {
    // ChangeValue raises no wxEVT_TEXT, so OnNameChange does not run from here.
    m_pFile->ChangeValue(wxString::FromUTF8(FileNamePart(m_strModelPath)));
    m_pName->ChangeValue(wxString::FromUTF8(m_strResultName));
}

void CModelSelectDlg::OnThumbClick(CPrivateMessageEvent& event) {
    const std::string picture = m_pList->GetSelectedName();
    if (picture.empty()) return;
    m_strModelPath = ModelPathOfThumbnail(picture);
    m_nChosen = 1;
    ShowMembers();
    // Accepting on a click still needs a non-empty name.
    if (event.GetWParam() == 1 && IsModal() && CheckName()) EndModal(wxID_OK);
}

void CModelSelectDlg::OnNameChange() {
    // With a fixed name, any typing is reverted at once by rewriting both fields.
    if (m_bNameFixed) {
        ShowMembers();
        return;
    }
    const std::string typed = m_pName->GetValue().ToStdString(wxConvUTF8);
    CKelvanoView* view = CurrentView();
    // The stored name is the view's unique variant of the typed text, and the field keeps showing
    // what was typed. Empty text stays empty so CheckName can refuse it.
    m_strResultName = view && !typed.empty() ? view->MakeUniqueObjectName(typed) : typed;
}

bool CModelSelectDlg::CheckName() {
    if (!m_strResultName.empty()) return true;
    // No object can take an empty name: refused as a taken one is elsewhere.
    wxMessageBox("\"\" is Already used!", "Name duplicated!!", wxOK | wxICON_STOP, this);
    m_pName->SetFocus();
    return false;
}

void CModelSelectDlg::Browse() {
    CKelvanoAppState* app = GetAppState();
    std::string path;
    // A missing chooser or a cancelled browse clears m_nChosen but keeps the earlier path.
    if (!m_chooser || !m_chooser(this, app ? app->GetModelDir() : std::string(), path)) {
        m_nChosen = 0;
        return;
    }
    // The previous choice stands until a browsed file opens.
    if (!readable(path)) {
        wxMessageBox(wxString::FromUTF8("\"" + path + "\": not found"), "File open error", wxOK | wxICON_STOP, this);
        return;
    }
    m_strModelPath = path;
    // The file's folder becomes the app's model folder for the next browse.
    if (app) app->SetModelDir(FolderPart(path));
    ShowMembers();
    m_nChosen = 1;
}
