#include "common/Language.h"

#include <iterator>

namespace {
Language g_current = defaultLanguage;
bool g_chosen = false;

// Each language's Windows identifiers: those that choose it at the first
// run, and those of its locales by territory.
constexpr const char* kCzechIds[] = {"0405"};
constexpr TerritoryIdentifier kCzechTerritories[] = {{QLocale::Czechia, 0x0405}};

constexpr const char* kDutchIds[] = {"0813", "0413"};
constexpr TerritoryIdentifier kDutchTerritories[] = {{QLocale::Netherlands, 0x0413},
                                                     {QLocale::Belgium, 0x0813}};

constexpr const char* kEnglishIds[] = {"0c09", "2809", "1009", "2409", "1809", "2009", "1409",
                                       "3409", "1c09", "2c09", "0809", "0409", "3009"};
constexpr TerritoryIdentifier kEnglishTerritories[] = {
    {QLocale::UnitedStates, 0x0409}, {QLocale::UnitedKingdom, 0x0809},
    {QLocale::Australia, 0x0c09},    {QLocale::Canada, 0x1009},
    {QLocale::NewZealand, 0x1409},   {QLocale::Ireland, 0x1809},
    {QLocale::SouthAfrica, 0x1c09},  {QLocale::Jamaica, 0x2009},
    {QLocale::Belize, 0x2809},       {QLocale::TrinidadAndTobago, 0x2c09},
    {QLocale::Zimbabwe, 0x3009},     {QLocale::Philippines, 0x3409},
    {QLocale::HongKong, 0x3c09},     {QLocale::India, 0x4009},
    {QLocale::Malaysia, 0x4409},     {QLocale::Singapore, 0x4809},
};

constexpr const char* kFrenchIds[] = {"080c", "2c0c", "0c0c", "240c", "300c", "040c",
                                      "140c", "340c", "180c", "280c", "100c", "1c0c"};
constexpr TerritoryIdentifier kFrenchTerritories[] = {
    {QLocale::France, 0x040c},      {QLocale::Belgium, 0x080c},       {QLocale::Canada, 0x0c0c},
    {QLocale::Switzerland, 0x100c}, {QLocale::Luxembourg, 0x140c},    {QLocale::Monaco, 0x180c},
    {QLocale::Reunion, 0x200c},     {QLocale::CongoKinshasa, 0x240c}, {QLocale::Senegal, 0x280c},
    {QLocale::Cameroon, 0x2c0c},    {QLocale::IvoryCoast, 0x300c},    {QLocale::Mali, 0x340c},
    {QLocale::Morocco, 0x380c},     {QLocale::Haiti, 0x3c0c},
};

// The languages the program has, in the order of allLanguages.
struct LanguageRow {
    Language language;
    const char* name; // Settings.ini section, language file's base name
    const char* code; // Qt's translation catalogue suffix
    QLocale::Language locale;
    std::span<const char* const> firstRunIds;
    std::span<const TerritoryIdentifier> territories;
};
constexpr LanguageRow kLanguages[] = {
    {Language::Czech, "Czech", "cs", QLocale::Czech, kCzechIds, kCzechTerritories},
    {Language::Dutch, "Dutch", "nl", QLocale::Dutch, kDutchIds, kDutchTerritories},
    {Language::English, "English", "en", QLocale::English, kEnglishIds, kEnglishTerritories},
    {Language::French, "French", "fr", QLocale::French, kFrenchIds, kFrenchTerritories},
};
static_assert(std::size(kLanguages) == allLanguages.size());

const LanguageRow& rowOf(Language language) {
    for (const LanguageRow& row : kLanguages)
        if (row.language == language)
            return row;
    return kLanguages[0];
}
} // namespace

QString languageName(Language language) {
    return QLatin1String(rowOf(language).name);
}

QString languageFileName(Language language) {
    return languageName(language) + QStringLiteral(".ini");
}

QString languageCode(Language language) {
    return QLatin1String(rowOf(language).code);
}

Language currentLanguage() {
    return g_current;
}
void setCurrentLanguage(Language language) {
    g_current = language;
    g_chosen = true;
}

bool languageChosen() {
    return g_chosen;
}

void forgetChosenLanguage() {
    g_current = defaultLanguage;
    g_chosen = false;
}

QLocale::Language localeLanguage(Language language) {
    return rowOf(language).locale;
}

QLocale languageLocale(Language language) {
    return QLocale(localeLanguage(language));
}

std::span<const char* const> firstRunIdentifiers(Language language) {
    return rowOf(language).firstRunIds;
}

std::span<const TerritoryIdentifier> territoryIdentifiers(Language language) {
    return rowOf(language).territories;
}
