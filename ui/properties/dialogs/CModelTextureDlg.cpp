/*
 * Texture window for the object selected when it is built, plus a panel variant that adds a
 * wrap-mode choice and six face check boxes. CModelTextureDlg owns a CTextureWindowModel, m_model,
 * which holds the path, frame count, mapping, texture mode and faces. Each control writes into the
 * model and calls Apply to push the values to the object. Create builds the window once, opens the
 * model on the current view's selection and makes the model's m_onClosed call Go, which runs
 * m_closed once and destroys the window. The base calls the subclass through BuildExtra,
 * InitExtra, Filter and MissingFileText. The Move, Scale and Rotate toggles exclude one another
 * and show the active tool's U/V terms, which can then be typed live.
 */
#include "ui/properties/dialogs/CModelTextureDlg.h"

#include "editor/CKelvanoAppState.h"
#include "editor/CKelvanoDoc.h"
#include "editor/CKelvanoView.h"
#include "editor/PictureErrors.h"
#include "scene/pnPanel.h"
#include "ui/properties/controls/CImageButton.h"
#include "ui/properties/controls/CNumEdit.h"
#include "ui/properties/dialogs/CPreviewImgDlg.h"
#include "ui/properties/rules/ControlRules.h"
#include "ui/properties/controls/ObjectArt.h"
#include "ui/properties/controls/ThemeArt.h"
#include "ui/properties/rules/ObjectRules.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

#include <algorithm>
#include <fstream>

namespace {

// Empty when there is no app state.
std::string textureDir() {
    const CKelvanoAppState* app = GetAppState();
    return app ? app->m_strTextureDir : std::string();
}

bool runPreviewDialog(wxWindow* parent, const std::string& folder, const std::string& file, const std::string& filter,
                      std::string& path) {
    // Passes an empty first argument together with the folder, file and filter.
    return CPreviewImgDlg::Choose(parent, std::string(), folder, file, filter, path);
}

}  // namespace

CModelTextureDlg::CModelTextureDlg(wxWindow* owner, int templateId, int scaleId, int kind)
    : m_model(kind), m_nTemplate(templateId), m_nScaleId(scaleId), m_pOwner(owner) {
    // The lambda captures this, so Filter is looked up on each browse and the panel's own filter
    // applies there.
    m_chooser = [this](wxWindow* parent, const std::string& folder, const std::string& file, std::string& path) {
        return runPreviewDialog(parent, folder, file, Filter(), path);
    };
}

CModelTextureDlg::~CModelTextureDlg() {
    // Clears the model's callback so it cannot call Go on a window being destroyed.
    m_model.m_onClosed = nullptr;
    // m_closed only remains here when Go never ran, because Go moves it out. It is skipped while
    // the view is closing its tool windows.
    if (!m_closed) return;
    CKelvanoView* view = CurrentView();
    if (!(view && view->m_bClosingToolWindows)) m_closed();
}

void CModelTextureDlg::SetTextureFile(const std::string& path, int frames) {
    m_model.m_strPath = path;
    m_model.m_nFrames = frames;
}

void CModelTextureDlg::Go() {
    // Runs once: OnClose and the model's m_onClosed can both lead here.
    if (m_bGone) return;
    m_bGone = true;
    // The frame forgets the window at once: it may open a new one meanwhile.
    if (m_closed) {
        auto closed = std::move(m_closed);
        m_closed = nullptr;
        closed();
    }
    // Hidden first so the window vanishes at once, even though wxWidgets defers deleting a
    // top-level window.
    Hide();
    Destroy();
}

// Both lookups give null when no child has the id or it is of another type.
wxTextCtrl* CModelTextureDlg::Edit(int id) const { return dynamic_cast<wxTextCtrl*>(FindWindow(id)); }
wxToggleButton* CModelTextureDlg::Tool(int id) const { return dynamic_cast<wxToggleButton*>(FindWindow(id)); }

bool CModelTextureDlg::Create() {
    // Building happens once; a repeat call reports success without rebuilding.
    if (m_bBuilt) return true;
    wxWindow* owner = m_pOwner;
    if (!wxDialog::Create(owner, m_nTemplate, "Texture", wxDefaultPosition, wxDefaultSize,
                          wxDEFAULT_DIALOG_STYLE))
        return false;
    m_bBuilt = true;
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* file = new wxBoxSizer(wxHORIZONTAL);
    file->Add(new wxStaticText(this, wxID_ANY, "Image file"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    file->Add(new wxTextCtrl(this, IDC_FILE, "", wxDefaultPosition, wxSize(140, -1), wxTE_READONLY), 1);
    // Only template 182 gives the browse button "..." text next to its image.
    auto* browse = new CImageButton(this, IDC_BROWSE, m_nTemplate == 182 ? "..." : "");
    browse->SetImage(ObjectArt(26602), 15, 15, kArtMask);
    file->Add(browse, 0, wxLEFT, 4);
    top->Add(file, 0, wxEXPAND | wxALL, 8);

    auto* wrapping = new wxStaticBoxSizer(wxVERTICAL, this, "Wrapping");
    const wxString maps[] = {"Flat", "Cylindrical", "Spherical", "Reflection"};
    wrapping->Add(m_pWrapping = new wxChoice(this, IDC_WRAPPING, wxDefaultPosition, wxDefaultSize, 4, maps), 0,
                  wxEXPAND);
    // The subclass adds its own controls inside the Wrapping box.
    BuildExtra(this, wrapping);
    top->Add(wrapping, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);

    auto* mode = new wxStaticBoxSizer(wxHORIZONTAL, this, "Texture Mode");
    mode->Add(m_pTexMode = new wxChoice(this, IDC_TEXMODE), 0, wxRIGHT, 6);
    mode->Add(new CFocusLossEdit(this, IDC_FRAMES, "", wxDefaultPosition, wxSize(60, -1), wxTE_PROCESS_ENTER));
    mode->Add(m_pSpin = new wxSpinButton(this, IDC_FRAMES_SPIN), 0, wxALIGN_CENTER_VERTICAL);
    mode->Add(new wxStaticText(this, wxID_ANY, "frames"), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 4);
    top->Add(mode, 0, wxEXPAND | wxALL, 8);

    auto* mapping = new wxStaticBoxSizer(wxVERTICAL, this, "Mapping");
    auto* uv = new wxBoxSizer(wxHORIZONTAL);
    uv->Add(new wxStaticText(this, wxID_ANY, "U"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    uv->Add(new CFocusLossEdit(this, IDC_U, "", wxDefaultPosition, wxSize(70, -1), wxTE_PROCESS_ENTER));
    uv->Add(new wxStaticText(this, wxID_ANY, "V"), 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 4);
    uv->Add(new CFocusLossEdit(this, IDC_V, "", wxDefaultPosition, wxSize(70, -1), wxTE_PROCESS_ENTER));
    mapping->Add(uv);
    auto* tools = new wxBoxSizer(wxHORIZONTAL);
    tools->Add(new wxToggleButton(this, IDC_MOVE, "Move"));
    tools->Add(new wxToggleButton(this, m_nScaleId, "Scale"), 0, wxLEFT, 4);
    tools->Add(new wxToggleButton(this, IDC_ROTATE, "Rotate"), 0, wxLEFT, 4);
    tools->Add(new wxButton(this, IDC_RESET, "Reset"), 0, wxLEFT, 4);
    mapping->Add(tools, 0, wxTOP, 6);
    top->Add(mapping, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
    top->Add(new wxButton(this, IDC_CLOSE, "Clo&se"), 0, wxALIGN_RIGHT | wxALL, 8);
    SetSizerAndFit(top);

    // The window works on the object selected as it opens, and goes when
    // the view moves on (another selection or scene, an undo step, the mode).
    if (CKelvanoView* view = CurrentView())
        if (pnObject* object = CurrentSelection()) m_model.Open(*view, *object);
    m_model.m_onClosed = [this] { Go(); };

    // Initialisation as the window opens.
    int& wrapMode = m_model.m_nMapping;
    // Out-of-range modes count as 1 while the common controls are set up, but the choice shows
    // original - 1, or Flat. The original is restored before InitExtra, so the panel still sees
    // it, and clamped again after. For example, an original of 0 shows Flat, lets the panel read 0
    // as per-face, and then becomes 1.
    const int original = wrapMode;
    if (wrapMode < 1 || wrapMode > 4) wrapMode = 1;
    m_pWrapping->SetSelection(original >= 1 && original <= 4 ? original - 1 : 0);
    m_pTexMode->Append("Single");
    m_pTexMode->Append("Sequence");
    m_pTexMode->SetSelection(m_model.m_nTexMode == 1 ? 1 : 0);
    // At least one frame, matching the spin range below.
    if (m_model.m_nFrames < 1) m_model.m_nFrames = 1;
    m_pSpin->SetRange(1, 30000);
    m_pSpin->SetValue(m_model.m_nFrames);
    Edit(IDC_FRAMES)->ChangeValue(wxString::Format("%d", m_model.m_nFrames));
    Edit(IDC_FILE)->ChangeValue(wxString::FromUTF8(FileNamePart(m_model.m_strPath)));
    EnableTextureControls();
    ShowMapping(0, 0);
    // U and V stay disabled until a tool is toggled on.
    Edit(IDC_U)->Enable(false);
    Edit(IDC_V)->Enable(false);
    Edit(IDC_FILE)->SetToolTip(wxString::FromUTF8(FullTexturePath(m_model.m_strPath, textureDir())));
    wrapMode = original;
    InitExtra();
    if (wrapMode < 1 || wrapMode > 4) wrapMode = 1;

    m_pWrapping->Bind(wxEVT_CHOICE, [this](wxCommandEvent& e) { OnWrapping(e.GetSelection()); });
    m_pTexMode->Bind(wxEVT_CHOICE, [this](wxCommandEvent& e) { OnTextureMode(e.GetSelection()); });
    // The spin writes the edit, and Apply then reads it back, clamps it and sends it.
    m_pSpin->Bind(wxEVT_SPIN, [this](wxSpinEvent& e) {
        Edit(IDC_FRAMES)->ChangeValue(wxString::Format("%d", e.GetPosition()));
        Apply();
    });
    Edit(IDC_FRAMES)->Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& e) {
        // Focusing the frame count switches both the model and the choice to Sequence.
        m_model.m_nTexMode = 1;
        m_pTexMode->SetSelection(1);
        e.Skip();
    });
    Edit(IDC_FRAMES)->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { Apply(); });
    // Skip lets the normal focus handling continue after the count is applied.
    Edit(IDC_FRAMES)->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
        Apply();
        e.Skip();
    });
    // U and V move the texture as they are typed; Enter or the focus leaving
    // takes the typing as one step.
    for (int id : {IDC_U, IDC_V}) {
        Edit(id)->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnMappingEdited(); });
        Edit(id)->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { m_model.TakeTypedTerms(); });
        Edit(id)->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
            e.Skip();
            // Not while a step is applied: it may be replacing the object,
            // and the window closes with it.
            if (!IsBeingDeleted() && !UndoStepBeingApplied()) m_model.TakeTypedTerms();
        });
    }
    // The scale button's id comes from the constructor, so it is listed by variable.
    for (int id : {int(IDC_MOVE), m_nScaleId, int(IDC_ROTATE)})
        Tool(id)->Bind(wxEVT_TOGGLEBUTTON, [this, id](wxCommandEvent& e) { OnTool(id, e.IsChecked()); });
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnReset(); }, IDC_RESET);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Browse(); }, IDC_BROWSE);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnClose(); }, IDC_CLOSE);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { OnClose(); });
    // Escape is Close, as the close box (the window has no Cancel button).
    SetEscapeId(IDC_CLOSE);

    // Left of where it was placed, by its own width.
    wxPoint at = owner ? owner->GetScreenPosition() + wxPoint(owner->GetSize().x / 2, 80) : wxPoint(300, 100);
    // For example, with the owner at x 500 and 400 wide, the anchor is 700. A window 300 wide
    // moves to 400, and a result below 0 is clamped to the screen's left edge.
    at.x = std::max(0, at.x - GetSize().x);
    Move(at);
    Show();
    return true;
}

void CModelTextureDlg::EnableTextureControls() {
    // Nothing is enabled without a texture. The transform tools and Reset also need
    // m_bToolsAllowed, and the frame count and its spin need Sequence mode.
    const bool on = !m_model.m_strPath.empty();
    for (int id : {int(IDC_FILE), int(IDC_WRAPPING), int(IDC_TEXMODE), int(IDC_MOVE), m_nScaleId, int(IDC_ROTATE),
                   int(IDC_RESET)})
        if (wxWindow* w = FindWindow(id)) w->Enable(on && (m_bToolsAllowed || id == IDC_FILE || id == IDC_TEXMODE ||
                                                           id == IDC_WRAPPING));
    for (int id : {IDC_FRAMES, IDC_FRAMES_SPIN})
        if (wxWindow* w = FindWindow(id)) w->Enable(on && m_model.m_nTexMode == 1);
}

void CModelTextureDlg::SetToolsAllowed(bool allowed) {
    m_bToolsAllowed = allowed;
    // Disallowing the tools also switches off every tool in the window and in the model.
    if (!allowed) ClearTools();
    EnableTextureControls();
}

void CModelTextureDlg::ClearTools() {
    for (int id : {int(IDC_MOVE), m_nScaleId, int(IDC_ROTATE)})
        if (wxToggleButton* t = Tool(id)) t->SetValue(false);
    for (auto tool : {CTextureWindowModel::kMove, CTextureWindowModel::kScale, CTextureWindowModel::kRotate})
        m_model.SetTool(tool, false);
    ShowMapping(0, 0);
    Edit(IDC_U)->Enable(false);
    Edit(IDC_V)->Enable(false);
}

void CModelTextureDlg::ShowMapping(float u, float v) {
    // m_bGuard makes OnMappingEdited ignore the values written here. Values show to four places,
    // so 0.5 becomes "0.5000".
    m_bGuard = 1;
    Edit(IDC_U)->ChangeValue(wxString::Format("%.4f", u));
    Edit(IDC_V)->ChangeValue(wxString::Format("%.4f", v));
    m_bGuard = 0;
}

int CModelTextureDlg::TypedFrames() const {
    // The parsed count is clamped, so 0 becomes 1 and 45000 becomes 30000.
    return std::clamp(ParseLeadingInt(Edit(IDC_FRAMES)->GetValue().ToStdString()), 1, 30000);
}

// Writes the clamped value back so the model, the edit and the spin all agree.
void CModelTextureDlg::ReadFrames() {
    const int frames = TypedFrames();
    m_model.m_nFrames = frames;
    Edit(IDC_FRAMES)->ChangeValue(wxString::Format("%d", frames));
    m_pSpin->SetValue(frames);
}

void CModelTextureDlg::Apply() {
    // Every apply first takes the typed frame count, so a pending edit goes along with any other
    // change.
    ReadFrames();
    m_model.Apply();
}

void CModelTextureDlg::OnWrapping(int selection) {
    // Choice index 0 to 3 becomes mapping 1 to 4.
    m_model.m_nMapping = selection + 1;
    Apply();
}

void CModelTextureDlg::OnTextureMode(int selection) {
    m_model.m_nTexMode = selection == 1 ? 1 : 0;
    EnableTextureControls();
    Apply();
}

void CModelTextureDlg::OnTool(int id, bool on) {
    // Any id other than Move or Rotate means Scale, which is m_nScaleId.
    const auto tool = id == IDC_MOVE     ? CTextureWindowModel::kMove
                      : id == IDC_ROTATE ? CTextureWindowModel::kRotate
                                         : CTextureWindowModel::kScale;
    if (Tool(id)) Tool(id)->SetValue(on);
    m_model.SetTool(tool, on);
    if (!on) {
        ShowMapping(0, 0);
        Edit(IDC_U)->Enable(false);
        Edit(IDC_V)->Enable(false);
        return;
    }
    // Turning one tool on turns the other two buttons off.
    for (int other : {int(IDC_MOVE), m_nScaleId, int(IDC_ROTATE)})
        if (other != id) Tool(other)->SetValue(false);
    Edit(IDC_U)->Enable(true);
    Edit(IDC_V)->Enable(true);
    float u = 0, v = 0;
    // The fields show the tool's current terms from the model.
    m_model.TermsOf(tool, u, v);
    ShowMapping(u, v);
}

void CModelTextureDlg::OnMappingEdited() {
    if (m_bGuard) return;
    const float u = static_cast<float>(ParseLeadingFloat(Edit(IDC_U)->GetValue().ToStdString()));
    const float v = static_cast<float>(ParseLeadingFloat(Edit(IDC_V)->GetValue().ToStdString()));
    m_model.TypeTerms(u, v);
}

void CModelTextureDlg::OnReset() {
    // Nothing is reset when no object is open.
    if (!m_model.IsOpen()) return;
    m_model.Reset();
    // The shown values follow the active button: 1 and 1 for Scale, 0.5 and 0.5 for Move,
    // otherwise 0.
    if (Tool(m_nScaleId)->GetValue()) ShowMapping(1, 1);
    else if (Tool(IDC_MOVE)->GetValue()) ShowMapping(0.5f, 0.5f);
    else ShowMapping(0, 0);
}

std::string CModelTextureDlg::MissingFileText(const std::string& path) const { return "\"" + path + "\": not found"; }

std::string CModelTextureDlg::Filter() const {
    // The model and panel filters differ only in how many spaces pad the description.
    return "Texture Image (*.tga; *.bmp; *.jpg; *.png; *.rgb)" + std::string(27, ' ') +
           "|*.tga; *.bmp; *.jpg; *.png; *.rgb|";
}

std::string CPanelTextureDlg::Filter() const {
    return "Texture Image (*.tga; *.bmp; *.jpg; *.png; *.rgb)" + std::string(11, ' ') +
           "|*.tga; *.bmp; *.jpg; *.png; *.rgb|";
}

void CModelTextureDlg::Browse() {
    const std::string dir = textureDir();
    std::string& path = m_model.m_strPath;
    const std::string full = FullTexturePath(path, dir);
    // With no texture yet, the dialog starts in the default texture folder with no file. Otherwise
    // it starts in the texture's own folder with its name preselected.
    const std::string folder = path.empty() ? dir : FolderPart(full);
    std::string chosen;
    if (!m_chooser || !m_chooser(this, folder, path.empty() ? std::string() : FileNamePart(full), chosen)) {
        // A cancel keeps the texture and only refreshes which controls are enabled.
        EnableTextureControls();
        return;
    }
    // The panel variant uses a different message box title.
    const bool panel = dynamic_cast<CPanelTextureDlg*>(this) != nullptr;
    if (!std::ifstream(chosen, std::ios::binary).is_open()) {
        wxMessageBox(wxString::FromUTF8(MissingFileText(chosen)), panel ? "Kelvano" : "File open error",
                     wxOK | wxICON_STOP, this);
        return;
    }
    // A picture that cannot be read is refused: the texture stays as it is.
    std::string refusal;
    if (!CheckPictureFile(chosen, refusal)) {
        wxMessageBox(wxString::FromUTF8(refusal), panel ? "Kelvano" : "File open error", wxOK | wxICON_STOP, this);
        return;
    }
    // Stored under the default texture folder by its relative path, else by
    // its full path: other objects' textures stay where they are.
    path = StoredTexturePath(chosen, dir);
    // The field shows the stored name while the tooltip keeps the full chosen path.
    Edit(IDC_FILE)->ChangeValue(wxString::FromUTF8(FileNamePart(path)));
    Edit(IDC_FILE)->SetToolTip(wxString::FromUTF8(chosen));
    EnableTextureControls();
    Apply();
}

void CModelTextureDlg::OnClose() {
    // After Go, closing again does nothing.
    if (m_bGone) return;
    // Every other change went on the object as it was made; writing them all
    // again would undo what the page changed since (its texture Off).
    if (m_model.IsOpen() && TypedFrames() != m_model.m_nFrames) Apply();
    // The model is closed before Go so its callback cannot reach an already destroyed window.
    m_model.Close();
    Go();
}

// ---- the panel's window ----

const int CPanelTextureDlg::kFaceIds[6] = {1063, 1113, 1078, 1085, 1090, 1098};

namespace {
// 181 only when the app's templates name it, otherwise 214.
int panelTemplate() {
    const CKelvanoAppState* app = GetAppState();
    return app && app->m_templates.m_iddPanelTexture == 181 ? 181 : 214;
}
}  // namespace

// The panel always uses IDC_SCALE for its scale button and passes 4 as the kind.
CPanelTextureDlg::CPanelTextureDlg(wxWindow* owner) : CModelTextureDlg(owner, panelTemplate(), IDC_SCALE, 4) {}

wxCheckBox* CPanelTextureDlg::Face(int face) const {
    // Null for a face outside 0 to 5 or a missing box.
    return face >= 0 && face < 6 ? dynamic_cast<wxCheckBox*>(FindWindow(kFaceIds[face])) : nullptr;
}

void CPanelTextureDlg::SetTextureFile(const std::string& path, int frames, const int faces[6]) {
    CModelTextureDlg::SetTextureFile(path, frames);
    for (int f = 0; f < 6; ++f) m_model.m_faces[f] = faces[f];
    // Copies all six face flags; faces must point to six ints.
    m_bFileSet = true;
}

void CPanelTextureDlg::BuildExtra(wxWindow* parent, wxSizer* sizer) {
    auto* wrap = new wxStaticBoxSizer(wxVERTICAL, parent, "Wrap Mode");
    auto* radios = new wxBoxSizer(wxHORIZONTAL);
    radios->Add(m_pPerFace = new wxRadioButton(parent, IDC_PER_FACE, "Per Face", wxDefaultPosition, wxDefaultSize,
                                               wxRB_GROUP));
    radios->Add(m_pWrap = new wxRadioButton(parent, IDC_WRAP, "Wrapping"), 0, wxLEFT, 8);
    wrap->Add(radios);
    // In the template-181 layout, the first two face boxes read "z".
    const bool second = GetId() == 181;
    const char* names[6] = {second ? "z" : "Front", second ? "z" : "Back", "Left", "Right", "Top", "Buttom"};
    const int icons[6] = {400, 401, 402, 404, 405, 406};
    auto* faces = new wxFlexGridSizer(3, 4, 8);
    for (int f = 0; f < 6; ++f) {
        auto* one = new wxBoxSizer(wxHORIZONTAL);
        wxImage icon = ThemeImage(ObjectArt(icons[f]), &kArtMask);
        // The mask colour makes the icon's background transparent.
        icon.SetMaskColour(kArtMask.Red(), kArtMask.Green(), kArtMask.Blue());
        one->Add(new wxStaticBitmap(parent, wxID_ANY, wxBitmap(icon)), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 2);
        one->Add(new wxCheckBox(parent, kFaceIds[f], names[f]));
        faces->Add(one);
    }
    wrap->Add(faces, 0, wxTOP, 6);
    sizer->Add(wrap, 0, wxEXPAND | wxTOP, 6);
}

void CPanelTextureDlg::InitExtra() {
    // A mapping of 0 means per-face; any other value means wrapping.
    const bool wrapping = m_model.m_nMapping != 0;
    m_model.m_bWrapping = wrapping ? 1 : 0;
    (wrapping ? m_pWrap : m_pPerFace)->SetValue(true);
    int* faces = m_model.m_faces;
    if (wrapping) {
        // Wrapping covers every face.
        std::fill(faces, faces + 6, 1);
    } else {
        // In per-face mode the Wrapping choice shows Flat.
        dynamic_cast<wxChoice*>(FindWindow(IDC_WRAPPING))->SetSelection(0);
        // With no texture, or no face on, all six start on, so a per-face texture never starts
        // with no faces.
        if (m_model.m_strPath.empty() || std::count(faces, faces + 6, 0) == 6) std::fill(faces, faces + 6, 1);
    }
    for (int f = 0; f < 6; ++f) {
        Face(f)->SetValue(faces[f] != 0);
        // Bound here because the boxes only exist once BuildExtra has run.
        Face(f)->Bind(wxEVT_CHECKBOX, [this, f](wxCommandEvent& e) { OnFace(f, e.IsChecked()); });
    }
    m_pPerFace->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnWrapChoice(false); });
    m_pWrap->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnWrapChoice(true); });
    // Move, Scale and Rotate are only available while wrapping.
    SetToolsAllowed(wrapping);
}

void CPanelTextureDlg::OnWrapChoice(bool wrapping) {
    // Switching the wrap mode updates the tools and applies at once.
    m_model.m_bWrapping = wrapping ? 1 : 0;
    (wrapping ? m_pWrap : m_pPerFace)->SetValue(true);
    SetToolsAllowed(wrapping);
    Apply();
}

void CPanelTextureDlg::OnFace(int face, bool on) {
    // Out-of-range faces are ignored.
    if (face < 0 || face >= 6) return;
    m_model.m_faces[face] = on ? 1 : 0;
    Face(face)->SetValue(on);
    // Ticking any face switches to per-face mode and turns the tools off.
    m_model.m_bWrapping = 0;
    m_pPerFace->SetValue(true);
    SetToolsAllowed(false);
    Apply();
}

std::string CPanelTextureDlg::MissingFileText(const std::string& path) const {
    return "The texture image, \"" + path + "\" does not exist.";
}
