// The profile kept in a wxFileConfig file: $XDG_CONFIG_HOME/kelvano/kelvano.conf
// (~/.config/... without XDG_CONFIG_HOME). Sections are config groups.
//
// The file is read once, whole, and written whole: a file that is not text
// (a NUL byte, not UTF-8) or that the settings parser has anything to say
// about (a line it would skip, a key twice, an entry without a name) was not
// written by the program; its settings start over, and the next save
// replaces it with a clean one. Control characters in values (a file name's)
// are written as "\xHH"; a leading byte-order mark is read past. A save writes a
// temporary file beside the file and renames it over; when that fails the
// old file stays and no temporary file is left.
#pragma once

#include "editor/CProfile.h"

#include <functional>
#include <memory>
#include <string>

class wxFileConfig;
class wxString;

class CWxProfile : public CProfile {
public:
    explicit CWxProfile(const std::string& fileName);
    ~CWxProfile() override;

    // The file the program uses for the current user.
    static std::string DefaultFileName();

    int GetProfileInt(const std::string& section, const std::string& entry, int defaultValue) override;
    void WriteProfileInt(const std::string& section, const std::string& entry, int value) override;
    std::string GetProfileString(const std::string& section, const std::string& entry,
                                 const std::string& defaultValue) override;
    void WriteProfileString(const std::string& section, const std::string& entry, const std::string& value) override;
    // Writes the settings when they changed since the last save (or were
    // reset); false when that failed.
    bool Flush() override;

    const std::string& FileName() const { return m_fileName; }
    // A profile whose folder cannot be written keeps its values in memory
    // only: Flush writes nothing (the program said so once at start).
    void SetWritable(bool writable) { m_bWritable = writable; }

    // The file was there but could not be read: the settings start empty.
    bool WasReset() const { return m_bReset; }
    std::string ResetMessage() const;
    // Told once, at the first save that fails, what to say to the user.
    void OnSaveFailure(std::function<void(const std::string& message)> report) { m_report = std::move(report); }

private:
    void Store(const std::string& section, const std::string& entry, const wxString& value);

    std::string m_fileName;
    bool m_bWritable = true;
    bool m_bReset = false;
    bool m_bDirty = false;
    bool m_bFailureReported = false;
    std::function<void(const std::string&)> m_report;
    std::unique_ptr<wxFileConfig> m_config;
};
