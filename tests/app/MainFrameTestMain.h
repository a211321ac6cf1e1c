// The main of a program of tests on the program's own main frame: settings go
// to a private folder (mkdtemp of homeTemplate, removed at the end), wx makes
// the program's application, and the frame goes, unmodified, after the tests.
#pragma once

#include "app/CKelvanoApp.h"
#include "app/CMainFrame.h"
#include "editor/CKelvanoView.h"
#include "tests/support/WxTestRun.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

// Made by wxIMPLEMENT_APP_NO_MAIN in CKelvanoApp.cpp.
wxAppConsole* wxCreateApp();

inline int runMainFrameTests(int argc, char** argv, std::string homeTemplate) {
    ::testing::InitGoogleTest(&argc, argv);
    if (!mkdtemp(homeTemplate.data())) return 1;
    setenv("XDG_CONFIG_HOME", homeTemplate.c_str(), 1);
    wxApp::SetInitializerFunction(wxCreateApp);
    const int rc = runWxTests(argc, argv, {}, [] {
        if (CMainFrame* f = theApp.GetMainFrame()) {
            if (f->GetView()) f->GetView()->m_bModified = 0;
            f->Destroy();
            pumpWxEvents(100);
        }
    });
    if (std::system(("rm -rf " + homeTemplate).c_str()) != 0)
        std::fprintf(stderr, "could not remove %s\n", homeTemplate.c_str());
    return rc;
}
