/*
 * Maps locale names from the environment to primary-language numbers, and those to legacy code
 * pages.
 */
#include "platform/SystemLanguage.h"

#include <cctype>
#include <cstdlib>

int PrimaryLanguageOfLocale(const std::string& localeName) {
    std::string lang;
    for (char c : localeName) {
        // Only the leading letters count, so "ko_KR.UTF-8" yields "ko" and "C.UTF-8" yields "c".
        if (!std::isalpha(static_cast<unsigned char>(c))) break;
        lang += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (lang == "ko") return LANG_PRIMARY_KOREAN;
    if (lang == "ja") return LANG_PRIMARY_JAPANESE;
    // The C and POSIX locales speak English.
    if (lang == "en" || lang == "c" || lang == "posix") return LANG_PRIMARY_ENGLISH;
    return LANG_PRIMARY_OTHER;
}

int SystemPrimaryLanguage() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(var);
        // The first non-empty variable decides, even when its language is unknown; with none set
        // the answer is English.
        if (value && *value) return PrimaryLanguageOfLocale(value);
    }
    return LANG_PRIMARY_ENGLISH;
}

int LegacyCodePageOfLanguage(int primaryLanguage) {
    if (primaryLanguage == LANG_PRIMARY_JAPANESE) return 932;
    if (primaryLanguage == LANG_PRIMARY_KOREAN) return 949;
    return 1252;
}
