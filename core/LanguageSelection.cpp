/*
 * Chooses and stores the interface language. One table turns a QLocale into a four-digit lowercase
 * hex identifier, and a second maps such identifiers to a language at the first run. The stored
 * choice is four Settings flags, one per language, written together so that exactly one is set.
 */
#include "core/LanguageSelection.h"

#include "common/Settings.h"

namespace {

// When set, this replaces the system locale for userLanguageId; setting nullopt returns to
// QLocale::system().
std::optional<QLocale> g_localeOverride;

SettingsOption optionOf(Language language) {
    switch (language) {
    case Language::Czech:
        return SettingsOption::Czech;
    case Language::Dutch:
        return SettingsOption::Dutch;
    case Language::English:
        return SettingsOption::English;
    case Language::French:
        return SettingsOption::French;
    }
    // Reached only for a value outside the four enumerators, which falls back to the Czech option.
    return SettingsOption::Czech;
}

// Identifiers that choose a language at the first run, in test order.
struct IdChoice {
    Language language;
    const char* id;
};
// Searched front to back with exact, case-sensitive text, so only lowercase hex such as 0c09
// matches. An identifier that languageId gives, such as 3c09, may have no row here and then yields
// no language.
constexpr IdChoice kIdChoices[] = {
    {Language::Czech, "0405"},   {Language::Dutch, "0813"},   {Language::Dutch, "0413"},
    {Language::English, "0c09"}, {Language::English, "2809"}, {Language::English, "1009"},
    {Language::English, "2409"}, {Language::English, "1809"}, {Language::English, "2009"},
    {Language::English, "1409"}, {Language::English, "3409"}, {Language::English, "1c09"},
    {Language::English, "2c09"}, {Language::English, "0809"}, {Language::English, "0409"},
    {Language::English, "3009"}, {Language::French, "080c"},  {Language::French, "2c0c"},
    {Language::French, "0c0c"},  {Language::French, "240c"},  {Language::French, "300c"},
    {Language::French, "040c"},  {Language::French, "140c"},  {Language::French, "340c"},
    {Language::French, "180c"},  {Language::French, "280c"},  {Language::French, "100c"},
    {Language::French, "1c0c"},
};

// Windows language identifiers of the locales of the four languages.
struct LocaleId {
    QLocale::Language language;
    QLocale::Territory territory;
    quint16 id;
};
// Matched on language and territory together, so a locale whose territory is not listed gives an
// empty identifier.
constexpr LocaleId kLocaleIds[] = {
    {QLocale::Czech, QLocale::Czechia, 0x0405},
    {QLocale::Dutch, QLocale::Netherlands, 0x0413},
    {QLocale::Dutch, QLocale::Belgium, 0x0813},
    {QLocale::English, QLocale::UnitedStates, 0x0409},
    {QLocale::English, QLocale::UnitedKingdom, 0x0809},
    {QLocale::English, QLocale::Australia, 0x0c09},
    {QLocale::English, QLocale::Canada, 0x1009},
    {QLocale::English, QLocale::NewZealand, 0x1409},
    {QLocale::English, QLocale::Ireland, 0x1809},
    {QLocale::English, QLocale::SouthAfrica, 0x1c09},
    {QLocale::English, QLocale::Jamaica, 0x2009},
    {QLocale::English, QLocale::Belize, 0x2809},
    {QLocale::English, QLocale::TrinidadAndTobago, 0x2c09},
    {QLocale::English, QLocale::Zimbabwe, 0x3009},
    {QLocale::English, QLocale::Philippines, 0x3409},
    {QLocale::English, QLocale::HongKong, 0x3c09},
    {QLocale::English, QLocale::India, 0x4009},
    {QLocale::English, QLocale::Malaysia, 0x4409},
    {QLocale::English, QLocale::Singapore, 0x4809},
    {QLocale::French, QLocale::France, 0x040c},
    {QLocale::French, QLocale::Belgium, 0x080c},
    {QLocale::French, QLocale::Canada, 0x0c0c},
    {QLocale::French, QLocale::Switzerland, 0x100c},
    {QLocale::French, QLocale::Luxembourg, 0x140c},
    {QLocale::French, QLocale::Monaco, 0x180c},
    {QLocale::French, QLocale::Reunion, 0x200c},
    {QLocale::French, QLocale::CongoKinshasa, 0x240c},
    {QLocale::French, QLocale::Senegal, 0x280c},
    {QLocale::French, QLocale::Cameroon, 0x2c0c},
    {QLocale::French, QLocale::IvoryCoast, 0x300c},
    {QLocale::French, QLocale::Mali, 0x340c},
    {QLocale::French, QLocale::Morocco, 0x380c},
    {QLocale::French, QLocale::Haiti, 0x3c0c},
};

} // namespace

namespace LanguageSelection {

std::optional<Language> languageForId(const QString& id) {
    for (const IdChoice& choice : kIdChoices) {
        if (id == QLatin1String(choice.id))
            return choice.language;
    }
    return std::nullopt;
}

QString languageId(const QLocale& locale) {
    // A match formats the number as four hex digits padded with zeros, so 0x405 becomes 0405 and
    // 0x0c09 becomes 0c09, in lowercase as arg() writes base 16.
    for (const LocaleId& entry : kLocaleIds) {
        if (entry.language == locale.language() && entry.territory == locale.territory())
            return QStringLiteral("%1").arg(entry.id, 4, 16, QLatin1Char('0'));
    }
    // An unlisted locale returns an empty string, which matches no row of kIdChoices.
    return QString();
}

QString userLanguageId() {
    return languageId(g_localeOverride ? *g_localeOverride : QLocale::system());
}

void setUserLocaleOverride(const std::optional<QLocale>& locale) {
    g_localeOverride = locale;
}

void store(Language chosen) {
    // All four flags are written in one call, so the chosen language is true and every other is
    // false.
    Settings::write({{SettingsOption::Czech, chosen == Language::Czech},
                     {SettingsOption::Dutch, chosen == Language::Dutch},
                     {SettingsOption::English, chosen == Language::English},
                     {SettingsOption::French, chosen == Language::French}});
}

bool storedCheck(Language language) {
    return Settings::read(optionOf(language));
}

std::array<bool, allLanguages.size()> storedChecks() {
    std::array<bool, allLanguages.size()> checks{};
    // Each flag is read on its own in allLanguages order; the result reports what is stored
    // without choosing one.
    for (size_t i = 0; i < allLanguages.size(); ++i)
        checks[i] = storedCheck(allLanguages[i]);
    return checks;
}

} // namespace LanguageSelection
