// Every kind of file dialog opened and closed as fast and as oddly as a user
// could: Open, Save As, the still and movie exports with their options, the
// background and texture pictures, the sound and the model pickers; typed
// into, sent to a folder of 5,000 files, closed at a random moment with
// Escape, Enter or the close box, and shown again at once. GTK's chooser
// reports its file queries from the main loop: it must never be called back
// after its end (no crash, no sanitizer report, no toolkit complaint).
// KV_FILE_DIALOG_OPENS shows (30 by default), from KV_FILE_DIALOG_SEED; the
// figures are printed. Run through tests/e2e/run_in_xvfb.py.
#include "tests/app/MainFrameTestMain.h"
#include "tests/support/WxTestRun.h"
#include "editor/CKelvanoView.h"
#include "editor/CViewHost.h"
#include "app/CKelvanoApp.h"
#include "app/CMainFrame.h"
#include "ui/animation/CSoundOpenFileDlg.h"
#include "ui/properties/controls/FileDialogs.h"
#include "ui/properties/dialogs/CPreviewImgDlg.h"
#include "ui/properties/rules/ObjectRules.h"

#include <gtest/gtest.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>

#include <gdk/gdkkeysyms.h>
#include <gtk/gtk.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

std::string g_work;

CMainFrame* frame() { return theApp.GetMainFrame(); }

int envInt(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::atoi(value) : fallback;
}

// Drives each file dialog shown: at random moments keys typed into it (a
// path into the crowded folder, letters), the crowded folder set, and a close
// with Escape, Enter or the close box; Escape and at last EndModal follow
// when Enter kept it open. The toolkit's own boxes (a name already taken)
// are answered No, and wx's message boxes too.
class Driver : public wxModalDialogHook {
public:
    explicit Driver(unsigned seed) : m_random(seed) {
        Register();
        m_boxes = g_timeout_add(20, &Driver::AnswerBoxes, nullptr);
    }
    ~Driver() override {
        g_source_remove(m_boxes);
        Unregister();
    }

    int Enter(wxDialog* d) override {
        if (dynamic_cast<wxMessageDialogBase*>(d)) return wxID_NO;
        auto* files = dynamic_cast<wxFileDialog*>(d);
        if (!files) return wxID_CANCEL;
        // A file dialog's ShowModal reports twice (its own and wxDialog's).
        if (files == m_dialog) return wxID_NONE;
        m_dialog = files;
        // Each chooser is watched for its end, which must not come.
        if (watched.insert(files).second) g_object_weak_ref(G_OBJECT(files->GetHandle()), [](gpointer data, GObject*) {
            ++*static_cast<int*>(data);
        }, &ended);
        m_how.clear();
        Plan();
        m_started = std::chrono::steady_clock::now();
        g_timeout_add(4, &Driver::Tick, this);
        return wxID_NONE;
    }
    void Exit(wxDialog* d) override {
        if (d != m_dialog || d->IsShown()) return;
        ++closes[m_how.empty() ? "Enter after typing" : m_how];
        m_dialog = nullptr;
    }

    std::string crowded;
    std::set<wxFileDialog*> watched;
    int ended = 0;  // choosers finalized
    std::map<std::string, int> closes;  // by the last closing action before the close

private:
    struct Step {
        int at;  // ms after the show began
        std::function<bool()> run;  // false: not yet (the window is not mapped)
    };

    int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }

    GdkWindow* Window() const {
        GtkWidget* widget = GTK_WIDGET(m_dialog->GetHandle());
        return gtk_widget_get_mapped(widget) ? gtk_widget_get_window(widget) : nullptr;
    }
    // A key press and release as GDK reads them from the keyboard, once the
    // keys before it are taken: none comes after the close a key before it
    // made (a hidden window gets no keys).
    bool Key(guint keyval) {
        GdkWindow* window = Window();
        if (!window || gdk_events_pending()) return false;
        GdkDisplay* display = gdk_window_get_display(window);
        GdkKeymapKey* keys = nullptr;
        gint found = 0;
        gdk_keymap_get_entries_for_keyval(gdk_keymap_get_for_display(display), keyval, &keys, &found);
        for (GdkEventType type : {GDK_KEY_PRESS, GDK_KEY_RELEASE}) {
            GdkEvent* event = gdk_event_new(type);
            event->key.window = GDK_WINDOW(g_object_ref(window));
            event->key.time = GDK_CURRENT_TIME;
            event->key.keyval = keyval;
            event->key.hardware_keycode = found ? keys[0].keycode : 0;
            gdk_event_set_device(event, gdk_seat_get_keyboard(gdk_display_get_default_seat(display)));
            gdk_event_put(event);
            gdk_event_free(event);
        }
        g_free(keys);
        return true;
    }
    void Type(int& at, const std::string& text) {
        for (char c : text) {
            m_steps.push_back({at, [this, c] { return Key(gdk_unicode_to_keyval(static_cast<unsigned char>(c))); }});
            at += Between(0, 25);
        }
    }
    void CloseBox() {
        GdkEvent* event = gdk_event_new(GDK_DELETE);
        event->any.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(GTK_WIDGET(m_dialog->GetHandle()))));
        event->any.send_event = TRUE;
        gtk_main_do_event(event);
        gdk_event_free(event);
    }

    void Plan() {
        m_steps.clear();
        int at = std::vector<int>{0, Between(0, 30), Between(30, 400), Between(400, 1000)}[Between(0, 3)];
        const int actions = Between(0, 3);
        for (int i = 0; i < actions; ++i) {
            switch (Between(0, 3)) {
            case 0:  // the crowded folder's path typed, perhaps gone into with Enter
                Type(at, crowded.substr(0, Between(1, static_cast<int>(crowded.size()))));
                if (Between(0, 1)) m_steps.push_back({at, [this] { return Key(GDK_KEY_Return); }});
                break;
            case 1:
                m_steps.push_back({at, [this] {
                                       gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(m_dialog->GetHandle()),
                                                                           crowded.c_str());
                                       return true;
                                   }});
                break;
            default: {
                std::string letters;
                for (int n = Between(1, 6); n > 0; --n) letters += static_cast<char>('a' + Between(0, 25));
                Type(at, letters);
            }
            }
            at += Between(0, 300);
        }
        // A key that does not close (Escape ends a search first, Enter goes
        // into a folder) is followed by Escapes, the close box and at last
        // EndModal.
        const int how = Between(0, 2);
        Close(at, how == 0 ? "Escape" : how == 1 ? "Enter" : "close box");
        for (int later = 1; later <= 3; ++later) Close(at + 500 * later, "Escape");
        Close(at + 2000, "close box");
        m_steps.push_back({at + 3000, [this] {
                               m_how = "EndModal";
                               m_dialog->EndModal(wxID_CANCEL);
                               return true;
                           }});
    }
    void Close(int at, const std::string& how) {
        m_steps.push_back({at, [this, how] {
                               if (how == "close box") {
                                   if (gdk_events_pending()) return false;
                                   CloseBox();
                               } else if (!Key(how == "Escape" ? GDK_KEY_Escape : GDK_KEY_Return)) {
                                   return false;
                               }
                               m_how = how;
                               return true;
                           }});
    }

    // The toolkit's own boxes ("Replace?", a folder that cannot be shown)
    // run a loop of their own: say No or OK, as a user would.
    static gboolean AnswerBoxes(gpointer) {
        GList* windows = gtk_window_list_toplevels();
        for (GList* w = windows; w; w = w->next)
            if (GTK_IS_MESSAGE_DIALOG(w->data) && gtk_widget_get_visible(GTK_WIDGET(w->data)))
                gtk_dialog_response(GTK_DIALOG(w->data), GTK_RESPONSE_CANCEL);
        g_list_free(windows);
        return G_SOURCE_CONTINUE;
    }

    // One step at a time, when its time has come.
    static gboolean Tick(gpointer self) {
        auto* me = static_cast<Driver*>(self);
        if (!me->m_dialog || !me->m_dialog->IsModal()) return G_SOURCE_REMOVE;
        const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                                   me->m_started);
        if (!me->m_steps.empty() && me->m_steps.front().at <= elapsed.count() && me->m_steps.front().run())
            me->m_steps.erase(me->m_steps.begin());
        return G_SOURCE_CONTINUE;
    }

    std::mt19937 m_random;
    wxFileDialog* m_dialog = nullptr;
    std::string m_how;  // the last closing action taken
    guint m_boxes = 0;
    std::vector<Step> m_steps;
    std::chrono::steady_clock::time_point m_started;
};

}  // namespace

TEST(FileDialogsGui, EveryKindOpenedAndClosedAtRandomLeavesTheToolkitWhole) {
    g_work = std::string(std::getenv("XDG_CONFIG_HOME")) + "/work";
    const std::string start = g_work + "/start";
    // Lower-case only: the path is typed key by key.
    const std::string crowded = "/tmp/kvdialogs" + std::to_string(getpid()) + "/crowded";
    ASSERT_EQ(std::system(("mkdir -p '" + start + "' '" + crowded + "' && cd '" + crowded +
                           "' && seq -f 'n%04g.dat' 1 5000 | xargs touch")
                              .c_str()),
              0);
    ASSERT_TRUE(theApp.InitInstance({"--"}, g_work));
    for (int i = 0; i < 200 && !(frame() && frame()->GetView() && frame()->GetView()->GetScene()); ++i)
        pumpWxEvents(20);
    CKelvanoView* view = frame()->GetView();
    ASSERT_NE(view, nullptr);
    CViewHost* host = view->GetHost();

    std::vector<std::string> complaints;
    const GLogFunc record = [](const gchar* domain, GLogLevelFlags, const gchar* message, gpointer data) {
        static_cast<std::vector<std::string>*>(data)->push_back(std::string(domain ? domain : "") + ": " + message);
    };
    std::vector<std::pair<const char*, guint>> handlers;
    for (const char* domain : {"Gtk", "Gdk", "GLib", "GLib-GObject", "GLib-GIO"})
        handlers.emplace_back(domain, g_log_set_handler(domain, GLogLevelFlags(G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING),
                                                        record, &complaints));

    // Each kind as its command asks for it, starting in an empty folder.
    auto request = [&](const char* title, bool save, const char* extension, const char* filter) {
        FileDialogRequest r;
        r.title = title;
        r.save = r.overwritePrompt = save;
        r.defaultExtension = extension;
        r.filter = filter;
        r.initialDir = start;
        return r;
    };
    // kind < 0: no export options.
    auto viaHost = [&](FileDialogRequest r, int kind = -1, const char* group = "") {
        return [=] {
            FileDialogRequest copy = r;
            ExportDialogOptions options;
            options.kind = static_cast<ExportDialogOptions::Kind>(kind);
            options.group = group;
            if (kind >= 0) copy.options = &options;
            std::string path;
            host->FileDialog(copy, path);
        };
    };
    FileDialogRequest picture = request("Open", false, ".tga", "Texture Image (*.tga; *.png) |*.tga; *.png|");
    picture.preview = true;
    const std::vector<std::pair<std::string, std::function<void()>>> kinds = {
        {"Open", viaHost(request("Open", false, ".apn", "Scene File(*.apn) |*.apn|"))},
        {"Save As", viaHost(request("Save As", true, ".apn", "Scene File(*.apn) |*.apn|"))},
        {"BMP", viaHost(request("Save To BMP", true, ".bmp", "BMP Image File (*.bmp) |*.bmp|"))},
        {"JPG", viaHost(request("Save To JPG", true, ".jpg", "JPG Image File (*.jpg) |*.jpg|"), ExportDialogOptions::Jpeg)},
        {"TGA", viaHost(request("Save To TGA", true, ".tga", "TGA Image File (*.tga) |*.tga|"),
                        ExportDialogOptions::AlphaImage, "TGA Option")},
        {"PNG", viaHost(request("Save To PNG", true, ".png", "PNG Image File (*.png) |*.png|"),
                        ExportDialogOptions::AlphaImage, "PNG Option")},
        {"GIF", viaHost(request("Save To GIF", true, ".gif", "GIF Image File (*.gif) |*.gif|"), ExportDialogOptions::Gif,
                        "GIF Option")},
        {"GIF Animation", viaHost(request("Save To GIF Animation", true, ".gif", "GIF Animation File (*.gif) |*.gif|"),
                                  ExportDialogOptions::GifAnimation, "GIF Option")},
        {"AVI", viaHost(request("Save To AVI", true, ".avi", "avi (*.avi) |*.avi|"))},
        {"SWF", viaHost(request("Save As", true, ".swf", "Flash Movie Files (*.swf)|*.swf|"), ExportDialogOptions::Flash)},
        {"Background", [&] {
             std::string path;
             host->FileDialog(picture, path);
         }},
        {"Texture", [&] {
             std::string path;
             CPreviewImgDlg::Choose(frame(), std::string(), start, std::string(), picture.filter, path);
         }},
        {"Sound", [&] {
             wxString path;
             CSoundOpenFileDlg::Choose(frame(), "Open WAV File", start, "Sound File (*.wav) |*.wav|", path);
         }},
        {"Model", [&] {
             wxString path;
             ChooseFile("model", wxFD_OPEN, frame(), wxFileSelectorPromptStr, start, "",
                        wxString::FromUTF8(DialogWildcard("3ds File (*.3ds; *.obj) |*.3ds; *.obj|")), path);
         }},
    };

    const int opens = envInt("KV_FILE_DIALOG_OPENS", 30);
    const unsigned seed = static_cast<unsigned>(envInt("KV_FILE_DIALOG_SEED", 72));
    Driver driver(seed);
    driver.crowded = crowded;
    std::mt19937 random(seed + 1);
    std::map<std::string, int> shown;
    const auto began = std::chrono::steady_clock::now();
    for (int i = 0; i < opens; ++i) {
        const auto& [name, show] = kinds[i < static_cast<int>(kinds.size()) ? i : random() % kinds.size()];
        show();
        ++shown[name];
        // Often the next dialog comes at once, while the last one's queries run.
        if (random() % 2) pumpWxEvents(static_cast<int>(random() % 60));
    }
    pumpWxEvents(2500);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    for (const auto& [domain, id] : handlers) g_log_remove_handler(domain, id);

    std::printf("file dialogs: %d shows in %.0f s (seed %u)\n", opens, seconds, seed);
    for (const auto& [name, count] : shown) std::printf("  %-14s %5d\n", name.c_str(), count);
    for (const auto& [how, count] : driver.closes) std::printf("  closed after %-14s %5d\n", how.c_str(), count);
    std::printf("  toolkit complaints %zu, dialogs %zu, dialogs ended %d\n", complaints.size(), driver.watched.size(),
                driver.ended);
    EXPECT_EQ(complaints, std::vector<std::string>{});
    EXPECT_EQ(driver.ended, 0) << "a file dialog was destroyed while the program ran";
    EXPECT_EQ(shown.size(), kinds.size());
    EXPECT_EQ(std::system(("rm -rf '" + crowded.substr(0, crowded.rfind('/')) + "'").c_str()), 0);
}

int main(int argc, char** argv) { return runMainFrameTests(argc, argv, "/tmp/kelvano-dialogs-gui-XXXXXX"); }
