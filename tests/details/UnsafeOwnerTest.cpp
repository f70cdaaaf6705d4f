/*
 * Checks that the general notes window and the serial-numbers window both refuse owner names that
 * would leave the data folder. Each window is tried with each of three such names. The window is
 * built, must show an empty memo and a disabled OK, gets text typed, and has its OK and cancel
 * handlers run. Afterwards there must be exactly one critical message and an unchanged file tree.
 */
#include "DetailWindowFixture.h"

#include "details/TFormPoznamky.h"
#include "details/TFormSeriovaCisla.h"
#include "support/Controls.h"
#include "support/Handlers.h"
#include "widgets/Memo.h"

#include <QPushButton>
#include <functional>

namespace {

class UnsafeOwnerTest : public DetailWindowTest {};

// Under a name that would leave DataFolder nothing is read or written: the
// creation reports it and the window offers no OK.
TEST_F(UnsafeOwnerTest, DetailWindowsReadAndWriteNothing) {
    struct Case {
        const char* window;
        QString suffix;
        // Each case builds its window on the stack, so the window is destroyed before the tree is
        // compared.
        std::function<void(TFormHlavni& main)> openTypeAndConfirm;
    };
    const Case cases[] = {
        {"TFormPoznamky", QStringLiteral("_Poznamky.ext"),
         [](TFormHlavni& main) {
             TFormPoznamky window(&main, main.currentOwner(), main.ownerEditable());
             EXPECT_TRUE(control<MemoText>(window, "MemoPoznamky")->text().isEmpty());
             EXPECT_FALSE(control<QPushButton>(window, "BtnOK")->isEnabled());
             typeInto(control<MemoText>(window, "MemoPoznamky"), QStringLiteral("note"));
             runHandler(window, "BtnOKClick");
             runHandler(window, "BtnStornoClick");
         }},
        {"TFormSeriovaCisla", QStringLiteral("_SeriovaCisla.ext"),
         [](TFormHlavni& main) {
             TFormSeriovaCisla window(&main, main.currentOwner(), main.ownerEditable());
             EXPECT_TRUE(control<MemoText>(window, "MemoSeriovaCisla")->text().isEmpty());
             EXPECT_FALSE(control<QPushButton>(window, "BtnOK")->isEnabled());
             typeInto(control<MemoText>(window, "MemoSeriovaCisla"), QStringLiteral("list"));
             runHandler(window, "BtnOKClick");
             runHandler(window, "BtnZavritClick");
         }},
    };
    for (const Case& c : cases) {
        // A parent-folder step, a path separator and a line break: each must be rejected as an
        // owner name.
        for (const QString& owner : {QStringLiteral("../x"), QStringLiteral("a/b"), QStringLiteral("a\nb")}) {
            SCOPED_TRACE(std::string(c.window) + " " + owner.toStdString());
            setOwner(owner);
            // Where "../x" would lead.
            writeFileBytes(TestEnv::dataBase() + QStringLiteral("/x") + c.suffix, "outside");
            const auto before = snapshotTree(TestEnv::root());
            // Messages from the previous round are cleared, so the count of one belongs to this
            // round alone.
            messages().clearShown();
            messages().answer(QMessageBox::Ok);
            c.openTypeAndConfirm(main());
            ASSERT_EQ(messages().shown().size(), 1);
            EXPECT_EQ(messages().shown()[0].icon, QMessageBox::Critical);
            EXPECT_EQ(snapshotTree(TestEnv::root()), before);
        }
    }
}

} // namespace
