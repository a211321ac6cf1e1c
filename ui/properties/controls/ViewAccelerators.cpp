/*
 * Routes the program's accelerator keys, as listed by kv::AcceleratorTable, through wx. Each
 * entry's key and modifier flags are translated into a wx table. Each bound command first goes to
 * an editable focused text box for the four clipboard commands; otherwise it is sent as a menu
 * event to the application's top window, and the optional callback runs only in that case.
 */
#include "ui/properties/controls/ViewAccelerators.h"

#include "editor/CKelvanoAppState.h"
#include "editor/KelvanoIds.h"
#include "editor/KelvanoMenus.h"

#include <wx/app.h>
#include <wx/textentry.h>
#include <wx/window.h>

#include <set>
#include <vector>

namespace {
int wxKeyOf(int key) {
    switch (key) {
    case kv::KEY_BACK: return WXK_BACK;
    case kv::KEY_INSERT: return WXK_INSERT;
    case kv::KEY_DELETE: return WXK_DELETE;
    default: break;
    }
    // The twelve function keys are taken as consecutive in both numberings: kv::KEY_F1 + 4 maps to
    // WXK_F5. Any other key, such as a letter, passes through unchanged.
    if (key >= kv::KEY_F1 && key < kv::KEY_F1 + 12) return WXK_F1 + (key - kv::KEY_F1);
    return key;
}
}  // namespace

bool ApplyToFocusedText(int command) {
    // Any other command is refused at once, whatever has the focus.
    if (command != kv::ID_EDIT_SELECT_ALL && command != kv::ID_EDIT_CUT && command != kv::ID_EDIT_COPY &&
        command != kv::ID_EDIT_PASTE)
        return false;
    auto* text = dynamic_cast<wxTextEntry*>(wxWindow::FindFocus());
    // A read-only text entry is not taken, so the command goes on to the view.
    if (!text || !text->IsEditable()) return false;
    switch (command) {
    case kv::ID_EDIT_SELECT_ALL: text->SelectAll(); break;
    case kv::ID_EDIT_CUT: text->Cut(); break;
    case kv::ID_EDIT_COPY: text->Copy(); break;
    default: text->Paste(); break;
    }
    return true;
}

bool SendViewCommand(int command) {
    wxWindow* top = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
    if (!CurrentView() || !top) return false;
    wxCommandEvent event(wxEVT_MENU, kv::ToWxId(command));
    event.SetEventObject(top);
    // Processed synchronously, and true is returned whether or not a handler took the event.
    top->GetEventHandler()->ProcessEvent(event);
    return true;
}

void InstallDeleteKey(wxWindow* window) {
    if (!window) return;
    window->Bind(wxEVT_KEY_DOWN, [](wxKeyEvent& e) {
        // Every other key, and Delete with a modifier, is skipped so the window still receives it.
        if ((e.GetKeyCode() == WXK_DELETE || e.GetKeyCode() == WXK_NUMPAD_DELETE) && !e.HasAnyModifiers())
            SendViewCommand(kv::ID_EDIT_DELETE);
        else
            e.Skip();
    });
}

wxAcceleratorTable ProgramAcceleratorTable() {
    std::vector<wxAcceleratorEntry> entries;
    // Each modifier bit is translated on its own; an entry with none stays wxACCEL_NORMAL.
    for (const kv::AccelEntry& a : kv::AcceleratorTable()) {
        int flags = wxACCEL_NORMAL;
        if (a.flags & kv::ACCEL_CTRL) flags |= wxACCEL_CTRL;
        if (a.flags & kv::ACCEL_SHIFT) flags |= wxACCEL_SHIFT;
        if (a.flags & kv::ACCEL_ALT) flags |= wxACCEL_ALT;
        entries.emplace_back(flags, wxKeyOf(a.key), kv::ToWxId(a.id));
    }
    return wxAcceleratorTable(static_cast<int>(entries.size()), entries.data());
}

void InstallViewAccelerators(wxWindow* window, std::function<void()> after) {
    if (!window) return;
    window->SetAcceleratorTable(ProgramAcceleratorTable());
    std::set<int> ids;
    // The set binds each wx id once, even when several keys share a single command.
    for (const kv::AccelEntry& a : kv::AcceleratorTable()) ids.insert(kv::ToWxId(a.id));
    for (const int id : ids) {
        window->Bind(wxEVT_MENU, [after](wxCommandEvent& event) {
            const int command = kv::FromWxId(event.GetId());
            // after runs only for a command actually sent to the view, never for one applied to
            // the text or dropped for lack of a view.
            if (ApplyToFocusedText(command) || !SendViewCommand(command)) return;
            if (after) after();
        }, id, id);
    }
}
