/*
 * Helpers that size and lay out controls from the toolkit's font and GTK's own measurements. Under
 * GTK3 they read the entry's CSS padding and border, the widgets' preferred sizes and the scroll
 * bars' sizes. Built for another toolkit, the heights fall back to a 4-pixel frame, the sizes to
 * zero, and the setters do nothing.
 */
#include "ui/properties/controls/LayoutFit.h"

#include <wx/textctrl.h>

#include <algorithm>

#ifdef __WXGTK3__
#include <gtk/gtk.h>
#endif

namespace layout {

// GetTextExtent measures the sample in the edit's own font, and GetSizeFromTextSize adds the
// edit's frame: a 60-pixel sample with a 20-pixel frame gives 80, raised to least when that is
// larger. A height of -1 keeps the toolkit's own.
wxTextCtrl* FitEditWidth(wxTextCtrl* edit, const wxString& sample, int least) {
    if (!edit) return edit;
    const int width = std::max(least, edit->GetSizeFromTextSize(edit->GetTextExtent(sample).x).x);
    edit->SetInitialSize(wxSize(width, -1));
    return edit;
}

void FitFieldHeights(wxWindow* root) {
    if (!root) return;
    // Depth first, so edits in nested panels are fitted too; children that are top-level windows
    // (dialogs parented here) are left to their own call.
    for (wxWindow* child : root->GetChildren()) {
        if (child->IsTopLevel()) continue;
        FitFieldHeights(child);
        auto* edit = dynamic_cast<wxTextCtrl*>(child);
        if (!edit || edit->IsMultiLine()) continue;
        int frame = 4;
#ifdef __WXGTK3__
        GtkStyleContext* style = gtk_widget_get_style_context(static_cast<GtkWidget*>(edit->GetHandle()));
        GtkBorder padding{}, border{};
        gtk_style_context_get_padding(style, gtk_style_context_get_state(style), &padding);
        gtk_style_context_get_border(style, gtk_style_context_get_state(style), &border);
        // The vertical frame is the top and bottom padding plus the top and bottom border in the
        // entry's current state.
        frame = padding.top + padding.bottom + border.top + border.bottom;
#endif
        // The best size the toolkit figures for an edit once its window is
        // made is as tall or taller; until then this one stands.
        const int height = edit->GetCharHeight() + frame;
        const wxSize best = edit->GetBestSize();
        // Only ever raises the cached height and keeps the best width: at 192 dots an inch a
        // 32-pixel line plus an 8-pixel frame turns a best height of 19 into 40.
        if (best.y < height) edit->CacheBestSize(wxSize(best.x, height));
    }
}

// The widget's minimum preferred width and height; (0, 0) for a null window or one without a
// widget.
wxSize ToolkitMinSize(wxWindow* window) {
    wxSize least(0, 0);
#ifdef __WXGTK3__
    if (auto* widget = window ? static_cast<GtkWidget*>(window->GetHandle()) : nullptr) {
        gtk_widget_get_preferred_width(widget, &least.x, nullptr);
        gtk_widget_get_preferred_height(widget, &least.y, nullptr);
    }
#else
    (void)window;
#endif
    return least;
}

void ReleaseSizeRequest(wxWindow* window) {
#ifdef __WXGTK3__
    // A request of -1 by -1 unsets any fixed size request on the widget.
    if (auto* widget = window ? static_cast<GtkWidget*>(window->GetHandle()) : nullptr)
        gtk_widget_set_size_request(widget, -1, -1);
#else
    (void)window;
#endif
}

wxSize ScrollBarsLeast(wxWindow* scrolled) {
    wxSize least(0, 0);
#ifdef __WXGTK3__
    auto* widget = scrolled ? static_cast<GtkWidget*>(scrolled->GetHandle()) : nullptr;
    // Anything that is not a GtkScrolledWindow gives (0, 0).
    if (!widget || !GTK_IS_SCROLLED_WINDOW(widget)) return least;
    auto* window = GTK_SCROLLED_WINDOW(widget);
    // Each bar's least length beside the other's least thickness.
    for (GtkWidget* bar : {gtk_scrolled_window_get_hscrollbar(window), gtk_scrolled_window_get_vscrollbar(window)}) {
        int width = 0, height = 0;
        if (bar) gtk_widget_get_preferred_width(bar, &width, nullptr);
        if (bar) gtk_widget_get_preferred_height(bar, &height, nullptr);
        // The horizontal bar adds its least length to x and its thickness to y, the vertical bar
        // the reverse, so x becomes the horizontal bar's length plus the vertical bar's thickness.
        least += wxSize(width, height);
    }
    GtkStyleContext* style = gtk_widget_get_style_context(widget);
    GtkBorder border{};
    gtk_style_context_get_border(style, gtk_style_context_get_state(style), &border);
    // The window's own border is added on all four sides.
    least += wxSize(border.left + border.right, border.top + border.bottom);
#else
    (void)scrolled;
#endif
    return least;
}

void ShowScrollBars(wxWindow* scrolled) {
#ifdef __WXGTK3__
    auto* widget = scrolled ? static_cast<GtkWidget*>(scrolled->GetHandle()) : nullptr;
    if (widget && GTK_IS_SCROLLED_WINDOW(widget))
        gtk_scrolled_window_set_overlay_scrolling(GTK_SCROLLED_WINDOW(widget), FALSE);
#else
    (void)scrolled;
#endif
}

}  // namespace layout
