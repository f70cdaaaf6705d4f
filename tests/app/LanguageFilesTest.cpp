#include "AppTest.h"

#include "app/TFormHeslo.h"
#include "app/TFormNastaveni.h"
#include "app/TFormOEMInfo.h"
#include "app/TFormOProgramu.h"
#include "app/TFormOsobniUdaje.h"
#include "app/TFormStart.h"
#include "app/TFormVypocetOdmeny.h"
#include "common/BoundedFile.h"
#include "common/ErrorTexts.h"
#include "common/IniFile.h"
#include "widgets/DesktopOpen.h"
#include "widgets/LocalFileDialog.h"

namespace {

class LanguageFilesTest : public AppTest {};

// Every text the start-up and tool windows read, and every error text, is in
// every shipped language file, and the Czech file holds exactly the
// built-in defaults.
TEST_F(LanguageFilesTest, EveryKeyIsShipped) {
    const QList<QPair<const char*, TextTable>> tables{{"FormStart", TFormStart::texts()},
                                                      {"FormHeslo", TFormHeslo::texts()},
                                                      {"FormOsobniUdaje", TFormOsobniUdaje::texts()},
                                                      {"FormNastaveni", TFormNastaveni::texts()},
                                                      {"BoundedFile", BoundedFile::texts()},
                                                      {"FormOProgramu", TFormOProgramu::texts()},
                                                      {"FormOEMInfo", TFormOEMInfo::texts()},
                                                      {"FormVypocetOdmeny", TFormVypocetOdmeny::texts()},
                                                      {"Errors", ErrorTexts::texts()},
                                                      {"DesktopOpen", DesktopOpen::texts()},
                                                      {"LocalFileDialog", LocalFileDialog::texts()}};
    for (Language language : allLanguages) {
        const IniFile file(QStringLiteral(TESSARO_LANG_DIR "/") + languageFileName(language));
        ASSERT_TRUE(file.fileExists());
        for (const auto& [window, table] : tables) {
            for (const TextEntry& entry : table) {
                const QString section = QString::fromUtf8(entry.section);
                const QString key = QString::fromUtf8(entry.key);
                SCOPED_TRACE(languageName(language).toStdString() + " " + window + " " + entry.section + "/" +
                             entry.key);
                const QString value = file.readString(section, key, QStringLiteral("<missing>"));
                if (language == Language::Czech)
                    EXPECT_EQ(value, QString::fromUtf8(entry.czech));
                else
                    EXPECT_FALSE(value.isEmpty() || value == QLatin1String("<missing>"));
            }
        }
    }
}

} // namespace
