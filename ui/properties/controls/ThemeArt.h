// The program's own pictures and markers on the desktop's theme. They are
// drawn dark on light; on a dark theme (text lighter than the window) each
// colour is mirrored between the face and the text colour (mirrorContrast),
// so black lines draw in the text colour and white fills in the face colour.
// On a light theme everything draws as it is.
#pragma once

#include <wx/colour.h>
#include <wx/image.h>

bool IsDarkTheme();
wxColour ThemeColour(const wxColour& colour);
// The picture for the theme; pixels of the mask colour (or of the image's own
// mask) stay as they are.
wxImage ThemeImage(const wxImage& image, const wxColour* mask = nullptr);
