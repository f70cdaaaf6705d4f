// The language table: every language has all that the program needs of it,
// told apart from every other language.
#include "common/Language.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {

TEST(LanguageTable, EveryLanguageHasItsOwnRow) {
    QSet<QString> names, codes, identifiers;
    QSet<QLocale::Language> locales;
    const QRegularExpression identifier(QStringLiteral("^[0-9a-f]{4}$"));
    for (Language language : allLanguages) {
        const QString name = languageName(language);
        SCOPED_TRACE(name.toStdString());
        EXPECT_FALSE(name.isEmpty());
        EXPECT_FALSE(names.contains(name));
        names.insert(name);
        EXPECT_TRUE(QFileInfo(QStringLiteral(TESSARO_LANG_DIR "/") + languageFileName(language)).isFile());

        EXPECT_FALSE(languageCode(language).isEmpty());
        EXPECT_FALSE(codes.contains(languageCode(language)));
        codes.insert(languageCode(language));
        EXPECT_FALSE(locales.contains(localeLanguage(language)));
        locales.insert(localeLanguage(language));

        // Compared as exact text, so one of another form would never match.
        EXPECT_FALSE(firstRunIdentifiers(language).empty());
        for (const char* id : firstRunIdentifiers(language))
            EXPECT_TRUE(identifier.match(QLatin1String(id)).hasMatch()) << id;

        // Each territory is one Qt has a locale for in this language, and no
        // identifier stands for two locales.
        EXPECT_FALSE(territoryIdentifiers(language).empty());
        for (const TerritoryIdentifier& entry : territoryIdentifiers(language)) {
            const QLocale locale(localeLanguage(language), entry.territory);
            EXPECT_EQ(locale.language(), localeLanguage(language)) << entry.id;
            EXPECT_EQ(locale.territory(), entry.territory) << entry.id;
            const QString id = QString::number(entry.id, 16);
            EXPECT_FALSE(identifiers.contains(id)) << entry.id;
            identifiers.insert(id);
        }
    }
}

} // namespace
