/*
 * Maps between Language values and Windows language identifiers through each language's identifier
 * tables, and stores or reads each language's check in Settings. While a process-wide locale
 * override is set, it takes the place of the system locale in userLanguageId.
 */
#include "core/start/LanguageSelection.h"

#include "common/Settings.h"

namespace {

std::optional<QLocale> g_localeOverride;

} // namespace

namespace LanguageSelection {

std::optional<Language> languageForId(const QString& id) {
    for (Language language : allLanguages) {
        for (const char* choice : firstRunIdentifiers(language)) {
            if (id == QLatin1String(choice))
                return language;
        }
    }
    return std::nullopt;
}

QString languageId(const QLocale& locale) {
    for (Language language : allLanguages) {
        if (localeLanguage(language) != locale.language())
            continue;
        for (const TerritoryIdentifier& entry : territoryIdentifiers(language)) {
            // The first language whose locale language and territory both match wins; the number
            // is padded to four lower-case hex digits, so 0x405 gives "0405".
            if (entry.territory == locale.territory())
                return QStringLiteral("%1").arg(entry.id, 4, 16, QLatin1Char('0'));
        }
    }
    return QString();
}

QString userLanguageId() {
    return languageId(g_localeOverride ? *g_localeOverride : QLocale::system());
}

void setUserLocaleOverride(const std::optional<QLocale>& locale) {
    g_localeOverride = locale;
}

Status store(Language chosen) {
    QList<std::pair<SettingsEntry, bool>> checks;
    // Every language gets an entry, so a choice leaves exactly one checked, all in one write.
    for (Language language : allLanguages)
        checks.append({language, language == chosen});
    return Settings::write(checks);
}

bool storedCheck(Language language) {
    return Settings::read(language);
}

std::array<bool, allLanguages.size()> storedChecks() {
    std::array<bool, allLanguages.size()> checks{};
    for (size_t i = 0; i < allLanguages.size(); ++i)
        checks[i] = storedCheck(allLanguages[i]);
    return checks;
}

} // namespace LanguageSelection
