// The tool windows as the main window opens them.
#include "OpenOwnerFixture.h"
#include "support/Controls.h"

#include "app/TFormAktualizace.h"
#include "app/TFormOEMInfo.h"
#include "app/TFormOProgramu.h"
#include "app/TFormStart.h"
#include "app/TFormVypocetOdmeny.h"
#include "record/TFormHlavni.h"

#include <QAction>
#include <QPushButton>
#include <functional>
#include <memory>

namespace {

struct ToolWindow {
    const char* className;
    const char* menuItem;
};

const ToolWindow kToolWindows[] = {
    {"TFormAktualizace", "Aktualizace1"},
    {"TFormOProgramu", "Konec2"},
    {"TFormOEMInfo", "oeminfoini1"},
    {"TFormVypocetOdmeny", "Vpoetodmny1"},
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
        control<QAction>(main(), tool.menuItem)->trigger();
        EXPECT_EQ(shown, QLatin1String(tool.className));
        EXPECT_EQ(owner, &main());
        EXPECT_TRUE(main().findChildren<QDialog*>().isEmpty());
    }
}

// The three small tool windows share one placement: over the start window,
// wherever that is, on every showing.
TEST_F(ToolWindowsTest, ShownCentredOverTheStartWindow) {
    const QList<QPair<const char*, std::function<QDialog*(QWidget*)>>> windows{
        {"TFormOEMInfo", [](QWidget* owner) { return new TFormOEMInfo(owner); }},
        {"TFormOProgramu", [](QWidget* owner) { return new TFormOProgramu(owner); }},
        {"TFormVypocetOdmeny", [](QWidget* owner) { return new TFormVypocetOdmeny(owner); }},
    };
    for (const auto& [name, create] : windows) {
        SCOPED_TRACE(name);
        const std::unique_ptr<QDialog> window(create(&main()));
        for (const QPoint place : {QPoint(40, 30), QPoint(300, 200)}) {
            start().move(place);
            window->show();
            EXPECT_EQ(window->frameGeometry().center(), start().frameGeometry().center());
            window->hide();
        }
    }
}

} // namespace
