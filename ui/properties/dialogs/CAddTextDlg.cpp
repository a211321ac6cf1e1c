/*
 * The Add Text dialog: a text line shown in the chosen face, size and slant, a name line, and a
 * hidden grid of characters that the More toggle shows. The constructor builds the controls, sets
 * the opening values and binds the handlers. Each handler rebuilds the text font through
 * MakeTextFont and refits the dialog. Clicking a grid cell adds its character to the text. OK is
 * intercepted so the dialog closes only when the name is free in the current view's scene.
 */
#include "ui/properties/dialogs/CAddTextDlg.h"

#include "editor/CKelvanoAppState.h"
#include "editor/CKelvanoView.h"
#include "platform/FontOutline.h"
#include "scene/pnScene.h"
#include "ui/properties/rules/ControlRules.h"
#include "ui/properties/rules/TextRules.h"
#include "ui/properties/controls/ThemeArt.h"
#include "ui/properties/controls/ToolTips.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

#include <algorithm>

namespace {

enum : int { IDC_TEXT = 1313, IDC_FACE = 1537, IDC_SIZE = 1485, IDC_ITALIC = 1060, IDC_NAME = 1336, IDC_MORE = 1143,
             IDC_MARKER = 1523 };

constexpr int kCellWidth = 26;
constexpr int kCellPad = 6;

wxFont pixelFont(const std::string& face, int height, bool italic) {
    // A size of 0 by height asks for a font of that pixel height; a height of zero or less becomes
    // 1.
    wxFontInfo info(wxSize(0, height > 0 ? height : 1));
    info.FaceName(wxString::FromUTF8(face)).Italic(italic);
    return wxFont(info);
}

// Icon 403: a slanted I on the button's face.
wxBitmap italicIcon() {
    wxBitmap bmp(16, 16);
    {
        wxMemoryDC dc(bmp);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        dc.SetPen(wxPen(*wxBLACK, 2));
        dc.DrawLine(9, 2, 6, 14);
        dc.DrawLine(6, 2, 12, 2);
        dc.DrawLine(3, 14, 9, 14);
    }
    wxImage image = bmp.ConvertToImage();
    // White becomes the mask, so ThemeImage keeps the background and mirrors only the black
    // strokes on a dark theme.
    image.SetMaskColour(255, 255, 255);
    return wxBitmap(ThemeImage(image));
}

}  // namespace

CGlyphCells::CGlyphCells(wxWindow* parent, wxWindowID id)
    : wxWindow(parent, id, wxDefaultPosition, wxDefaultSize, wxBORDER_SUNKEN), m_present(kCount, false) {
    // The paint background style is required by wxAutoBufferedPaintDC and stops wx from erasing
    // first, which avoids flicker.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CGlyphCells::OnPaint, this);
}

void CGlyphCells::SetFace(const std::string& face, int height, bool italic) {
    m_strFace = face;
    m_nHeight = height;
    m_bItalic = italic;
    // A cell stays empty where the face has no glyph of its own.
    FontOutline font(FontRequest{face, height, 400, italic});
    // Cell i stands for character code 33 + i and is marked present only when the font loads and
    // has that glyph.
    for (int i = 0; i < kCount; ++i) m_present[i] = font.ok() && font.hasGlyph(33 + i);
    // The row height follows the font height, so the best size is recomputed.
    InvalidateBestSize();
    Refresh();
}

std::string CGlyphCells::CellText(int index) const {
    // An empty string means out of range or no glyph; callers treat it as nothing to draw or
    // insert.
    if (index < 0 || index >= kCount || !m_present[index]) return "";
    return std::string(1, static_cast<char>(33 + index));
}

wxRect CGlyphCells::CellRect(int index) const {
    const int rowHeight = m_nHeight + kCellPad;
    // Cells run left to right in rows of kColumns, each kCellWidth wide and the font height plus
    // kCellPad tall: index kColumns + 1 sits in the second row, second column.
    return wxRect((index % kColumns) * kCellWidth, (index / kColumns) * rowHeight, kCellWidth, rowHeight);
}

int CGlyphCells::CellAt(const wxPoint& point) const {
    for (int i = 0; i < kCount; ++i)
        if (CellRect(i).Contains(point)) return i;
    // -1 for a point between or beyond the cells, which CellText turns into an empty string.
    return -1;
}

wxSize CGlyphCells::DoGetBestSize() const {
    // The row count rounds up, so a part-filled last row still gets room; 4 extra pixels go to
    // each side of the grid.
    const int rows = (kCount + kColumns - 1) / kColumns;
    return wxSize(kColumns * kCellWidth + 4, rows * (m_nHeight + kCellPad) + 4);
}

void CGlyphCells::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    dc.SetFont(pixelFont(m_strFace, m_nHeight, m_bItalic));
    dc.SetPen(wxPen(wxColour(0xC0, 0xC0, 0xC0)));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    // Every cell's outline is drawn, even an empty one, so the grid stays regular.
    for (int i = 0; i < kCount; ++i) {
        const wxRect r = CellRect(i);
        dc.DrawRectangle(r);
        const std::string text = CellText(i);
        if (text.empty()) continue;
        const wxSize extent = dc.GetTextExtent(text);
        // Centred in the cell: a 10-pixel glyph in a 26-pixel cell starts 8 pixels in.
        dc.DrawText(text, r.x + (r.width - extent.x) / 2, r.y + (r.height - extent.y) / 2);
    }
}

CAddTextDlg::CAddTextDlg(int templateId, wxWindow* parent)
    : wxDialog(parent, templateId, "Text", wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    m_pText = new wxTextCtrl(this, IDC_TEXT, "", wxDefaultPosition, wxSize(420, -1));
    top->Add(m_pText, 0, wxALL | wxEXPAND, 8);

    auto* line = new wxBoxSizer(wxHORIZONTAL);
    m_faces = outlineFontFamilies();
    wxArrayString faces;
    for (const std::string& f : m_faces) faces.Add(wxString::FromUTF8(f));
    m_pFace = new wxChoice(this, IDC_FACE, wxDefaultPosition, wxDefaultSize, faces);
    line->Add(m_pFace, 1, wxRIGHT, 6);
    wxArrayString sizes;
    for (const char* s : {"20", "24", "28", "32", "40", "48", "64", "80", "96", "112"}) sizes.Add(s);
    m_pSize = new wxComboBox(this, IDC_SIZE, "", wxDefaultPosition, wxSize(70, -1), sizes, wxCB_READONLY);
    line->Add(m_pSize, 0, wxRIGHT, 6);
    m_pItalic = new wxCheckBox(this, IDC_ITALIC, "Italic");
    line->Add(new wxStaticBitmap(this, wxID_ANY, italicIcon()), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 2);
    line->Add(m_pItalic, 0, wxALIGN_CENTER_VERTICAL);
    top->Add(line, 0, wxLEFT | wxRIGHT | wxEXPAND, 8);

    auto* nameLine = new wxBoxSizer(wxHORIZONTAL);
    // Only template 207 shows the label with a colon.
    nameLine->Add(new wxStaticText(this, wxID_ANY, templateId == 207 ? "Name:" : "Name"), 0,
                  wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    m_pName = new wxTextCtrl(this, IDC_NAME, "");
    m_pName->SetMaxLength(CKelvanoView::kMaxObjectNameChars);
    nameLine->Add(m_pName, 1);
    m_pMore = new wxToggleButton(this, IDC_MORE, "More >>");
    nameLine->Add(m_pMore, 0, wxLEFT, 6);
    top->Add(nameLine, 0, wxALL | wxEXPAND, 8);
    // The OK button's event is bound below, replacing wx's default closing on OK.
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALL | wxEXPAND, 8);
    top->Add(new wxStaticText(this, IDC_MARKER, ""), 0);
    m_pCells = new CGlyphCells(this, CGlyphCells::kFirstCellId);
    top->Add(m_pCells, 0, wxALL, 8);
    SetSizer(top);

    // Opening: compact, "Arial" (or what stands for it), size 64.
    m_nScale = 15;
    m_nSize = 64;
    m_strFace = PickFace(m_faces, "Arial", matchedFontFamily("Arial"));
    for (size_t i = 0; i < m_faces.size(); ++i)
        if (m_faces[i] == m_strFace) m_pFace->SetSelection(static_cast<int>(i));
    AddControlTip(m_pFace, wxString::FromUTF8(m_strFace));
    // Index 6 of the size list is "64", matching m_nSize.
    m_pSize->SetSelection(6);
    MakeTextFont();
    m_pText->ChangeValue("");
    // In integers 15 / 10 * 15 is 15, so the cells start 15 pixels tall.
    m_pCells->SetFace(m_strFace, m_nScale / 10 * 15, false);
    if (CKelvanoView* view = CurrentView()) m_strName = view->MakeUniqueObjectName("Text");
    m_pName->ChangeValue(wxString::FromUTF8(m_strName));
    // The grid starts hidden and Fit follows, so the dialog opens compact until More is pressed.
    top->Hide(m_pCells);
    Fit();

    m_pFace->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnFaceChange(); });
    m_pSize->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { OnSizeChange(); });
    m_pItalic->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnItalicChange(); });
    m_pMore->Bind(wxEVT_TOGGLEBUTTON, [this](wxCommandEvent&) { OnMore(); });
    m_pText->Bind(wxEVT_TEXT, [this](wxCommandEvent& e) {
        m_strText = m_pText->GetValue().ToStdString(wxConvUTF8);
        e.Skip();
    });
    m_pCells->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& e) {
        OnCellClick(e.GetPosition());
        e.Skip();
    });
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        // Without TryOK's approval the dialog stays open with a fresh name filled in.
        if (TryOK()) EndModal(wxID_OK);
    }, wxID_OK);
    m_pText->SetFocus();
}

void CAddTextDlg::ReadControls() {
    // The flags are kept as 0 or 1.
    m_bItalic = m_pItalic->GetValue() ? 1 : 0;
    m_bMore = m_pMore->GetValue() ? 1 : 0;
    m_strName = m_pName->GetValue().ToStdString(wxConvUTF8);
}

void CAddTextDlg::MakeTextFont() {
    // Measured once, while negative, from the edit's first font: the frame is the best height
    // minus one line, never below zero.
    if (m_nTextFrame < 0) m_nTextFrame = std::max(0, m_pText->GetBestSize().y - m_pText->GetCharHeight());
    m_nTextFontHeight = PreviewFontHeight(m_nSize, m_nScale);
    m_pText->SetFont(pixelFont(m_strFace, m_nTextFontHeight, m_bItalic != 0));
    // The toolkit tells the taller line only once the edit is drawn: the
    // dialog makes room for it now, so the buttons below keep their size.
    m_pText->SetMinSize(wxSize(m_pText->GetMinSize().x, m_pText->GetCharHeight() + m_nTextFrame));
}

void CAddTextDlg::OnFaceChange() {
    const int at = m_pFace->GetSelection();
    // No selection, or an index past the known faces, changes nothing.
    if (at < 0 || at >= static_cast<int>(m_faces.size())) return;
    m_strFace = m_faces[at];
    AddControlTip(m_pFace, wxString::FromUTF8(m_strFace));
    m_pCells->SetFace(m_strFace, PreviewFontHeight(15, m_nScale), m_bItalic != 0);
    MakeTextFont();
    Layout();
    // m_bMore is the toggle's state as last read; with the grid shown the dialog is refitted to
    // the grid's new row height, otherwise Layout alone is enough.
    if (m_bMore) Fit();
}

void CAddTextDlg::OnSizeChange() {
    const int at = m_pSize->GetSelection();
    if (at < 0) return;
    // The text of the chosen entry is parsed, so "64" sets 64.
    m_nSize = static_cast<int>(ParseLeadingFloat(m_pSize->GetString(at).ToStdString()));
    MakeTextFont();
    Fit();
}

void CAddTextDlg::OnItalicChange() {
    // Reads all three controls so that m_bItalic matches the box before the font is rebuilt.
    ReadControls();
    MakeTextFont();
    Fit();
}

void CAddTextDlg::OnMore() {
    ReadControls();
    GetSizer()->Show(m_pCells, m_bMore != 0);
    Fit();
}

void CAddTextDlg::OnCellClick(const wxPoint& point) {
    const std::string cell = m_pCells->CellText(m_pCells->CellAt(point));
    if (cell.empty()) return;
    long from = 0, to = 0;
    m_pText->GetSelection(&from, &to);
    if (from < to) {
        // A selection is replaced by the character.
        m_pText->Replace(from, to, wxString::FromUTF8(cell));
    } else {
        // The character goes to the end, wherever the caret stands.
        m_strText += cell;
        // ChangeValue sends no text event, so m_strText is updated by hand just above.
        m_pText->ChangeValue(wxString::FromUTF8(m_strText));
    }
    // Resynchronised in both branches, since Replace leaves m_strText untouched.
    m_strText = m_pText->GetValue().ToStdString(wxConvUTF8);
}

bool CAddTextDlg::TryOK() {
    CKelvanoView* view = CurrentView();
    if (!view || !view->GetScene()) return false;
    ReadControls();
    // An empty name could never be added: refused like a taken one.
    if (view->GetScene()->isObjectNameFree(m_strName.c_str())) {
        // The text is taken from the control itself in case no text event has stored it yet.
        m_strText = m_pText->GetValue().ToStdString(wxConvUTF8);
        return true;
    }
    if (view->GetHost())
        view->GetHost()->MessageBox(m_strName.empty() ? std::string("Please enter a name.")
                                                      : "\"" + m_strName + "\" is alreay used!",
                                    "Name conflicted !", KV_MB_OK | KV_MB_ICONWARNING);
    // A name that is already taken, or an empty one, is replaced by the view's unique suggestion,
    // so pressing OK again can succeed.
    m_strName = view->MakeUniqueObjectName("Text");
    m_pName->ChangeValue(wxString::FromUTF8(m_strName));
    return false;
}
