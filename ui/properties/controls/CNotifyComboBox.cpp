#include "ui/properties/controls/CNotifyComboBox.h"

#include "ui/properties/controls/CNumEdit.h"
#include "ui/properties/controls/CPrivateMessageEvent.h"

CNotifyComboBox::CNotifyComboBox(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos,
                                 const wxSize& size, const wxArrayString& choices, long style)
    : wxComboBox(parent, id, value, pos, size, choices, style | wxTE_PROCESS_ENTER), m_strTaken(Text()) {
    Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { Report(1); });
    Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
        e.Skip();
        wxWindow* owner = GetParent();
        // Only what the user typed since it was taken: after Enter the focus
        // still leaves, and taken again then the text would go over what a
        // command changed meanwhile (an Undo that shows the page anew takes
        // the focus from it while its step is applied).
        if (!IsBeingDeleted() && !(owner && owner->IsBeingDeleted()) && !UndoStepBeingApplied()) CommitPending();
    });
}

void CNotifyComboBox::SetValue(const wxString& value) {
    wxComboBox::SetValue(value);
    m_strTaken = Text();
}

void CNotifyComboBox::ChangeValue(const wxString& value) {
    wxComboBox::ChangeValue(value);
    m_strTaken = Text();
}

void CNotifyComboBox::SetSelection(int n) {
    wxComboBox::SetSelection(n);
    m_strTaken = Text();
}

void CNotifyComboBox::CommitPending() {
    if (IsPending()) Report(0);
}

void CNotifyComboBox::Report(int enter) {
    m_strText = m_strTaken = Text();
    SendPrivateMessage(GetParent(), WM_COMBO_COMMIT, GetId(), enter);
}
