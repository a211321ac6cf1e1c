// The mouse wheel scrolls the page or list under the pointer; it changes a
// field (a drop-down, spin button or slider) only when that field has the
// keyboard. GTK turns such a field with the wheel whatever has the focus, so
// the page under it stopped scrolling and each further notch changed the
// field. While a CWheelRouter lives, a wheel over a field without the
// keyboard scrolls the nearest scrolled window around it instead (or nothing
// when there is none) and never reaches the field. Each field made while it
// lives also hands its own GTK scroll events to it first (wx does not see
// those over a typed drop-down's arrow).
//
// The notches turned over the field that has the keyboard are one run, one
// change: the document keeps them as one undo step (CKelvanoDoc::
// BeginStepRun), and a slider's "changed" event, which ends a move (a light
// or camera effect in animation mode), is held back to the run's end, as a
// drag's comes at its release. A run ends after a pause, or when a key or
// button is pressed, the wheel turns elsewhere, or the field loses the
// keyboard or the pointer.
#pragma once

#include <wx/eventfilter.h>
#include <wx/timer.h>
#include <wx/weakref.h>

class wxMouseEvent;
class wxWindow;

class CWheelRouter : public wxEventFilter {
public:
    // A run ends after this pause between notches.
    static constexpr int kRunPauseMs = 500;

    CWheelRouter();
    ~CWheelRouter() override;
    CWheelRouter(const CWheelRouter&) = delete;
    CWheelRouter& operator=(const CWheelRouter&) = delete;

    int FilterEvent(wxEvent& event) override;

    // Whether the wheel changes the window's value (a drop-down, spin button
    // or slider).
    static bool IsWheelField(const wxWindow* window);
    // Whether the keyboard's focus stands on the window or inside it.
    static bool HasKeyboard(const wxWindow* window);
    // Scrolls the nearest scrolled window that holds the window as a wheel
    // over it would; false when there is none.
    static bool ScrollAround(wxWindow* window, wxMouseEvent& wheel);

private:
    class PauseTimer : public wxTimer {
    public:
        explicit PauseTimer(CWheelRouter& router) : m_router(router) {}
        void Notify() override { m_router.EndRun(); }

    private:
        CWheelRouter& m_router;
    };

    void BeginRun(wxWindow* field);
    void EndRun();

    PauseTimer m_timer;
    // The field whose notches make the run (none between runs).
    wxWeakRef<wxWindow> m_run;
    bool m_bRunning = false;
    // A slider's "changed" event waits for the run's end.
    bool m_bChangeHeld = false;
};
