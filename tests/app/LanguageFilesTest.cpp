// The shipped language files against every text table the program reads.
#include "AppTest.h"

#include "common/IniFile.h"
#include "common/TextTableRegistry.h"

#include <QSet>

namespace {

QString shippedFile(Language language) {
    return QStringLiteral(TESSARO_LANG_DIR "/") + languageFileName(language);
}

// Every key of every table, as the program reads it in each language, is in
// that language's file, not empty; the Czech file holds exactly the built-in
// defaults (blanks at the ends of a value do not survive an INI file); and a
// text keeps the default's bars, which split column headings and file masks.
TEST(LanguageFiles, EveryKeyOfEveryTableIsShipped) {
    for (Language language : allLanguages) {
        const IniFile file(shippedFile(language));
        ASSERT_TRUE(file.fileExists()) << languageFileName(language).toStdString();
        for (const TextTableRegistry::Table& table : TextTableRegistry::tables(language)) {
            for (const TextEntry& entry : table.entries) {
                SCOPED_TRACE(languageName(language).toStdString() + " " + table.name.toStdString() + " " +
                             entry.section + "/" + entry.key);
                const QString czech = QString::fromUtf8(entry.czech);
                const QString value =
                    file.readString(QString::fromUtf8(entry.section), QString::fromUtf8(entry.key),
                                    QStringLiteral("<missing>"));
                EXPECT_FALSE(value.isEmpty() || value == QLatin1String("<missing>"));
                if (language == Language::Czech) {
                    EXPECT_EQ(value, czech.trimmed());
                }
                EXPECT_EQ(value.count(QLatin1Char('|')), czech.count(QLatin1Char('|')));
            }
        }
    }
}

// The test program links every library whole, so the tables of every layer
// are registered; a layer missing here would silently go unchecked.
TEST(LanguageFiles, EveryLayerRegistersItsTables) {
    QSet<QString> names;
    for (const TextTableRegistry::Table& table : TextTableRegistry::tables(Language::Czech))
        names.insert(table.name);
    for (const char* name : {"ErrorTexts", "ExportTexts", "MainWindowTexts", "TFormZaruka", "TFormStart"})
        EXPECT_TRUE(names.contains(QLatin1String(name))) << name;
}

} // namespace
