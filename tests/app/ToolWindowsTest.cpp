// The tool windows as the main window opens them, and their texts in every
// shipped language file.
#include "OpenOwnerFixture.h"

#include "app/TFormAktualizace.h"
#include "app/TFormOEMInfo.h"
#include "app/TFormOProgramu.h"
#include "app/TFormVypocetOdmeny.h"
#include "common/IniFile.h"
#include "record/TFormHlavni.h"

#include <QAction>
#include <QPushButton>

namespace {

struct ToolWindow {
    const char* className;
    TextTable (*texts)();
    QAction* TFormHlavni::*menuItem;
};

const ToolWindow kToolWindows[] = {
    {"TFormAktualizace", &TFormAktualizace::texts, &TFormHlavni::Aktualizace1},
    {"TFormOProgramu", &TFormOProgramu::texts, &TFormHlavni::Konec2},
    {"TFormOEMInfo", &TFormOEMInfo::texts, &TFormHlavni::oeminfoini1},
    {"TFormVypocetOdmeny", &TFormVypocetOdmeny::texts, &TFormHlavni::Vpoetodmny1},
};

using ToolWindowsTest = OpenOwnerTest;

TEST_F(ToolWindowsTest, MenuItemsShowTheirWindowModallyAndFreeIt) {
    openOwner(QStringLiteral("Stored"));
    for (const ToolWindow& tool : kToolWindows) {
        SCOPED_TRACE(tool.className);
        QString shown;
        QWidget* owner = nullptr;
        whenModalShown([&shown, &owner](QWidget* modal) {
            shown = QLatin1String(modal->metaObject()->className());
            owner = modal->parentWidget();
            if (auto* close = modal->findChild<QPushButton*>(QStringLiteral("BtnZavrit")))
                close->click();
        });
        (main().*tool.menuItem)->trigger();
        EXPECT_EQ(shown, QLatin1String(tool.className));
        EXPECT_EQ(owner, &main());
        EXPECT_TRUE(main().findChildren<QDialog*>().isEmpty());
    }
}

// Every text is in every shipped file; the Czech file holds the built-in
// defaults (blanks at the ends of a value do not survive an INI file).
TEST_F(ToolWindowsTest, EveryKeyIsShipped) {
    for (Language language : allLanguages) {
        const IniFile file(QStringLiteral(TESSARO_LANG_DIR "/") + languageFileName(language));
        ASSERT_TRUE(file.fileExists());
        for (const ToolWindow& tool : kToolWindows) {
            for (const TextEntry& entry : tool.texts()) {
                SCOPED_TRACE(languageName(language).toStdString() + " " + tool.className + " " + entry.key);
                const QString value =
                    file.readString(QString::fromUtf8(entry.section), QString::fromUtf8(entry.key),
                                    QStringLiteral("<missing>"));
                if (language == Language::Czech)
                    EXPECT_EQ(value, QString::fromUtf8(entry.czech).trimmed());
                else
                    EXPECT_FALSE(value.isEmpty() || value == QLatin1String("<missing>"));
            }
        }
    }
}

} // namespace
