#pragma once

#include "common/Language.h"
#include "common/Result.h"

#include <QLocale>
#include <QString>
#include <array>
#include <optional>

// The rules behind the start window's language menu: the first-run choice
// from the user's locale and the persistence of the choice in Settings.ini.
namespace LanguageSelection {

// The language a Windows language identifier ("0405", four lower-case
// hexadecimal digits) stands for; compared as exact text.
std::optional<Language> languageForId(const QString& id);

// The Windows language identifier of a locale as four lower-case hexadecimal
// digits, e.g. "0809" for English (United Kingdom); "" for a locale that has
// no identifier of its own.
QString languageId(const QLocale& locale);

// The identifier of the user's default locale, read anew at each call.
QString userLanguageId();
// Tests stand in for the user's locale; std::nullopt restores the system's.
void setUserLocaleOverride(const std::optional<QLocale>& locale);

// Writes the choice: Checked into each language's section in the order of
// allLanguages, 1 for the chosen language and 0 for the others, in one
// write. Fails when Settings.ini cannot be written.
Status store(Language chosen);

// Reads one language's Checked from Settings.ini (1 by default for the
// default language alone).
bool storedCheck(Language language);
// The check marks in the order of allLanguages.
std::array<bool, allLanguages.size()> storedChecks();

} // namespace LanguageSelection
