/*
 * Runs one parameterized test over ten detail windows that each write a file, checking the rule
 * described below in three situations. In the first, nobody changed the file. In the other two,
 * the file was changed and the user answers No or Yes. Each case gives its file's location and
 * starting bytes, how to open the window and make an edit, and the button that writes. Answers are
 * queued in the order their boxes will appear, and a pending count of zero afterwards shows every
 * queued answer was used.
 */
#include "DetailWindowFixture.h"
#include "WarrantyTabControls.h"
#include "support/Controls.h"

#include "SlotNoteControls.h"
#include "app/TFormOsobniUdaje.h"
#include "common/FileMessages.h"
#include "core/details/UserAccounts.h"
#include "core/record/ComponentSlot.h"
#include "details/TFormPoznamky.h"
#include "details/TFormPoznamkySlot.h"
#include "details/TFormSeriovaCisla.h"
#include "details/TFormUzivatelskeProfily.h"
#include "details/TFormZakladniDeskaDetaily.h"
#include "details/TFormZaruka.h"
#include "support/Controls.h"
#include "widgets/Memo.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSpinBox>
#include <functional>

namespace {

// Two running copies of the program write the same file: one window has
// read it, the other copy changes it, then the window's OK comes. The
// window asks before it writes over the change; No (the default) writes
// nothing and keeps the other copy's bytes, Yes writes. A file nobody
// changed meanwhile is written without a question.
struct SecondWriterCase {
    // Used both as the trace and as the instantiated test's name.
    const char* name;
    // Called inside the test, so the path is built from the data folder current at that moment.
    QString (*file)();
    QByteArray stored; // what the file holds when the window opens; empty: no file
    QByteArray other;  // what the other copy writes meanwhile
    // Checked with contains, so a line or prefix of the written file is enough, e.g.
    // "CPUFrom=1.2.2025".
    QByteArray ours;   // found in the file once the window has written it
    // Creates and shows the window over the main window and makes the user's change.
    std::function<std::unique_ptr<QDialog>(TFormHlavni& main)> open;
    // Presses the button whose handler writes the case's file.
    std::function<void(QDialog& window)> ok;
    bool savedMessage = false; // the write ends with an information box
};

// Lets gtest print a case by its name rather than by its raw fields.
void PrintTo(const SecondWriterCase& c, std::ostream* out) {
    *out << c.name;
}

QString dataFile(const QString& name) {
    return TestEnv::dataFolder() + name;
}

QString janFile(const QString& suffix) {
    return dataFile(QStringLiteral("Jan") + suffix);
}

// Dereferences the lookup directly, so every case that calls it relies on a slot named CPU being
// found.
const ComponentSlot& cpu() {
    return *findComponentSlot(QStringLiteral("CPU"));
}

void put(const QString& path, const QByteArray& bytes) {
    writeFileBytes(path, bytes);
}

// A plain static_cast, so the caller must pass a window that really is a T.
template <typename T> T& as(QDialog& window) {
    return static_cast<T&>(window);
}

// A CPU with a stored warranty: its tab shows and its OK writes both files.
std::unique_ptr<QDialog> openWarranty(TFormHlavni& main) {
    put(janFile(QLatin1String(cpu().presenceFile)), "Intel");
    put(janFile(cpu().settingsFile()),
        "[WarrantyCPU]\r\nValue=2\r\n[NoWarrantyCPU]\r\nChecked=0\r\n[RememberWarrantyCPU]\r\nChecked=1\r\n");
    auto window = std::make_unique<TFormZaruka>(&main, QStringLiteral("Jan"));
    window->show();
    return window;
}

WarrantyTab cpuControls(QDialog& window) {
    TFormZaruka& warranty = as<TFormZaruka>(window);
    // The tab index is the CPU slot's position in componentSlots(), found by pointer difference;
    // if CPU were the first slot, this gives 0.
    return warrantyTab(warranty, int(&cpu() - componentSlots().data()));
}

// Rows with an empty stored value start with no file, so their first round also covers writing a
// file that did not exist. Only warrantyDates ends its write with an information box, so it alone
// sets savedMessage.
const SecondWriterCase kCases[] = {
    {"warrantyDates", [] { return janFile(cpu().warrantyFile()); },
     "[Warranty]\r\nCPUFrom=1.2.2025\r\nCPUTo=1.2.2027\r\n",
     "[Warranty]\r\nCPUFrom=5.5.2020\r\nCPUTo=5.5.2021\r\n", "CPUFrom=1.2.2025", openWarranty,
     [](QDialog& w) { cpuControls(w).BtnOK->click(); }, true},
    {"warrantySerial", [] { return janFile(cpu().serialFile()); }, "SN-1", "SN-OTHER", "SN-2",
     [](TFormHlavni& main) {
         auto window = openWarranty(main);
         cpuControls(*window).MemoSN->setText(QStringLiteral("SN-2"));
         return window;
     },
     [](QDialog& w) { cpuControls(w).BtnOKSN->click(); }},
    {"slotNote", [] { return janFile(cpu().noteFile()); }, "note", "other note", "our note",
     [](TFormHlavni& main) -> std::unique_ptr<QDialog> {
         auto window = std::make_unique<TFormPoznamkySlot>(cpu(), &main, QStringLiteral("Jan"));
         window->show();
         slotNoteMemo(*window)->setText(QStringLiteral("our note"));
         return window;
     },
     [](QDialog& w) { slotNoteOk(as<TFormPoznamkySlot>(w))->click(); }},
    {"ownerNotes", [] { return janFile(QStringLiteral("_Poznamky.ext")); }, "note", "other note", "our note",
     [](TFormHlavni& main) -> std::unique_ptr<QDialog> {
         auto window = std::make_unique<TFormPoznamky>(&main, QStringLiteral("Jan"), true);
         window->show();
         control<MemoText>(*window, "MemoPoznamky")->setText(QStringLiteral("our note"));
         return window;
     },
     [](QDialog& w) { control<QPushButton>(w, "BtnOK")->click(); }},
    {"ownerNotesAlignment", [] { return janFile(QStringLiteral("_Poznamky.ini")); },
     "[Doleva]\r\nChecked=1\r\n", "[Doleva]\r\nChecked=0\r\n[Doprava]\r\nChecked=1\r\n",
     "[Doleva]\r\nChecked=1",
     [](TFormHlavni& main) -> std::unique_ptr<QDialog> {
         // A note is stored so that OK has a note to write and therefore rewrites the alignment
         // file; without a note, this window leaves the alignment file untouched.
         put(janFile(QStringLiteral("_Poznamky.ext")), "note");
         auto window = std::make_unique<TFormPoznamky>(&main, QStringLiteral("Jan"), true);
         window->show();
         return window;
     },
     [](QDialog& w) { control<QPushButton>(w, "BtnOK")->click(); }},
    {"serialNumbers", [] { return janFile(QStringLiteral("_SeriovaCisla.ext")); }, "A 1", "B 2", "C 3",
     [](TFormHlavni& main) -> std::unique_ptr<QDialog> {
         auto window = std::make_unique<TFormSeriovaCisla>(&main, QStringLiteral("Jan"), true);
         window->show();
         control<MemoText>(*window, "MemoSeriovaCisla")->setText(QStringLiteral("C 3"));
         return window;
     },
     [](QDialog& w) { control<QPushButton>(w, "BtnOK")->click(); }},
    {"userAccounts", [] { return janFile(UserAccounts::listSuffix()); }, "", "Other\r\n", "Petr",
     [](TFormHlavni& main) -> std::unique_ptr<QDialog> {
         auto window = std::make_unique<TFormUzivatelskeProfily>(&main, QStringLiteral("Jan"), true);
         window->show();
         control<MemoLine>(*window, "MemoUzivatelskeJmeno")->setText(QStringLiteral("Petr"));
         return window;
     },
     [](QDialog& w) { control<QPushButton>(w, "BtnPridat")->click(); }},
    {"mainAdministrator", [] { return janFile(UserAccounts::adminSuffix()); }, "", "other", "ours",
     [](TFormHlavni& main) -> std::unique_ptr<QDialog> {
         auto window = std::make_unique<TFormUzivatelskeProfily>(&main, QStringLiteral("Jan"), true);
         window->show();
         control<MemoLine>(*window, "MemoHlavniAdministrator")->setText(QStringLiteral("ours"));
         return window;
     },
     [](QDialog& w) { control<QPushButton>(w, "BtnPridatHeslo")->click(); }},
    {"motherboardDetails", [] { return janFile(QStringLiteral("_ZakladniDeskaDetaily.ini")); },
     "[USB]\r\nNumber=6\r\n", "[USB]\r\nNumber=3\r\n[LAN]\r\nChecked=0\r\n", "[USB]\r\nNumber=8\r\n",
     [](TFormHlavni& main) -> std::unique_ptr<QDialog> {
         auto window = std::make_unique<TFormZakladniDeskaDetaily>(&main, QStringLiteral("Jan"), true);
         window->show();
         window->findChild<QSpinBox*>(QStringLiteral("SpinEditUSB"))->setValue(8);
         return window;
     },
     [](QDialog& w) { control<QPushButton>(w, "BtnOK")->click(); }},
    {"personalData", [] { return dataFile(QStringLiteral("OsobniTelefon.ext")); }, "111", "333", "222",
     [](TFormHlavni&) -> std::unique_ptr<QDialog> {
         // This window takes no owner and no parent, and its file sits directly in the data
         // folder.
         auto window = std::make_unique<TFormOsobniUdaje>();
         window->show();
         control<MemoLine>(*window, "MemoOsobniTelefon")->setText(QStringLiteral("222"));
         return window;
     },
     [](QDialog& w) { control<QPushButton>(w, "BtnOK")->click(); }},
};

// The three situations every case is run through, in this order.
enum class Meanwhile { Nothing, ChangedAnswerNo, ChangedAnswerYes };

class SecondWriterTest : public DetailWindowTest, public ::testing::WithParamInterface<SecondWriterCase> {};

TEST_P(SecondWriterTest, AsksBeforeWritingOverAnotherWritersChange) {
    const SecondWriterCase& c = GetParam();
    const QString path = c.file();
    for (const Meanwhile meanwhile :
         {Meanwhile::Nothing, Meanwhile::ChangedAnswerNo, Meanwhile::ChangedAnswerYes}) {
        SCOPED_TRACE(int(meanwhile));
        // Each round starts from an empty data folder plus the case's stored bytes.
        QDir(TestEnv::dataFolder()).removeRecursively();
        if (!c.stored.isEmpty())
            put(path, c.stored);
        std::unique_ptr<QDialog> window = c.open(main());
        // Opening must show no box; if one appears, its text is printed.
        ASSERT_TRUE(messages().shown().isEmpty()) << messages().shown().at(0).text;

        // The other copy's change lands after the window has read the file and before OK.
        if (meanwhile != Meanwhile::Nothing)
            put(path, c.other);
        if (meanwhile == Meanwhile::ChangedAnswerNo)
            messages().answer(QMessageBox::No);
        if (meanwhile == Meanwhile::ChangedAnswerYes)
            messages().answer(QMessageBox::Yes);
        // The information box follows a write, so it is answered unless the user said No and
        // nothing was written.
        if (c.savedMessage && meanwhile != Meanwhile::ChangedAnswerNo)
            messages().answer(QMessageBox::Ok);
        c.ok(*window);

        // Every queued answer was consumed, so exactly the expected boxes appeared.
        EXPECT_EQ(messages().pendingAnswers(), 0);
        if (meanwhile == Meanwhile::Nothing) {
            EXPECT_EQ(messages().shown().size(), c.savedMessage ? 1 : 0);
        } else {
            // The first box must be the changed-on-disk warning asking Yes or No, with No as its
            // default.
            ASSERT_FALSE(messages().shown().isEmpty());
            const MessageRequest& question = messages().shown().at(0);
            EXPECT_EQ(question.title, FileMessages::changedOnDiskTitle());
            EXPECT_EQ(question.text, FileMessages::changedOnDisk());
            EXPECT_EQ(question.icon, QMessageBox::Warning);
            EXPECT_EQ(question.buttons, QMessageBox::Yes | QMessageBox::No);
            EXPECT_EQ(question.defaultButton, QMessageBox::No);
        }
        if (meanwhile == Meanwhile::ChangedAnswerNo) {
            // No keeps the other copy's bytes.
            EXPECT_EQ(readFileBytes(path), c.other);
            // The window stays open with what the user entered.
            EXPECT_TRUE(window->isVisible());
        } else {
            // Yes, or a file nobody changed, leaves our edit in the file.
            EXPECT_TRUE(readFileBytes(path).contains(c.ours)) << readFileBytes(path).toStdString();
        }
        // Destroys the window before the next round clears the folder.
        window.reset();
        messages().clearShown();
    }
}

// Names each instantiated test after its case.
INSTANTIATE_TEST_SUITE_P(Windows, SecondWriterTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
