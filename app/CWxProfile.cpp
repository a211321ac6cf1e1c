#include "app/CWxProfile.h"

#include "platform/AtomicFile.h"

#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// Far above what the program writes (a few hundred bytes).
constexpr std::uintmax_t kLargestFile = 1 << 20;

wxString key(const std::string& section, const std::string& entry) {
    return "/" + wxString::FromUTF8(section) + "/" + wxString::FromUTF8(entry);
}

// Counts what the settings parser says while it reads: its log messages and
// its assertions (an entry without a name fails one).
class ParserComplaints : public wxLog {
public:
    ParserComplaints() : m_previous(wxLog::SetActiveTarget(this)), m_wasEnabled(wxLog::EnableLogging(true)) {
        s_assertions = 0;
        m_previousAssert = wxSetAssertHandler(&ParserComplaints::Assertion);
    }
    ~ParserComplaints() override {
        wxSetAssertHandler(m_previousAssert);
        wxLog::EnableLogging(m_wasEnabled);
        wxLog::SetActiveTarget(m_previous);
    }
    int Count() const { return m_messages + s_assertions; }

protected:
    void DoLogRecord(wxLogLevel level, const wxString&, const wxLogRecordInfo&) override {
        if (level <= wxLOG_Warning) ++m_messages;
    }

private:
    static void Assertion(const wxString&, int, const wxString&, const wxString&, const wxString&) { ++s_assertions; }

    static inline int s_assertions = 0;
    wxLog* m_previous;
    bool m_wasEnabled;
    wxAssertHandler_t m_previousAssert = nullptr;
    int m_messages = 0;
};

// Text of a settings file: UTF-8 without NUL bytes. Other control characters
// are a file name's: older versions wrote them raw.
bool SettingsText(const std::string& text) {
    if (text.find('\0') != std::string::npos) return false;
    return text.empty() || !wxString::FromUTF8(text.data(), text.size()).empty();
}

// Control characters the writer puts as "\xHH": the file stays text, and
// wxFileConfig, which escapes only tabs and line ends in values, would write
// them raw. Line ends and tabs are left to it.
bool Escaped(unsigned char c) { return (c > 0 && c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0x7F; }

std::string EscapeControls(const char* text, size_t size) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(size);
    for (size_t i = 0; i < size; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (Escaped(c)) out += {'\\', 'x', digits[c >> 4], digits[c & 15]};
        else out += text[i];
    }
    return out;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Undoes EscapeControls. Every backslash wxFileConfig writes starts a pair
// (\\, \n, \" ...), never \x, so its pairs are stepped over whole.
std::string UnescapeControls(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        out += text[i];
        if (text[i] != '\\' || i + 1 == text.size()) continue;
        const int high = i + 3 < text.size() && text[i + 1] == 'x' ? HexDigit(text[i + 2]) : -1;
        const int low = high < 0 ? -1 : HexDigit(text[i + 3]);
        if (low >= 0 && Escaped(static_cast<unsigned char>(high * 16 + low))) {
            out.back() = static_cast<char>(high * 16 + low);
            i += 3;
        } else {
            out += text[++i];
        }
    }
    return out;
}

// The settings in text, or nullptr when they cannot be taken as they are.
std::unique_ptr<wxFileConfig> Parse(std::string text) {
    // A byte-order mark, as some editors put before UTF-8, is no setting.
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
    if (!SettingsText(text)) return nullptr;
    text = UnescapeControls(text);
    wxMemoryInputStream in(text.data(), text.size());
    ParserComplaints complaints;
    auto config = std::make_unique<wxFileConfig>(in, wxConvUTF8);
    if (complaints.Count() > 0) return nullptr;
    return config;
}

enum class FileState { Missing, Read, Unreadable };

FileState ReadSettingsFile(const std::string& path, std::string& text) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // Anything but a file in its place is the folder check's to report.
    if (!fs::is_regular_file(path, ec)) return FileState::Missing;
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec || size > kLargestFile) return FileState::Unreadable;
    std::ifstream in(path, std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return in.bad() || !in.is_open() ? FileState::Unreadable : FileState::Read;
}

}  // namespace

std::string CWxProfile::DefaultFileName() {
    std::string dir;
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && *xdg == '/') {
        dir = xdg;
    } else {
        const char* home = std::getenv("HOME");
        dir = std::string(home && *home ? home : ".") + "/.config";
    }
    return dir + "/kelvano/kelvano.conf";
}

CWxProfile::CWxProfile(const std::string& fileName) : m_fileName(fileName) {
    {
        // A folder that cannot be made is reported once by the program.
        wxLogNull quiet;
        wxFileName::Mkdir(wxFileName(wxString::FromUTF8(fileName)).GetPath(), 0700, wxPATH_MKDIR_FULL);
    }
    std::string text;
    const FileState state = ReadSettingsFile(fileName, text);
    if (state == FileState::Read) m_config = Parse(text);
    if (!m_config) {
        m_bReset = state != FileState::Missing;
        // A reset file is replaced at the next save, even by the same values.
        m_bDirty = m_bReset;
        m_config = Parse(std::string());
    }
    // Values are stored as written; '%' and the like are not environment variables.
    m_config->SetExpandEnvVars(false);
}

CWxProfile::~CWxProfile() { Flush(); }

std::string CWxProfile::ResetMessage() const {
    return "The settings in \"" + m_fileName + "\" could not be read and were reset.";
}

int CWxProfile::GetProfileInt(const std::string& section, const std::string& entry, int defaultValue) {
    long value = defaultValue;
    // A value that is not a number reads as the default.
    if (!m_config->Read(key(section, entry), &value, defaultValue)) return defaultValue;
    if (value < INT32_MIN || value > INT32_MAX) return defaultValue;
    return static_cast<int>(value);
}

void CWxProfile::WriteProfileInt(const std::string& section, const std::string& entry, int value) {
    Store(section, entry, wxString::Format("%d", value));
}

std::string CWxProfile::GetProfileString(const std::string& section, const std::string& entry,
                                         const std::string& defaultValue) {
    wxString value;
    if (!m_config->Read(key(section, entry), &value)) return defaultValue;
    return value.ToStdString(wxConvUTF8);
}

void CWxProfile::WriteProfileString(const std::string& section, const std::string& entry, const std::string& value) {
    Store(section, entry, wxString::FromUTF8(value));
}

void CWxProfile::Store(const std::string& section, const std::string& entry, const wxString& value) {
    const wxString name = key(section, entry);
    wxString stored;
    // The same value again is no change to save.
    if (m_config->Read(name, &stored) && stored == value) return;
    m_config->Write(name, value);
    m_bDirty = true;
}

bool CWxProfile::Flush() {
    if (!m_config || !m_bWritable) return false;
    if (!m_bDirty) return true;
    wxMemoryOutputStream text;
    bool saved;
    {
        wxLogNull quiet;
        saved = m_config->Save(text, wxConvUTF8);
    }
    AtomicFile file;
    saved = saved && file.open(m_fileName);
    if (saved) {
        const std::string escaped =
            EscapeControls(static_cast<const char*>(text.GetOutputStreamBuffer()->GetBufferStart()), text.GetLength());
        if (std::fwrite(escaped.data(), 1, escaped.size(), file.file()) == escaped.size()) {
            saved = file.commit();
        } else {
            file.abandon();
            saved = false;
        }
    }
    if (saved) {
        m_bDirty = false;
        return true;
    }
    if (m_report && !m_bFailureReported) {
        m_bFailureReported = true;
        const std::string reason = file.reason().empty() ? std::string("It could not be written") : file.reason();
        m_report("The settings could not be saved to \"" + m_fileName + "\".\n" + reason + ".");
    }
    return false;
}
