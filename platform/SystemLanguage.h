// The system's language as the program reads it at start: it picks the dialog
// layout set (the second for Korean and Japanese) and the code page in which
// older files' text that is not UTF-8 is read. The program and the render tool
// ask the same question, so a file reads alike in both.
#pragma once

#include <string>

// Primary language numbers as the layout choice knows them.
enum : int { LANG_PRIMARY_OTHER = 0x00, LANG_PRIMARY_ENGLISH = 0x09, LANG_PRIMARY_JAPANESE = 0x11, LANG_PRIMARY_KOREAN = 0x12 };

// Primary language of a locale name such as "ko_KR.UTF-8" or "ja".
int PrimaryLanguageOfLocale(const std::string& localeName);
// The system's primary language from LC_ALL, LC_MESSAGES and LANG, in the
// order the C library gives them precedence.
int SystemPrimaryLanguage();
// The Windows code page of a primary language's legacy text: 932 Japanese,
// 949 Korean, 1252 any other.
int LegacyCodePageOfLanguage(int primaryLanguage);
