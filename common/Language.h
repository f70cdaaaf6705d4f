#pragma once

#include <QLocale>
#include <QString>
#include <array>
#include <span>

// The languages the program has. A language is its value here and its row in
// the table of Language.cpp (name, catalogue, locale, Windows identifiers),
// plus its flag beside the others in app/AppPictures; everything else
// (Settings.ini, the first-run choice, the language menu) walks allLanguages.
enum class Language { Czech, Dutch, English, French };

inline constexpr std::array<Language, 4> allLanguages{Language::Czech, Language::Dutch, Language::English,
                                                      Language::French};

// The language of the built-in texts: current until another is chosen, and
// the one Settings.ini checks while it holds no choice.
inline constexpr Language defaultLanguage = Language::Czech;

// "Czech" ...: the Settings.ini section and the language file's base name.
QString languageName(Language language);
// The language's flag beside its menu item: 16 x 11 pixels with a grey
// frame, as the rows of an XPM image.
std::span<const char* const> flagImage(Language language);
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

// The Windows language identifiers ("0405": four lower-case hexadecimal
// digits) that choose a language at the first run.
std::span<const char* const> firstRunIdentifiers(Language language);

// The Windows language identifier of a language's locale in one territory.
struct TerritoryIdentifier {
    QLocale::Territory territory;
    quint16 id;
};
// Those of the territories Windows has an identifier for.
std::span<const TerritoryIdentifier> territoryIdentifiers(Language language);
