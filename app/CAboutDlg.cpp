/*
 * Builds the modal About box: the program icon beside a column of version and build texts and two
 * clickable link texts, with an OK button below them. The dialog takes its id from the app state's
 * template table when an app state exists, and any id otherwise. A press on either link reaches
 * OnLinkClicked, which opens the matching address in the default browser.
 */
#include "app/CAboutDlg.h"

#include "editor/AboutLinks.h"
#include "app/CKelvanoApp.h"
#include "app/KelvanoArt.h"
#include "editor/KelvanoIds.h"
#include "ui/properties/controls/ThemeArt.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/utils.h>

using namespace kv;

CAboutDlg::CAboutDlg(wxWindow* parent)
    : wxDialog(parent, GetAppState() ? GetAppState()->m_templates.m_iddAbout : wxID_ANY, kAppName) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticBitmap(this, wxID_ANY, KelvanoArt("icons/kelvano", 64)), 0, wxALL, 10);

    auto* texts = new wxBoxSizer(wxVERTICAL);
    texts->Add(new wxStaticText(this, IDC_ABOUT_VERSION, kVersionText), 0, wxBOTTOM, 6);
    texts->Add(new wxStaticText(this, IDC_ABOUT_BUILD, kBuildText), 0, wxBOTTOM, 10);
    m_pMail = new wxStaticText(this, IDC_ABOUT_MAIL, kSupportMail);
    m_pWeb = new wxStaticText(this, IDC_ABOUT_WEB, kWebSite);
    // m_pMail and m_pWeb are kept as members because OnLinkClicked tells the two links apart by
    // comparing the event's object with them.
    for (wxStaticText* link : {m_pMail, m_pWeb}) {
        // Links read as links: blue (light blue on a dark theme), with the hand cursor over them.
        link->SetForegroundColour(ThemeColour(wxColour(0, 0, 255)));
        link->SetCursor(wxCursor(wxCURSOR_HAND));
        link->Bind(wxEVT_LEFT_DOWN, &CAboutDlg::OnLinkClicked, this);
        texts->Add(link, 0, wxBOTTOM, 4);
    }
    row->Add(texts, 1, wxALL | wxEXPAND, 10);
    top->Add(row, 1, wxEXPAND);
    top->Add(new wxButton(this, wxID_OK, "OK"), 0, wxALIGN_RIGHT | wxALL, 10);
    // SetSizerAndFit gives the dialog its final size, and CentreOnParent needs that size, so the
    // centring has to come second.
    SetSizerAndFit(top);
    CentreOnParent();
}

void CAboutDlg::OnLinkClicked(wxMouseEvent& event) {
    // The mail text opens the URL that SupportMailUrl builds, while the web text opens its own
    // shown text as the address.
    if (event.GetEventObject() == m_pMail) wxLaunchDefaultBrowser(SupportMailUrl());
    else if (event.GetEventObject() == m_pWeb) wxLaunchDefaultBrowser(kWebSite);
    // Skip lets the press go on to the static text's own handling after the browser call.
    event.Skip();
}
