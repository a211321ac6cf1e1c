/*
 * Dialogs for picking a shape model by clicking a stock thumbnail, typing a file name or browsing
 * for a .3ds/.obj file, with the pick held in m_strResult. CCutShapeDlg and CJointShapeDlg share
 * one delegating constructor and differ only in title, name list and the rows argument of the
 * grid. ShowModal fills the list on first show, selects the thumbnail of m_strInitialFile or else
 * the first one, and shows the result's file name. m_bTyped marks a result taken from typing,
 * which OnOk checks before closing. ShowResult clears that flag because ChangeValue raises no
 * wxEVT_TEXT.
 */
#include "ui/properties/dialogs/CCutShapeDlg.h"

#include "assets/sgModelTable.h"
#include "editor/CKelvanoAppState.h"
#include "ui/properties/controls/CImageButton.h"
#include "ui/properties/controls/CPrivateMessageEvent.h"
#include "ui/properties/controls/CThumbnailListCtrl.h"
#include "ui/properties/controls/FileDialogs.h"
#include "ui/properties/rules/GraphRules.h"
#include "ui/properties/controls/ObjectArt.h"
#include "ui/properties/rules/ObjectRules.h"

#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <fstream>

namespace {

// Returns the text after the last '/', or the whole path when it has none; for example "a/b/c.3ds"
// gives "c.3ds". Only '/' counts as a separator here.
std::string nameOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

// The kind selects which cut-shape names fill the list.
CCutShapeDlg::CCutShapeDlg(wxWindow* parent, CKelvanoAppState& app, int kind)
    : CCutShapeDlg(parent, app, "Cut Shape", CutShapeNames(kind), 4) {}

CJointShapeDlg::CJointShapeDlg(wxWindow* parent, CKelvanoAppState& app)
    : CCutShapeDlg(parent, app, "Joint Shape", JointShapeNames(), 1) {}

CCutShapeDlg::CCutShapeDlg(wxWindow* parent, CKelvanoAppState& app, const char* title,
                           std::vector<std::string> shapes, int rows)
    : wxDialog(parent, wxID_ANY, title), m_app(app), m_shapes(std::move(shapes)) {
    m_pList = new CThumbnailListCtrl;
    m_pList->SetGrid(4, rows);
    m_pList->Create(wxBORDER_SUNKEN, this, 10, 10);
    m_pList->SetId(IDC_LIST);
    // The list's created size becomes its minimum, so the sizer layout keeps the whole thumbnail
    // grid.
    m_pList->SetMinSize(m_pList->GetSize());
    m_pFile = new wxTextCtrl(this, IDC_FILE, "", wxDefaultPosition, wxSize(160, -1));
    auto* browse = new CImageButton(this, IDC_BROWSE, "", wxDefaultPosition, wxSize(24, 24));
    browse->SetImage(ObjectArt(26602), 15, 15, kArtMask);
    auto* file = new wxBoxSizer(wxHORIZONTAL);
    file->Add(new wxStaticText(this, wxID_ANY, "File"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    file->Add(m_pFile, 1, wxRIGHT, 4);
    file->Add(browse);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(m_pList, 0, wxALL, 10);
    top->Add(file, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 10);
    SetSizerAndFit(top);
    Bind(kvEVT_WM_THUMB_CLICK, &CCutShapeDlg::OnThumbClick, this);
    browse->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBrowse(); });
    // Only user typing reaches this handler, so the typed text becomes the result as it stands and
    // is flagged for the file check in OnOk.
    m_pFile->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
        m_strResult = m_pFile->GetValue().ToStdString(wxConvUTF8);
        m_bChosen = m_bTyped = true;
    });
    // OK goes through OnOk so that a typed name which cannot be found keeps the dialog open.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOk(); }, wxID_OK);
}

// A thumbnail or browsed result has m_bTyped false and closes without this check.
void CCutShapeDlg::OnOk() {
    // A typed name is taken only when it names a file, as the model look-up
    // finds it (beside the scene, in the program folder or its ChartSlices).
    if (m_bTyped && !std::ifstream(sgModelTable::instance().resolve(m_strResult), std::ios::binary).is_open()) {
        wxMessageBox(wxString::FromUTF8("\"" + m_strResult + "\": not found"), "File open error",
                     wxOK | wxICON_ERROR, this);
        // The dialog stays open with the focus back in the name field for correction.
        m_pFile->SetFocus();
        return;
    }
    EndModal(wxID_OK);
}

int CCutShapeDlg::ShowModal() {
    // Filling happens here rather than in the constructor, so an m_strInitialFile set after
    // construction still decides the first selection.
    Fill();
    return wxDialog::ShowModal();
}

void CCutShapeDlg::Fill() {
    // Filled once only: a later ShowModal keeps the earlier list and selection.
    if (m_pList->Grid().Count() > 0) return;
    const std::string folder = m_app.GetProgramDir() + "/ChartSlices/";
    for (const std::string& shape : m_shapes) m_pList->AddItem(folder + shape + ".bmp");
    // Falls back to index 0 when there is no initial file or when its name part matches no
    // thumbnail.
    if (m_strInitialFile.empty() || !m_pList->SelectByName(nameOf(m_strInitialFile))) m_pList->SelectIndex(0);
    // The result is the model paired with the selected picture, not the picture's own path.
    m_strResult = ShapeModelOfPicture(m_pList->GetSelectedName());
    ShowResult();
}

void CCutShapeDlg::ShowResult() {
    m_pFile->ChangeValue(wxString::FromUTF8(nameOf(m_strResult)));
    m_bTyped = false;
}

void CCutShapeDlg::OnThumbClick(CPrivateMessageEvent& event) {
    const std::string picture = m_pList->GetSelectedName();
    // A click that leaves nothing selected changes nothing.
    if (picture.empty()) return;
    m_strResult = ShapeModelOfPicture(picture);
    ShowResult();
    m_bChosen = true;
    // When the event's WParam is 1 and the dialog is modal, the click also accepts the dialog.
    if (event.GetWParam() == 1 && IsModal()) EndModal(wxID_OK);
}

void CCutShapeDlg::OnBrowse() {
    // The current directory never changes: the dialog starts in the model
    // folder and upper-case extensions count too.
    wxString chosen;
    if (!ChooseFile("model", wxFD_OPEN, this, wxFileSelectorPromptStr, wxString::FromUTF8(m_app.GetModelDir()), "",
                    wxString::FromUTF8(DialogWildcard("3ds File (*.3ds; *.obj) |*.3ds; *.obj|")), chosen)) {
        // A cancelled browse clears m_bChosen but leaves m_strResult as it was.
        m_bChosen = false;
        return;
    }
    const std::string path = chosen.ToStdString(wxConvUTF8);
    // An unopenable file is reported and the earlier result stays.
    if (!std::ifstream(path, std::ios::binary).is_open()) {
        wxMessageBox(wxString::FromUTF8("\"" + path + "\": not found"), "File open error", wxOK | wxICON_ERROR, this);
        return;
    }
    // A browsed model keeps its own name and extension.
    m_strResult = path;
    // The chosen file's folder becomes the start folder for the next browse.
    m_app.SetModelDir(wxFileName(chosen).GetPath().ToStdString(wxConvUTF8));
    ShowResult();
    m_bChosen = true;
}
