/*
 * Keeps the current language in two file-scoped variables and answers every per-language query
 * from one constant table, kLanguages, whose rows join a Language value to its names, locale,
 * Windows identifiers and flag image. Each query goes through rowOf, which searches that table by
 * value. Queries return either a QString built from the row or a span over static constant arrays
 * that stay valid for the whole run. Only setCurrentLanguage and forgetChosenLanguage change the
 * state; currentLanguage and languageChosen read it.
 */
#include "common/Language.h"

#include <iterator>

namespace {
// Starts at defaultLanguage so currentLanguage() has an answer before any choice; g_chosen tells
// that starting state apart from an explicit choice of the same language.
Language g_current = defaultLanguage;
bool g_chosen = false;

// Each language's Windows identifiers: those that choose it at the first
// run, and those of its locales by territory.
constexpr const char* kCzechIds[] = {"0405"};
// The first-run identifiers are lower-case hexadecimal text, while the territory identifiers are
// numbers keyed by territory. Each row holds its arrays as spans, so the two lists of one language
// need not have the same length.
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

// Each language's flag, 16 x 11 pixels with its grey frame, as XPM text.
// clang-format off
constexpr const char* kCzechFlag[] = {
    "16 11 23 1",
    "c c #11457e",
    "h c #12467f",
    "l c #13447d",
    "t c #244075",
    "# c #28578b",
    "p c #2c3f70",
    "f c #315e8f",
    "r c #623156",
    "k c #6788ad",
    "m c #6e2e4f",
    "d c #7190b2",
    ". c #787878",
    "i c #809cba",
    "u c #9e2237",
    "q c #a91f31",
    "a c #bbcada",
    "g c #c8d4e1",
    "s c #ce161f",
    "n c #d1151c",
    "o c #d7141a",
    "e c #f4f6f9",
    "j c #f8fafb",
    "b c #ffffff",
    "................",
    ".#abbbbbbbbbbbb.",
    ".ccdebbbbbbbbbb.",
    ".cccfgbbbbbbbbb.",
    ".cccchijbbbbbbb.",
    ".cccccckbbbbbbb.",
    ".cccclmnooooooo.",
    ".cccpqooooooooo.",
    ".ccrsoooooooooo.",
    ".tuoooooooooooo.",
    "................",
};
// In each flag array the first string gives width, height, colour count and characters per pixel.
// Then one string per colour maps a character to it, then one string per pixel row; the '.' colour
// draws the frame.
constexpr const char* kDutchFlag[] = {
    "16 11 4 1",
    "b c #21468b",
    ". c #787878",
    "# c #ae1c28",
    "a c #ffffff",
    "................",
    ".##############.",
    ".##############.",
    ".##############.",
    ".aaaaaaaaaaaaaa.",
    ".aaaaaaaaaaaaaa.",
    ".aaaaaaaaaaaaaa.",
    ".bbbbbbbbbbbbbb.",
    ".bbbbbbbbbbbbbb.",
    ".bbbbbbbbbbbbbb.",
    "................",
};
constexpr const char* kEnglishFlag[] = {
    "16 11 40 1",
    "x c #06256c",
    "p c #07266d",
    "I c #1a3778",
    "J c #1b3878",
    "d c #1c3979",
    "f c #1d3979",
    ". c #787878",
    "w c #8595b7",
    "q c #8797b8",
    "H c #b5bfd3",
    "K c #b6bfd4",
    "c c #b9c2d6",
    "g c #bac3d6",
    "e c #c8102e",
    "s c #cb1e3a",
    "o c #ced4e2",
    "# c #cf2d47",
    "F c #cf2e48",
    "i c #d0d6e3",
    "E c #d1d7e4",
    "y c #d3d9e5",
    "A c #d64b62",
    "k c #d64c62",
    "j c #e07889",
    "z c #e0798a",
    "G c #e796a3",
    "a c #e797a4",
    "D c #eae0e8",
    "t c #eba6b1",
    "n c #ece3ea",
    "C c #eceef4",
    "m c #eef0f5",
    "r c #efc1c9",
    "u c #f1c3cb",
    "h c #f5d2d8",
    "L c #f5d3d8",
    "v c #fbfcfd",
    "B c #fcf0f2",
    "l c #fcf1f3",
    "b c #ffffff",
    "................",
    ".#abcdbeebfga#h.",
    ".ijklmbeebnkjbo.",
    ".pqrstbeebsuvwx.",
    ".bbbbbbeebbbbbb.",
    ".eeeeeeeeeeeeee.",
    ".eeeeeeeeeeeeee.",
    ".bbbbbbeebbbbbb.",
    ".yzABCbeebDAzbE.",
    ".FGbHIbeebJKGFL.",
    "................",
};
constexpr const char* kFrenchFlag[] = {
    "16 11 4 1",
    "# c #0055a4",
    ". c #787878",
    "b c #ef4135",
    "a c #ffffff",
    "................",
    ".####aaaaaabbbb.",
    ".####aaaaaabbbb.",
    ".####aaaaaabbbb.",
    ".####aaaaaabbbb.",
    ".####aaaaaabbbb.",
    ".####aaaaaabbbb.",
    ".####aaaaaabbbb.",
    ".####aaaaaabbbb.",
    ".####aaaaaabbbb.",
    "................",
};
// clang-format on

// The languages the program has, in the order of allLanguages.
struct LanguageRow {
    Language language;
    const char* name; // Settings.ini section, language file's base name
    const char* code; // Qt's translation catalogue suffix
    QLocale::Language locale;
    // These spans point at the constexpr arrays above, so flagImage and the identifier functions
    // can hand them out directly.
    std::span<const char* const> firstRunIds;
    std::span<const TerritoryIdentifier> territories;
    std::span<const char* const> flag;
};
constexpr LanguageRow kLanguages[] = {
    {Language::Czech, "Czech", "cs", QLocale::Czech, kCzechIds, kCzechTerritories, kCzechFlag},
    {Language::Dutch, "Dutch", "nl", QLocale::Dutch, kDutchIds, kDutchTerritories, kDutchFlag},
    {Language::English, "English", "en", QLocale::English, kEnglishIds, kEnglishTerritories, kEnglishFlag},
    {Language::French, "French", "fr", QLocale::French, kFrenchIds, kFrenchTerritories, kFrenchFlag},
};
// Only the count is checked: a language in allLanguages without a row fails to compile, as does an
// extra row, but two rows with the same value would not.
static_assert(std::size(kLanguages) == allLanguages.size());

// A value with no row, which only a cast can produce, gets the first row, so every query still
// returns that language's data instead of failing.
const LanguageRow& rowOf(Language language) {
    for (const LanguageRow& row : kLanguages)
        if (row.language == language)
            return row;
    return kLanguages[0];
}
} // namespace

QString languageName(Language language) {
    // QLatin1String suffices because the names are plain ASCII; Language::Dutch gives "Dutch",
    // which languageFileName turns into "Dutch.ini".
    return QLatin1String(rowOf(language).name);
}

std::span<const char* const> flagImage(Language language) {
    return rowOf(language).flag;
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
    // The language counts as chosen even when it equals defaultLanguage; that is what makes
    // languageChosen() true from here on.
    g_current = language;
    g_chosen = true;
}

bool languageChosen() {
    return g_chosen;
}

void forgetChosenLanguage() {
    // Both variables are reset together, so currentLanguage() and languageChosen() again match a
    // fresh start.
    g_current = defaultLanguage;
    g_chosen = false;
}

QLocale::Language localeLanguage(Language language) {
    return rowOf(language).locale;
}

QLocale languageLocale(Language language) {
    // A QLocale built from a language alone takes Qt's own choice of territory for it.
    return QLocale(localeLanguage(language));
}

std::span<const char* const> firstRunIdentifiers(Language language) {
    return rowOf(language).firstRunIds;
}

std::span<const TerritoryIdentifier> territoryIdentifiers(Language language) {
    return rowOf(language).territories;
}
