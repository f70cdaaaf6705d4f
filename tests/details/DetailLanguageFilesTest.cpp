#include "common/IniFile.h"
#include "common/Language.h"
#include "details/TFormPoznamky.h"
#include "details/TFormPoznamkySlot.h"
#include "details/TFormSeriovaCisla.h"
#include "support/TestEnvironment.h"

namespace {

class DetailLanguageFilesTest : public TessaroTest {};

// Every text the notes and serial-number windows read is in every shipped
// language file, and the Czech file holds exactly the built-in defaults.
TEST_F(DetailLanguageFilesTest, EveryKeyIsShipped) {
    QList<TextTable> tables{TFormPoznamky::texts(), TFormSeriovaCisla::texts()};
    for (const ComponentSlot& slot : componentSlots())
        tables.append(TFormPoznamkySlot::texts(slot));
    for (Language language : allLanguages) {
        const IniFile file(QStringLiteral(TESSARO_LANG_DIR "/") + languageFileName(language));
        ASSERT_TRUE(file.fileExists());
        for (const TextTable& table : tables) {
            for (const TextEntry& entry : table) {
                SCOPED_TRACE(languageName(language).toStdString() + " " + entry.section + "/" + entry.key);
                const QString value =
                    file.readString(QString::fromUtf8(entry.section), QString::fromUtf8(entry.key),
                                    QStringLiteral("<missing>"));
                if (language == Language::Czech)
                    EXPECT_EQ(value.toStdString(), entry.czech);
                else
                    EXPECT_FALSE(value.isEmpty() || value == QLatin1String("<missing>"));
            }
        }
    }
}

} // namespace
