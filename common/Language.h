#pragma once

#include <QLocale>
#include <QString>
#include <array>

enum class Language { Czech, Dutch, English, French };

inline constexpr std::array<Language, 4> allLanguages{Language::Czech, Language::Dutch, Language::English,
                                                      Language::French};

// "Czech" ...: the Settings.ini section and the language file's base name.
QString languageName(Language language);
// "Czech.ini" ...
QString languageFileName(Language language);
// Qt's translation catalogue suffix: "cs", "nl", "en", "fr".
QString languageCode(Language language);

// The current language. The start window's language items are its source;
// they keep this in step so windows without access to them can ask.
Language currentLanguage();
void setCurrentLanguage(Language language);
// Whether a language has been set this run; until then files from Windows
// are read in the code page of the system locale.
bool languageChosen();
void forgetChosenLanguage(); // tests: back to the state before any choice
// QLocale's language of one of ours, for the Windows code pages.
QLocale::Language localeLanguage(Language language);
// The locale numbers, sizes and dates are shown in for a language.
QLocale languageLocale(Language language);
