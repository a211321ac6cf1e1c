#include "ui/properties/controls/FileDialogs.h"

#include <wx/weakref.h>

#include <algorithm>
#include <vector>

#ifdef __WXGTK3__
#include <gtk/gtk.h>

namespace {

GtkWidget* chooserIn(GtkWidget* widget) {
    if (!widget) return nullptr;
    if (GTK_IS_FILE_CHOOSER_WIDGET(widget)) return widget;
    GtkWidget* found = nullptr;
    if (GTK_IS_CONTAINER(widget))
        gtk_container_forall(
            GTK_CONTAINER(widget),
            [](GtkWidget* child, gpointer data) {
                auto* f = static_cast<GtkWidget**>(data);
                if (!*f) *f = chooserIn(child);
            },
            &found);
    return found;
}

// Whether a source of the main loop (the location timer among them) still
// holds the dialog's chooser.
bool chooserPending(wxFileDialog* dialog) {
    GtkWidget* chooser = chooserIn(static_cast<GtkWidget*>(dialog->GetHandle()));
    return chooser && g_main_context_find_source_by_user_data(g_main_context_default(), chooser);
}

struct Waiting {
    wxWeakRef<wxFileDialog> dialog;
    gint64 deadline;  // monotonic microseconds
};

std::vector<Waiting>& waiting() {
    static std::vector<Waiting> list;
    return list;
}

bool g_polling = false;
constexpr guint kPollMs = 50;
constexpr gint64 kLongestWaitUs = 2000 * 1000;

gboolean pollWaiting(gpointer) {
    std::vector<Waiting>& list = waiting();
    const gint64 now = g_get_monotonic_time();
    // Taken out before the delete, which may run handlers that retire more.
    std::vector<wxFileDialog*> done;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const Waiting& w) {
                                  wxFileDialog* dialog = w.dialog.get();
                                  if (!dialog) return true;
                                  if (chooserPending(dialog) && now < w.deadline) return false;
                                  done.push_back(dialog);
                                  return true;
                              }),
               list.end());
    for (wxFileDialog* dialog : done) delete dialog;
    g_polling = !waiting().empty();
    return g_polling ? G_SOURCE_CONTINUE : G_SOURCE_REMOVE;
}

}  // namespace

void RetireFileDialog::operator()(wxFileDialog* dialog) const {
    if (!dialog) return;
    if (!chooserPending(dialog)) {
        delete dialog;
        return;
    }
    dialog->Hide();
    waiting().push_back({dialog, g_get_monotonic_time() + kLongestWaitUs});
    if (!g_polling) g_timeout_add(kPollMs, pollWaiting, nullptr);
    g_polling = true;
}

int FileDialogsWaiting() {
    const std::vector<Waiting>& list = waiting();
    return static_cast<int>(std::count_if(list.begin(), list.end(), [](const Waiting& w) { return w.dialog.get(); }));
}

#else

void RetireFileDialog::operator()(wxFileDialog* dialog) const { delete dialog; }

int FileDialogsWaiting() { return 0; }

#endif
