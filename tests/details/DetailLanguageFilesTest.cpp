/*
 * Checks that each language file in the shipped language folder holds every text key read by the
 * owner detail windows, the file messages and the note window of each component slot. The Czech
 * file must match the built-in Czech defaults exactly, and any other language only needs a value
 * that is present and not empty.
 */
#include "DetailWindowFixture.h"

#include "common/FileMessages.h"
#include "common/IniFile.h"
#include "details/TFormPoznamky.h"
#include "details/TFormPoznamkySlot.h"
#include "details/TFormSeriovaCisla.h"
#include "details/TFormUzivatelskeProfily.h"
#include "details/TFormZakladniDeskaDetaily.h"

namespace {

class DetailLanguageFilesTest : public TessaroTest {};

// Every text the owner detail windows and the slot note windows read is in
// every shipped language file, and the Czech file holds exactly the
// built-in defaults.
TEST_F(DetailLanguageFilesTest, EveryKeyIsShipped) {
    // Each table is paired with a label. Entries carry their own section, so the label is used
    // only to find the motherboard heading entry below.
    QList<QPair<const char*, TextTable>> tables{
        {"FormUzivatelskeProfily", TFormUzivatelskeProfily::texts()},
        {"FormZakladniDeskaDetaily", TFormZakladniDeskaDetaily::texts()},
        {"FormPoznamky", TFormPoznamky::texts()},
        {"FormSeriovaCisla", TFormSeriovaCisla::texts()},
        {"FileMessages", FileMessages::texts()}};
    // Adds one table per component slot, labelled with the slot's key, so the note window of every
    // slot is checked.
    for (const ComponentSlot& slot : componentSlots())
        tables.append({slot.key, TFormPoznamkySlot::texts(slot)});
    for (Language language : allLanguages) {
        const IniFile file(QStringLiteral(TESSARO_LANG_DIR "/") + languageFileName(language));
        ASSERT_TRUE(file.fileExists());
        for (const auto& [window, table] : tables) {
            for (const TextEntry& entry : table) {
                QString key = QString::fromUtf8(entry.key);
                // The motherboard heading is read under a key that depends on the language, so its
                // Title1 entry is looked up under the key that headingKey gives for this language.
                if (QLatin1String(window) == "FormZakladniDeskaDetaily" && key == "Title1")
                    key = QLatin1String(TFormZakladniDeskaDetaily::headingKey(language));
                SCOPED_TRACE(languageName(language).toStdString() + " " + entry.section + "/" +
                             key.toStdString());
                // The "<missing>" default tells an absent key apart from a key that is stored with
                // an empty value.
                const QString value =
                    file.readString(QString::fromUtf8(entry.section), key, QStringLiteral("<missing>"));
                // Czech must equal the built-in default. Other languages may use any wording, so
                // they are only required to be present and not empty.
                if (language == Language::Czech)
                    EXPECT_EQ(value, QString::fromUtf8(entry.czech));
                else
                    EXPECT_FALSE(value.isEmpty() || value == QLatin1String("<missing>"));
            }
        }
    }
}

} // namespace
