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

// The windows the main window opens are centred over the start window,
// wherever that is, on every opening: the wiring hands it over.
TEST_F(ToolWindowsTest, ShownCentredOverTheStartWindow) {
    openOwner(QStringLiteral("Stored"));
    const char* const items[] = {"Aktualizace1", "Konec2", "oeminfoini1", "Vpoetodmny1", "Nastaven1"};
    for (const char* item : items) {
        SCOPED_TRACE(item);
        for (const QPoint place : {QPoint(40, 30), QPoint(300, 200)}) {
            start().move(place);
            QPoint centre;
            whenModalShown([&centre](QWidget* modal) {
                centre = modal->frameGeometry().center();
                modal->close();
            });
            control<QAction>(main(), item)->trigger();
            // A layout settling after the centring may move the frame by a
            // pixel or two; the two places are far apart.
            EXPECT_LE((centre - start().frameGeometry().center()).manhattanLength(), 4)
                << centre.x() << "," << centre.y();
        }
    }
}

} // namespace
