// The image file dialog with a "Preview" box and a picture of the selected
// file (tga, jpg, png, rgb, bmp by extension; anything else shows nothing).
#pragma once

#include "ui/properties/controls/FileDialogs.h"

#include <string>

class CDibPreviewCtrl;

class CPreviewImgDlg : public CKeptFileDialog {
public:
    enum { IDC_PREVIEW = 1069, IDC_PICTURE = 1742 };
    CPreviewImgDlg();

    // The one image file dialog, kept for the program's life.
    static CPreviewImgDlg& Kept();
    // Shows it over owner in folder with file chosen, with the filters of a
    // filter in the program's form ("Texture Image (*.tga) |*.tga|"); the path
    // chosen on OK.
    static bool Choose(wxWindow* owner, const std::string& title, const std::string& folder, const std::string& file,
                       const std::string& filter, std::string& path);

    // Shows the picture of a file in a preview control (cleared when the
    // file does not read). True when a picture shows.
    static bool ShowFile(CDibPreviewCtrl* preview, const std::string& path);

private:
    void ResetExtraControls() override;
};
