// The movie writers' host inside the view: message boxes and the compressor
// choice go to the view's host, and what happened is remembered so the view
// can tell a cancel from a failure the writer has not reported.
#pragma once

#include "editor/CViewHost.h"
#include "export/CMovieHost.h"

#include <algorithm>
#include <string>
#include <vector>

class ViewMovieHost : public CMovieHost {
public:
    explicit ViewMovieHost(CViewHost* host) : m_host(host) {}
    int MessageBox(const std::string& text, const std::string& caption, int style) override {
        ++messages;
        // While a recording runs, what the writers say waits for the one box
        // that ends it, after the progress window has closed. A question
        // cannot wait.
        if (m_holding && !(style & MOVIE_MB_YESNO)) {
            if (std::find(m_held.begin(), m_held.end(), text) == m_held.end()) m_held.push_back(text);
            return MOVIE_IDOK;
        }
        // Without windows a question is answered No: nothing doubtful is loaded.
        return m_host ? m_host->MessageBox(text, caption, style) : MOVIE_IDNO;
    }
    bool ChooseAviCompressor(AviCompressOptions& options) override {
        canceled = !(m_host && m_host->ChooseAviCompressor(options));
        return !canceled;
    }
    void Forget() {
        messages = 0;
        canceled = false;
    }
    void Hold() {
        m_holding = true;
        m_held.clear();
    }
    // What was held, one message a line (each once), and the boxes shown again.
    std::string TakeHeld() {
        std::string lines;
        for (std::string text : m_held) {
            while (!text.empty() && text.back() == '\n') text.pop_back();
            lines += (lines.empty() ? "" : "\n") + text;
        }
        m_held.clear();
        m_holding = false;
        return lines;
    }
    int messages = 0;
    bool canceled = false;

private:
    CViewHost* m_host;
    bool m_holding = false;
    std::vector<std::string> m_held;
};
