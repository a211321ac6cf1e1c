/*
 * A modal dialog that edits the grow and shrink bars of a chart's rows on a time-line track. The
 * CGrowShrinkModel m_model holds the rows, bars, current row, selection and scroll positions.
 * Every handler changes the model and then calls ShowModel, which rewrites the edits, button
 * states, row labels, scroll bars and track layout. Typed frames arrive through the edits' commit
 * events. Buttons go through OnCommand, and the track reports presses, drags and releases through
 * the OnTrack callbacks. Close ends the dialog with wxID_OK and Escape with wxID_CANCEL.
 */
#include "ui/animation/CGrowShrinkDlg.h"

#include "ui/animation/CTimeLineTrackCtrl.h"
#include "ui/animation/TimeLineArt.h"
#include "ui/properties/controls/CImageButton.h"
#include "ui/properties/controls/CNumEdit.h"
#include "ui/properties/controls/CPrivateMessageEvent.h"
#include "ui/properties/controls/FocusKeeper.h"
#include "ui/properties/controls/LayoutFit.h"

#include <wx/button.h>
#include <wx/scrolbar.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>
#include <cstdlib>

namespace {
enum : int { IDC_ROW_BAR = 1595, IDC_FRAME_BAR = 1598, IDC_CLOSE = 1 };
// One label id for each visible row of the track.
const int kRowLabelIds[5] = {1137, 1145, 1151, 1158, 1164};
// The captions double as tooltips; entry i matches kAlignBitmaps[i] and kAlignButtons[i].
const char* const kAlignCaptions[9] = {"Lj", "Rj", "Ew", "L'", "R'", "LS", "SL", "Ls'", "Sl'"};
// Each align button shows the picture of its action, as on the time line.
const int kAlignBitmaps[9] = {kArtStartToStart, kArtEndToEnd, kArtEqualWidth,
                              kArtStartEdgeToStart, kArtEndEdgeToEnd, kArtStartToEnd,
                              kArtEndToStart, kArtStartEdgeToEnd, kArtEndEdgeToStart};
}  // namespace

// fixedDuration is kept only for TypeStart; the chart and both lengths go to the model's Load.
CGrowShrinkDlg::CGrowShrinkDlg(wxWindow* parent, int, pnChart* chart, int growLength, int shrinkLength,
                               int fixedDuration)
    : wxDialog(parent, wxID_ANY, "Graph Grow / Shrink Time Setting"), m_bFixedDuration(fixedDuration) {
    // Picture and caption whole: the buttons are as large as both.
    auto button = [this](int id, int bitmap, const char* caption) {
        auto* b = new CImageButton(this, id, caption);
        const wxImage img = TimeLineBitmap(bitmap);
        // Without an image the button shows only its caption.
        if (img.IsOk()) b->SetImage(img, img.GetWidth(), img.GetHeight(), TimeLineMaskColour());
        b->SetToolTip(caption);
        const wxSize best = b->GetBestSize();
        // At least 30×24 pixels, even for a small picture.
        b->SetInitialSize(wxSize(std::max(30, best.x), std::max(24, best.y)));
        // m_buttons is keyed by control id, so ShowModel and Button can find each button.
        m_buttons[id] = b;
        return b;
    };
    auto* fields = new wxBoxSizer(wxHORIZONTAL);
    const int edits[3] = {IDC_START, IDC_END, IDC_DURATION};
    const char* labels[3] = {"Start Frame", "End Frame", "Duration"};
    for (int i = 0; i < 3; ++i) {
        fields->Add(new wxStaticText(this, wxID_ANY, labels[i]), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
        // Each edit is wide enough for a sample frame number.
        m_edits[edits[i]] = layout::FitEdit(new CNumEdit(this, edits[i]), layout::kFrameSample);
        fields->Add(m_edits[edits[i]], 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 12);
    }
    // The stretch spacer pushes the add and remove buttons to the right edge.
    fields->AddStretchSpacer();
    fields->Add(button(IDC_ADD_GROW, 358, "+ G"), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 4);
    fields->Add(button(IDC_ADD_SHRINK, 359, "+ S"), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 4);
    fields->Add(button(IDC_REMOVE, 360, "--"), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 4);
    // Made in the order of the dialog's controls: the align buttons and Close
    // before the row numbers and the scroll bars.
    auto* align = new wxBoxSizer(wxHORIZONTAL);
    for (int i = 0; i < 9; ++i)
        align->Add(button(CGrowShrinkModel::kAlignButtons[i], kAlignBitmaps[i], kAlignCaptions[i]), 0, wxRIGHT,
                   4);
    auto* close = new wxButton(this, IDC_CLOSE, "Close");
    CFocusKeeper::SetClosingButton(close);

    // The row numbers level with the track's rows, the track and its scroll bars.
    auto* numbers = new wxBoxSizer(wxVERTICAL);
    for (int i = 0; i < CGrowShrinkModel::kVisibleRows; ++i) {
        m_rowLabels[i] = new wxStaticText(this, kRowLabelIds[i], "", wxDefaultPosition, wxDefaultSize,
                                          wxST_NO_AUTORESIZE);
        // Wide enough for a four-digit row number.
        m_rowLabels[i]->SetMinSize(wxSize(m_rowLabels[i]->GetTextExtent("0000").x, -1));
        auto* row = new wxBoxSizer(wxVERTICAL);
        // Each label's cell is one track row high and centres its label, so the numbers line up
        // with the rows.
        row->SetMinSize(wxSize(-1, CTimeLineTrack::kRowHeight));
        row->AddStretchSpacer();
        row->Add(m_rowLabels[i], 0, wxEXPAND);
        row->AddStretchSpacer();
        numbers->Add(row, 0, wxEXPAND);
    }
    m_pTrack = new CTimeLineTrackCtrl(this, this, wxDefaultPosition);
    // The bars are as long as the track's height and width.
    m_pRowBar = new wxScrollBar(this, IDC_ROW_BAR, wxDefaultPosition, wxSize(-1, CTimeLineTrack::kHeight),
                                wxSB_VERTICAL);
    m_pFrameBar = new wxScrollBar(this, IDC_FRAME_BAR, wxDefaultPosition, wxSize(CTimeLineTrack::kWidth, -1),
                                  wxSB_HORIZONTAL);
    auto* rows = new wxBoxSizer(wxHORIZONTAL);
    rows->Add(m_pTrack);
    rows->Add(m_pRowBar, 0, wxLEFT, 2);
    auto* middle = new wxBoxSizer(wxVERTICAL);
    middle->Add(rows);
    middle->Add(m_pFrameBar, 0, wxTOP, 2);
    middle->Add(align, 0, wxTOP, 8);
    auto* track = new wxBoxSizer(wxHORIZONTAL);
    track->Add(numbers, 0, wxRIGHT, 4);
    track->Add(middle);

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(fields, 0, wxEXPAND | wxALL, 8);
    top->Add(track, 0, wxLEFT | wxRIGHT, 8);
    top->Add(close, 0, wxALIGN_RIGHT | wxALL, 8);
    SetSizerAndFit(top);

    // Every button, Close included, goes to OnCommand.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent& e) { OnCommand(e.GetId()); });
    Bind(kvEVT_WM_NUMEDIT_COMMIT, &CGrowShrinkDlg::OnCommit, this);
    auto scrolled = [this](wxScrollEvent& e) {
        // One handler serves both bars and tells them apart by the event's source.
        if (e.GetEventObject() == m_pRowBar) m_model.ScrollRowsTo(m_pRowBar->GetThumbPosition());
        else m_model.ScrollFramesTo(m_pFrameBar->GetThumbPosition());
        ShowModel();
    };
    // Every kind of scroll event moves the model, so the thumb and the track stay in step.
    for (wxScrollBar* bar : {m_pRowBar, m_pFrameBar}) {
        bar->Bind(wxEVT_SCROLL_CHANGED, scrolled);
        bar->Bind(wxEVT_SCROLL_THUMBTRACK, scrolled);
        bar->Bind(wxEVT_SCROLL_LINEUP, scrolled);
        bar->Bind(wxEVT_SCROLL_LINEDOWN, scrolled);
        bar->Bind(wxEVT_SCROLL_PAGEUP, scrolled);
        bar->Bind(wxEVT_SCROLL_PAGEDOWN, scrolled);
    }
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) {
        // Enter belongs to the edits; Escape closes.
        if (e.GetKeyCode() == WXK_ESCAPE) EndModal(wxID_CANCEL);
        else e.Skip();
    });

    // Close and the other buttons take the frames as typed, focus change or not.
    CommitTypedFieldsBeforeButtons(this);
    // The title changes only when Load succeeds; the model is shown either way.
    if (m_model.Load(chart, growLength, shrinkLength)) SetTitle(wxString::FromUTF8(m_model.Title()));
    ShowModel();
}

wxWindow* CGrowShrinkDlg::Button(int id) const {
    auto it = m_buttons.find(id);
    return it == m_buttons.end() ? nullptr : it->second;
}

CNumEdit* CGrowShrinkDlg::Edit(int id) const {
    auto it = m_edits.find(id);
    return it == m_edits.end() ? nullptr : it->second;
}

void CGrowShrinkDlg::ShowModel() {
    // With no rows the edits, bars and track are all disabled.
    const bool any = m_model.RowCount() > 0;
    m_edits[IDC_START]->ChangeValue(std::to_string(m_model.Start()));
    m_edits[IDC_END]->ChangeValue(std::to_string(m_model.End()));
    m_edits[IDC_DURATION]->ChangeValue(std::to_string(m_model.Duration()));
    // The edits are enabled only when the current row has a bar of the current kind.
    for (auto& [id, edit] : m_edits) edit->Enable(any && m_model.HasBar(m_model.CurrentRow(), m_model.CurrentKind()));
    m_buttons[IDC_ADD_GROW]->Enable(m_model.CanAddGrow());
    m_buttons[IDC_ADD_SHRINK]->Enable(m_model.CanAddShrink());
    m_buttons[IDC_REMOVE]->Enable(m_model.CanRemove());
    for (int id : CGrowShrinkModel::kAlignButtons) m_buttons[id]->Enable(m_model.AlignEnabled(id));
    for (int i = 0; i < CGrowShrinkModel::kVisibleRows; ++i) m_rowLabels[i]->SetLabel(m_model.RowLabel(i));
    // The range is the maximum + 1 and the thumb covers the visible rows, so the top row can reach
    // that maximum + 1 - visible rows; for example, a maximum of 11 with 5 visible rows allows a
    // top row of 7.
    m_pRowBar->SetScrollbar(m_model.TopRow(), CGrowShrinkModel::kVisibleRows, m_model.RowScrollMaximum() + 1,
                            CGrowShrinkModel::kVisibleRows);
    m_pFrameBar->SetScrollbar(m_model.FirstFrame(), CGrowShrinkModel::kPageFrames, m_model.FrameScrollRange(),
                              CGrowShrinkModel::kPageFrames);
    m_pRowBar->Enable(any);
    m_pFrameBar->Enable(any);
    m_pTrack->Enable(any);
    // The track's bars are laid out from the model, then repainted.
    LayOutGrowShrinkTrack(m_model, m_pTrack->Track());
    m_pTrack->Refresh();
}

void CGrowShrinkDlg::OnCommand(int id) {
    switch (id) {
    case IDC_ADD_GROW: m_model.AddGrow(); break;
    case IDC_ADD_SHRINK: m_model.AddShrink(); break;
    case IDC_REMOVE: m_model.Remove(); break;
    // Close ends the dialog without redrawing.
    case IDC_CLOSE: EndModal(wxID_OK); return;
    // Every other button id is one of the align buttons.
    default: m_model.Align(id); break;
    }
    ShowModel();
}

void CGrowShrinkDlg::OnCommit(CPrivateMessageEvent& event) {
    // WParam carries the id of the edit that committed.
    const int id = static_cast<int>(event.GetWParam());
    const CNumEdit* edit = Edit(id);
    if (!edit) return;
    // Text without leading digits reads as 0.
    const int value = std::atoi(edit->GetText().c_str());
    switch (id) {
    // Only a typed start frame takes the fixed-duration flag.
    case IDC_START: m_model.TypeStart(value, m_bFixedDuration != 0); break;
    case IDC_END: m_model.TypeEnd(value); break;
    case IDC_DURATION: m_model.TypeDuration(value); break;
    default: return;
    }
    ShowModel();
}

void CGrowShrinkDlg::OnTrackPress(int shift) {
    const CTimeLineTrack& track = m_pTrack->Track();
    const int row = track.PressedRow();
    // Entry 1 is the shrink bar; any other entry is treated as the grow bar.
    const int kind = track.PressedEntry() == 1 ? CGrowShrinkModel::kShrink : CGrowShrinkModel::kGrow;
    // Shift toggles the pressed bar in the selection, while a plain press clears the selection;
    // either way the bar becomes current.
    if (shift) m_model.ToggleSelection(row, kind);
    else m_model.ClearSelection();
    m_model.SetCurrent(row, kind);
    ShowModel();
}

void CGrowShrinkDlg::OnTrackPressNone() { ShowModel(); }

void CGrowShrinkDlg::OnTrackDrag(int mode, int dx) {
    // dx is passed to the model with the track's drag mode, then everything is redrawn.
    m_model.Drag(mode, dx);
    ShowModel();
}

void CGrowShrinkDlg::OnTrackRelease() { ShowModel(); }
