// The application object: start-up, the profile, the recent-file list and the
// one document. Windows and dialogs reach it as theApp.
#pragma once

#include "editor/CKelvanoAppState.h"
#include "editor/CRecentFileList.h"

#include <wx/app.h>
#include <wx/cmndata.h>
#include <wx/dialog.h>
#include <wx/modalhook.h>
#include <wx/weakref.h>

#include <memory>
#include <string>
#include <vector>

class CKelvanoDoc;
class CMainFrame;
class CProfile;

class CKelvanoApp : public wxApp, public CKelvanoAppState {
public:
    CKelvanoApp();
    ~CKelvanoApp() override;

    bool OnInit() override;
    int OnExit() override;
    // A failed wx assertion is written to standard error and the program goes
    // on: the toolkit's modal box would stop the user's work, and a second
    // assertion while it shows ends the program.
    void OnAssertFailure(const wxChar* file, int line, const wxChar* func, const wxChar* cond,
                         const wxChar* msg) override;

    // The start-up steps on given arguments (without the program name) and
    // the folder the program was started from; OnInit runs them on the real
    // command line. False ends the program.
    bool InitInstance(const std::vector<std::string>& args, const std::string& currentDir);

    void AddToRecentFiles(const std::string& path) override;
    void RemoveFromRecentFiles(const std::string& path) override;
    // Runs the view's Open command on recent-file entry id - first id.
    bool OnOpenRecentFile(int id);
    void OnAppAbout();

    // Whether a modal dialog runs now (shown, or its ShowModal begun): the
    // main window then takes no command, view key, click or drop, as each may
    // open a dialog of its own, and a modal loop ended under another one
    // never returns.
    bool ModalDialogOpen() const { return m_modalDialogs.Open(); }
    // The innermost modal dialog shown now, else nullptr: what opens while it
    // runs (a message box) is its child.
    wxDialog* InnermostModalDialog() const { return m_modalDialogs.Innermost(); }

    // A file dropped on the main window waits for its open: the open runs at
    // the first idle time when no modal dialog runs and Open could run (not
    // while the animation plays or records, nor while an object is placed),
    // and asks about unsaved changes as any open. A later drop takes its
    // place; a scene opened or made new meanwhile (the Open dialog's choice)
    // stands, and the status bar says the dropped file was not opened. It
    // goes with the main window.
    void OpenDroppedFile(const std::string& path);
    bool DroppedFileWaiting() const { return !m_strDroppedFile.empty(); }

    CProfile* GetProfile() const { return m_pProfile.get(); }
    // The printer (or file), paper and orientation of the session's last
    // print, which the next print starts from. Made at the first print: the
    // toolkit's print support is not there before the application starts.
    wxPrintData& PrintData() {
        if (!m_pPrintData) m_pPrintData = std::make_unique<wxPrintData>();
        return *m_pPrintData;
    }
    CRecentFileList& RecentFiles() { return m_recentFiles; }
    CMainFrame* GetMainFrame() const { return m_pMainFrame; }
    void MainFrameDestroyed() { m_pMainFrame = nullptr; }

    int m_nCmdShow = 1;  // the show command of the main window (KV_SW_...)

private:
    // Every ShowModal, message and file dialogs included, reports its start
    // and end here.
    class ModalDialogs : public wxModalDialogHook {
    public:
        ModalDialogs() { Register(); }
        ~ModalDialogs() override { Unregister(); }
        int Enter(wxDialog* dialog) override;
        void Exit(wxDialog* dialog) override;
        bool Open() const;
        wxDialog* Innermost() const;

    private:
        std::vector<wxWeakRef<wxDialog>> m_open;  // outermost first
    };

    // The file named on the command line, opened through the view's Open
    // command at the first idle time when no modal dialog runs.
    void OpenGivenFileWhenIdle(wxIdleEvent& event);
    void OpenDroppedFileWhenIdle(wxIdleEvent& event);
    void ForgetDroppedFile();

    ModalDialogs m_modalDialogs;
    std::unique_ptr<CProfile> m_pProfile;
    std::unique_ptr<wxPrintData> m_pPrintData;
    std::unique_ptr<CKelvanoDoc> m_pDocument;
    CRecentFileList m_recentFiles{5};
    CMainFrame* m_pMainFrame = nullptr;
    std::string m_strDroppedFile;
    // The view's scene serial at the drop (kNoSerial: an open of a dropped
    // file runs now, and the serial is taken once it ends).
    static constexpr int kNoSerial = -1;
    int m_nDropSerial = kNoSerial;
    bool m_bOpeningDrop = false;
};

wxDECLARE_APP(CKelvanoApp);

// The one application object, as the rest of the program names it.
#define theApp (wxGetApp())
