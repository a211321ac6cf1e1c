// Pictures made for the program (res/): tool-bar buttons, the program icon,
// the splash picture and the rotate cursor. The SVG sources are compiled in,
// so the program needs no resource files at run time.
#pragma once

#include <wx/bmpbndl.h>
#include <wx/cursor.h>
#include <wx/iconbndl.h>

// name: the path below res/ without ".svg", e.g. "toolbar/new". An unknown
// name gives an empty bundle.
wxBitmapBundle KelvanoArt(const char* name, int size = 24);
// A tool bar's picture, drawn for the theme (ThemeImage) at 1 and 2 times
// size; greyed, the toolkit's greyed look of the picture drawn for the theme
// (an empty bundle on a light theme, where the tool bar greys it alike).
wxBitmapBundle KelvanoToolArt(const char* name, bool greyed = false, int size = 24);
wxIconBundle KelvanoIcons();
wxBitmap KelvanoSplashBitmap();
wxCursor KelvanoRotateCursor();
