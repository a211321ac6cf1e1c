/*
 * Builds the extra controls shown inside an export file dialog, with one layout for each kind of
 * export. Flash gets a frame rate, a Jpeg or Bitmap frame format, a quality slider and a loop
 * check. Jpeg gets quality and progressive compression. Every other kind gets a single alpha or
 * transparency check, plus loop count and frame delay for an animated GIF. Which member pointers
 * are non-null records the layout that was chosen, and Load and Collect test them to move values
 * between the controls and an ExportDialogOptions. The dialog builds the panel through the static
 * Create, which reads the options left in s_pPending.
 */
#include "app/CExportOptionsPanel.h"

#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

// Must point at the options before the file dialog asks for its extra controls; while it is null,
// Create makes no panel.
const ExportDialogOptions* CExportOptionsPanel::s_pPending = nullptr;

wxWindow* CExportOptionsPanel::Create(wxWindow* parent) {
    return s_pPending ? new CExportOptionsPanel(parent, *s_pPending) : nullptr;
}

CExportOptionsPanel::CExportOptionsPanel(wxWindow* parent, const ExportDialogOptions& options) : wxPanel(parent) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    // The kind is read only here; afterwards, the non-null control pointers alone tell Load and
    // Collect which layout exists.
    if (options.kind == ExportDialogOptions::Flash) {
        AddFlashControls(row, options);
    } else if (options.kind == ExportDialogOptions::Jpeg) {
        auto* box = new wxStaticBoxSizer(wxHORIZONTAL, this, "JPEG Option");
        box->Add(new wxStaticText(box->GetStaticBox(), wxID_ANY, "Quality:"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
        // Controls are created as children of the static box, the parent that wxStaticBoxSizer's
        // items take; the slider runs from 0 to 100 and starts at options.quality.
        m_pQuality = new wxSlider(box->GetStaticBox(), IDC_QUALITY, options.quality, 0, 100, wxDefaultPosition,
                                  wxSize(160, -1));
        m_pQualityText = new wxStaticText(box->GetStaticBox(), IDC_QUALITY_TEXT, wxString::Format("%d", options.quality),
                                          wxDefaultPosition, wxSize(30, -1));
        // The number beside the slider is updated on every move, because the slider shows no value
        // of its own.
        m_pQuality->Bind(wxEVT_SLIDER, [this](wxCommandEvent&) {
            m_pQualityText->SetLabel(wxString::Format("%d", m_pQuality->GetValue()));
        });
        m_pCheck = new wxCheckBox(box->GetStaticBox(), IDC_PROGRESSIVE, "Progressive Compression");
        m_pCheck->SetValue(options.progressive != 0);
        box->Add(m_pQuality, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
        box->Add(m_pQualityText, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
        box->Add(m_pCheck, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
        row->Add(box, 0, wxALL, 4);
    } else {
        // Gif and GifAnimation label the check as a transparent background; every other kind in
        // this branch labels it as saving the alpha channel.
        const bool gif = options.kind == ExportDialogOptions::Gif || options.kind == ExportDialogOptions::GifAnimation;
        auto* box = new wxStaticBoxSizer(wxHORIZONTAL, this, wxString::FromUTF8(options.group));
        // The box is kept so that Load can relabel it; options.group is read as UTF-8.
        m_pGroup = box->GetStaticBox();
        m_pCheck = new wxCheckBox(box->GetStaticBox(), IDC_ALPHA, gif ? "Transparent Background" : "Save Alpha Channel");
        m_pCheck->SetValue(options.check != 0);
        box->Add(m_pCheck, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
        row->Add(box, 0, wxALL, 4);
        if (options.kind == ExportDialogOptions::GifAnimation) {
            auto* anim = new wxStaticBoxSizer(wxHORIZONTAL, this, "Animation Option");
            wxWindow* p = anim->GetStaticBox();
            // Both spin controls accept 0 to 65535 and start at the given loop count and delay.
            m_pLoop = new wxSpinCtrl(p, IDC_LOOP, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 0,
                                     65535, options.loopCount);
            m_pDelay = new wxSpinCtrl(p, IDC_DELAY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 0,
                                      65535, options.delay);
            anim->Add(new wxStaticText(p, wxID_ANY, "Looping:"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
            anim->Add(m_pLoop, 0, wxALL, 4);
            anim->Add(new wxStaticText(p, wxID_ANY, "(0..65536)"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
            anim->Add(new wxStaticText(p, wxID_ANY, "Frame Delay:"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
            anim->Add(m_pDelay, 0, wxALL, 4);
            anim->Add(new wxStaticText(p, wxID_ANY, "(1/100 sec)"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
            row->Add(anim, 0, wxALL, 4);
        }
    }
    SetSizerAndFit(row);
}

void CExportOptionsPanel::AddFlashControls(wxSizer* row, const ExportDialogOptions& options) {
    auto* box = new wxStaticBoxSizer(wxHORIZONTAL, this, "Flash Option");
    wxWindow* p = box->GetStaticBox();
    m_pRate = new wxSpinCtrl(p, IDC_SWF_RATE, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 1, 255,
                             options.frameRate);
    box->Add(m_pRate, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    box->Add(new wxStaticText(p, wxID_ANY, "frames/sec"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    // wxRB_GROUP starts the group, so Jpeg and Bitmap exclude each other; m_pJpeg is kept so that
    // Load can select it.
    auto* jpeg = m_pJpeg = new wxRadioButton(p, IDC_SWF_JPEG, "Jpeg", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    m_pBitmap = new wxRadioButton(p, IDC_SWF_BITMAP, "Bitmap");
    (options.bitmap ? m_pBitmap : jpeg)->SetValue(true);
    m_pQuality = new wxSlider(p, IDC_SWF_QUALITY, options.quality, 0, 100, wxDefaultPosition, wxSize(120, -1));
    m_pQualityText = new wxStaticText(p, IDC_SWF_QUALITY_TEXT, wxString::Format("%d", options.quality),
                                      wxDefaultPosition, wxSize(30, -1));
    m_pSwfLoop = new wxCheckBox(p, IDC_SWF_LOOP, "Loop");
    m_pSwfLoop->SetValue(options.loop != 0);
    box->Add(jpeg, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    box->Add(m_pQuality, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    box->Add(m_pQualityText, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    box->Add(m_pBitmap, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    box->Add(m_pSwfLoop, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    row->Add(box, 0, wxALL, 4);
    auto follow = [this](wxCommandEvent&) { FollowFrameFormat(); };
    jpeg->Bind(wxEVT_RADIOBUTTON, follow);
    m_pBitmap->Bind(wxEVT_RADIOBUTTON, follow);
    m_pQuality->Bind(wxEVT_SLIDER, [this](wxCommandEvent&) {
        m_pQualityText->SetLabel(wxString::Format("%d", m_pQuality->GetValue()));
    });
    // Called once here so that the quality starts disabled when the options ask for bitmap frames.
    FollowFrameFormat();
}

// The quality belongs to JPEG frames only.
void CExportOptionsPanel::FollowFrameFormat() {
    // Jpeg is the only other button in the group, so a cleared Bitmap button means JPEG frames.
    const bool jpegFrames = !m_pBitmap->GetValue();
    m_pQuality->Enable(jpegFrames);
    m_pQualityText->Enable(jpegFrames);
}

void CExportOptionsPanel::Load(const ExportDialogOptions& options) {
    // Only the check-only layouts set m_pGroup, so only they take the new group label.
    if (m_pGroup) m_pGroup->SetLabel(wxString::FromUTF8(options.group));
    // Both the Jpeg and Flash layouts have a slider and its number, so both get the quality here.
    if (m_pQuality) {
        m_pQuality->SetValue(options.quality);
        m_pQualityText->SetLabel(wxString::Format("%d", options.quality));
    }
    // Only the Flash layout has m_pRate, and it holds none of the later controls, so its values
    // are complete at the return.
    if (m_pRate) {
        m_pRate->SetValue(options.frameRate);
        (options.bitmap ? m_pBitmap : m_pJpeg)->SetValue(true);
        m_pSwfLoop->SetValue(options.loop != 0);
        FollowFrameFormat();
        return;
    }
    // The one check means progressive compression in the Jpeg layout, which has a slider, and
    // alpha or transparency otherwise, so m_pQuality decides which field it shows.
    if (m_pCheck) m_pCheck->SetValue((m_pQuality ? options.progressive : options.check) != 0);
    if (m_pLoop) m_pLoop->SetValue(options.loopCount);
    if (m_pDelay) m_pDelay->SetValue(options.delay);
}

// Tests the layouts in the same order as Load and writes only the fields the shown layout owns, so
// other fields keep their values; for example, a Jpeg panel sets quality and progressive and
// leaves check, loopCount and delay as they were.
void CExportOptionsPanel::Collect(ExportDialogOptions& options) const {
    if (m_pRate) {
        options.frameRate = m_pRate->GetValue();
        // Flags are written as 0 or 1, and the radio group guarantees that exactly one of Jpeg and
        // Bitmap is set.
        options.bitmap = m_pBitmap->GetValue() ? 1 : 0;
        options.quality = m_pQuality->GetValue();
        options.loop = m_pSwfLoop->GetValue() ? 1 : 0;
        return;
    }
    if (m_pQuality) {
        options.quality = m_pQuality->GetValue();
        options.progressive = m_pCheck && m_pCheck->GetValue() ? 1 : 0;
        return;
    }
    if (m_pCheck) options.check = m_pCheck->GetValue() ? 1 : 0;
    // In the check-only layouts the spin controls exist only for animated GIFs, so a still GIF or
    // another kind keeps its loopCount and delay.
    if (m_pLoop) options.loopCount = m_pLoop->GetValue();
    if (m_pDelay) options.delay = m_pDelay->GetValue();
}
