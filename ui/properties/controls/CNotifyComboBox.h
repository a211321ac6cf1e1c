// A combo box that reports its text to its parent on Enter and when it loses
// focus with a text the user changed since its last report (WM_COMBO_COMMIT).
// A text the program shows is what the receiver has: it is not reported.
#pragma once

#include <wx/combobox.h>

#include <string>

class CNotifyComboBox : public wxComboBox {
public:
    CNotifyComboBox(wxWindow* parent, wxWindowID id, const wxString& value = wxEmptyString,
                    const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                    const wxArrayString& choices = wxArrayString(), long style = 0);
    // The text of the last report.
    std::string m_strText;

    void SetValue(const wxString& value) override;
    void ChangeValue(const wxString& value) override;
    using wxComboBox::SetSelection;
    void SetSelection(int n) override;
    // Whether the user changed the text since its last report or since the
    // program showed one.
    bool IsPending() const { return Text() != m_strTaken; }
    // Reports a pending text as a loss of focus would (lParam 0).
    void CommitPending();

private:
    std::string Text() const { return GetValue().ToStdString(wxConvUTF8); }
    void Report(int enter);
    // The text the receiver last heard of or that the program showed.
    std::string m_strTaken;
};
