#include "common/Language.h"

#include <iterator>

namespace {
Language g_current = Language::Czech;
bool g_chosen = false;

// The languages the program has, in the order of allLanguages.
struct LanguageRow {
    Language language;
    const char* name; // Settings.ini section, language file's base name
    const char* code; // Qt's translation catalogue suffix
    QLocale::Language locale;
};
constexpr LanguageRow kLanguages[] = {
    {Language::Czech, "Czech", "cs", QLocale::Czech},
    {Language::Dutch, "Dutch", "nl", QLocale::Dutch},
    {Language::English, "English", "en", QLocale::English},
    {Language::French, "French", "fr", QLocale::French},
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
    g_current = Language::Czech;
    g_chosen = false;
}

QLocale::Language localeLanguage(Language language) {
    return rowOf(language).locale;
}

QLocale languageLocale(Language language) {
    return QLocale(localeLanguage(language));
}
