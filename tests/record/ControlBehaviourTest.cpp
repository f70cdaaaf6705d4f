// What single controls do when clicked, typed into or set from code.
#include "MainWindowFixture.h"

#include "app/WindowWiring.h"
#include "support/Controls.h"

#include "common/Clock.h"
#include "common/IniFile.h"
#include "common/TextFile.h"
#include "record/WorkMode.h"
#include "widgets/Memo.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileSystemModel>
#include <QKeyEvent>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTextCursor>
#include <QTimer>

namespace {

TEST_F(MainWindowTest, SoftwareMemoShownExactlyWhileItsBoxIsChecked) {
    newOwner();
    // Each software row pairs a check box with its memo; the loop checks the same show and hide
    // rule for every row.
    for (const TFormHlavni::SoftwareRow& row : w().softwareRows()) {
        const std::string name = row.box->objectName().toStdString();
        EXPECT_TRUE(row.memo->isHidden()) << name;
        row.box->click();
        EXPECT_FALSE(row.memo->isHidden()) << name;
        // The text is set through the "text" property so the same line works whatever memo type
        // the row holds.
        row.memo->setProperty("text", QStringLiteral("kept"));
        row.box->setChecked(false); // from code: the same reaction
        EXPECT_TRUE(row.memo->isHidden()) << name;
        row.box->setChecked(true);
        EXPECT_FALSE(row.memo->isHidden()) << name;
        // Setting the state it already has runs nothing.
        row.memo->hide();
        row.box->setChecked(true);
        EXPECT_TRUE(row.memo->isHidden()) << name;
    }
    // MemoKodeky is one of the rows; its text survives being hidden and shown, so hiding a memo
    // never clears it.
    EXPECT_EQ(control<MemoLine>(w(), "MemoKodeky")->text(), QStringLiteral("kept"));
}

TEST_F(MainWindowTest, DhcpClearsTheAddressForGood) {
    newOwner();
    // Unchecking DHCP enables both address fields so they can be typed into.
    control<QCheckBox>(w(), "CBDHCP")->setChecked(false);
    EXPECT_TRUE(control<MemoLine>(w(), "MemoIPAdresa")->isEnabled());
    EXPECT_TRUE(control<MemoLine>(w(), "MemoMaska")->isEnabled());
    control<MemoLine>(w(), "MemoIPAdresa")->setText(QStringLiteral("192.168.1.10"));
    control<MemoLine>(w(), "MemoMaska")->setText(QStringLiteral("255.255.255.0"));
    // Checking DHCP disables and empties both address fields; unchecking it afterwards enables
    // them again but does not bring the text back.
    control<QCheckBox>(w(), "CBDHCP")->click();
    EXPECT_FALSE(control<MemoLine>(w(), "MemoIPAdresa")->isEnabled());
    EXPECT_TRUE(control<MemoLine>(w(), "MemoIPAdresa")->text().isEmpty());
    EXPECT_TRUE(control<MemoLine>(w(), "MemoMaska")->text().isEmpty());
    control<QCheckBox>(w(), "CBDHCP")->setChecked(false);
    EXPECT_TRUE(control<MemoLine>(w(), "MemoIPAdresa")->isEnabled());
    EXPECT_TRUE(control<MemoLine>(w(), "MemoIPAdresa")->text().isEmpty());
    // Checked again from code while already checked: nothing runs.
    control<QCheckBox>(w(), "CBDHCP")->setChecked(true);
    // The mask is enabled by hand, and the second setChecked(true) sends no toggle, so it stays
    // enabled.
    control<MemoLine>(w(), "MemoMaska")->setEnabled(true);
    control<QCheckBox>(w(), "CBDHCP")->setChecked(true);
    EXPECT_TRUE(control<MemoLine>(w(), "MemoMaska")->isEnabled());
}

TEST_F(MainWindowTest, DomainOrWorkgroupClearsTheOtherName) {
    newOwner();
    // The network page is made current and the window active, because focus can only move to a
    // visible control in an active window.
    control<QTabWidget>(w(), "PageControl")->setCurrentWidget(control<QWidget>(w(), "TabSheetSitovaKarta"));
    QApplication::setActiveWindow(&w());
    control<MemoLine>(w(), "MemoSkupina")->setText(QStringLiteral("WORKGROUP"));
    // Choosing the domain empties and disables the workgroup name, unchecks its radio and moves
    // focus to the domain name; choosing the workgroup does the reverse.
    control<QRadioButton>(w(), "RBDomena")->click();
    EXPECT_TRUE(control<MemoLine>(w(), "MemoDomena")->isEnabled());
    EXPECT_FALSE(control<MemoLine>(w(), "MemoSkupina")->isEnabled());
    EXPECT_TRUE(control<MemoLine>(w(), "MemoSkupina")->text().isEmpty());
    EXPECT_FALSE(control<QRadioButton>(w(), "RBSkupina")->isChecked());
    EXPECT_EQ(w().focusWidget(), control<MemoLine>(w(), "MemoDomena"));
    control<MemoLine>(w(), "MemoDomena")->setText(QStringLiteral("CORP"));
    control<QRadioButton>(w(), "RBSkupina")->click();
    EXPECT_TRUE(control<MemoLine>(w(), "MemoDomena")->text().isEmpty());
    EXPECT_FALSE(control<MemoLine>(w(), "MemoDomena")->isEnabled());
    EXPECT_TRUE(control<MemoLine>(w(), "MemoSkupina")->isEnabled());
    EXPECT_EQ(w().focusWidget(), control<MemoLine>(w(), "MemoSkupina"));
}

TEST_F(MainWindowTest, DomainChosenFromCodeOnAnotherPageKeepsTheFocus) {
    newOwner();
    control<QTabWidget>(w(), "PageControl")->setCurrentWidget(control<QWidget>(w(), "TabSheetOS"));
    control<MemoLine>(w(), "MemoTelefon")->setFocus();
    // Set from code while another page is shown, the radio still switches which name field is
    // enabled, but the focus stays on MemoTelefon.
    control<QRadioButton>(w(), "RBDomena")->setChecked(true);
    EXPECT_TRUE(control<MemoLine>(w(), "MemoDomena")->isEnabled());
    EXPECT_FALSE(control<MemoLine>(w(), "MemoSkupina")->isEnabled());
    EXPECT_EQ(w().focusWidget(), control<MemoLine>(w(), "MemoTelefon"));
}

TEST_F(MainWindowTest, BuildDateSetAndCancel) {
    // The fixed clock makes the set button put 20 December 2010 into the picker, whatever date it
    // showed before.
    Clock::setFixed(QDateTime(QDate(2010, 12, 20), QTime(9, 0)));
    newOwner();
    control<QDateEdit>(w(), "DatePickerSestaveno")->setDate(QDate(2001, 1, 1));
    control<QPushButton>(w(), "BtnNastaveniSestaveni")->click();
    EXPECT_TRUE(control<QPushButton>(w(), "BtnNastaveniSestaveni")->isHidden());
    EXPECT_FALSE(control<QPushButton>(w(), "BtnNastaveniSestaveniStorno")->isHidden());
    EXPECT_EQ(control<QDateEdit>(w(), "DatePickerSestaveno")->date(), QDate(2010, 12, 20));
    EXPECT_TRUE(w().buildDateSet());

    // Cancelling withdraws the date on the screen only: the file of a
    // stored owner whose name is typed stays (saving decides).
    control<MemoLine>(w(), "MemoMajitel")->setText(QStringLiteral("Stored"));
    // The file is written after the owner name is typed, so cancelling finds a stored date under
    // that name and must leave it alone.
    const QString file = TestEnv::dataFolder() + "Stored_Sestaveno.ext";
    writeFileBytes(file, "5.3.2007\r\n");
    control<QPushButton>(w(), "BtnNastaveniSestaveniStorno")->click();
    EXPECT_FALSE(control<QPushButton>(w(), "BtnNastaveniSestaveni")->isHidden());
    EXPECT_TRUE(control<QPushButton>(w(), "BtnNastaveniSestaveniStorno")->isHidden());
    EXPECT_EQ(readFileBytes(file), QByteArray("5.3.2007\r\n"));
    EXPECT_FALSE(w().buildDateSet());
}

TEST_F(MainWindowTest, BuildDateCancelNeverUsesAnUnsafeName) {
    newOwner();
    // "../x" would lead the cancel out of the data folder to this file, which must still exist
    // after set and cancel.
    const QString outside = TestEnv::dataBase() + "/x_Sestaveno.ext";
    writeFileBytes(outside, "1.1.2000\r\n");
    control<MemoLine>(w(), "MemoMajitel")->setText(QStringLiteral("../x"));
    control<QPushButton>(w(), "BtnNastaveniSestaveni")->click();
    control<QPushButton>(w(), "BtnNastaveniSestaveniStorno")->click();
    EXPECT_TRUE(QFileInfo::exists(outside));
}

// Sends a single Return key press straight to the target, without a release, and returns after the
// target has handled it.
void pressEnter(QWidget* target) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(target, &press);
}

TEST_F(MainWindowTest, EnterMovesToTheNextControlSkippingHiddenOnes) {
    newOwner();
    QApplication::setActiveWindow(&w());
    control<MemoLine>(w(), "MemoMajitel")->setFocus();
    pressEnter(control<MemoLine>(w(), "MemoMajitel"));
    EXPECT_EQ(w().focusWidget(), control<MemoLine>(w(), "MemoTelefon"));
    control<QPushButton>(w(), "BtnPoznamky")->setFocus();
    // Hiding the set button makes Enter from BtnPoznamky skip it and land on the date picker, the
    // control after it in the Enter order.
    control<QPushButton>(w(), "BtnNastaveniSestaveni")->hide();
    pressEnter(control<QPushButton>(w(), "BtnPoznamky"));
    EXPECT_EQ(w().focusWidget(), control<QDateEdit>(w(), "DatePickerSestaveno"));

    // Other keys are left alone.
    control<MemoLine>(w(), "MemoMajitel")->setFocus();
    // A letter key is neither swallowed nor turned into a move: the text gets the letter and the
    // focus stays.
    QKeyEvent tabless(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(control<MemoLine>(w(), "MemoMajitel"), &tabless);
    EXPECT_EQ(w().focusWidget(), control<MemoLine>(w(), "MemoMajitel"));
    EXPECT_EQ(control<MemoLine>(w(), "MemoMajitel")->text(), QStringLiteral("a"));
}

TEST_F(MainWindowTest, EnterInTheLastControlWrapsToTheFirst) {
    newOwner();
    QApplication::setActiveWindow(&w());
    // Walk the whole chain: every control is reached once before the first comes back.
    control<MemoLine>(w(), "MemoMajitel")->setFocus();
    QList<QWidget*> visited{control<MemoLine>(w(), "MemoMajitel")};
    // The limit of 200 presses keeps the loop finite if the chain never comes back; the ASSERT
    // stops it at the first control reached twice before the first returns.
    for (int i = 0; i < 200; ++i) {
        pressEnter(w().focusWidget());
        if (w().focusWidget() == control<MemoLine>(w(), "MemoMajitel"))
            break;
        ASSERT_FALSE(visited.contains(w().focusWidget())) << w().focusWidget()->objectName().toStdString();
        visited.append(w().focusWidget());
    }
    EXPECT_EQ(w().focusWidget(), control<MemoLine>(w(), "MemoMajitel"));
    EXPECT_TRUE(visited.contains(control<QPushButton>(w(), "BtnUvodniPanel")));
    // MemoDomena is disabled and MemoKodeky is hidden in add mode, so Enter must pass over both.
    EXPECT_FALSE(visited.contains(control<MemoLine>(w(), "MemoDomena"))); // disabled
    EXPECT_FALSE(visited.contains(control<MemoLine>(w(), "MemoKodeky"))); // hidden
}

TEST_F(MainWindowTest, EnterStillReachesTheControl) {
    newOwner();
    QApplication::setActiveWindow(&w());
    control<MemoText>(w(), "MemoAdresaFirmy")->setFocus();
    control<MemoText>(w(), "MemoAdresaFirmy")->setPlainText(QStringLiteral("Street 1"));
    control<MemoText>(w(), "MemoAdresaFirmy")->moveCursor(QTextCursor::End);
    // In the multi-line address field Enter both adds a line break at the end and moves focus on
    // to MemoOddeleni.
    pressEnter(control<MemoText>(w(), "MemoAdresaFirmy"));
    EXPECT_EQ(w().focusWidget(), control<MemoLine>(w(), "MemoOddeleni"));
    EXPECT_EQ(control<MemoText>(w(), "MemoAdresaFirmy")->toPlainText(), QStringLiteral("Street 1\n"));
}

// The product key and the last update are one value each: Enter moves on
// and never puts a line break into what is stored.
TEST_F(MainWindowTest, EnterInTheOneLineOperatingSystemFieldsOnlyMovesOn) {
    newOwner();
    QApplication::setActiveWindow(&w());
    control<QTabWidget>(w(), "PageControl")->setCurrentWidget(control<QWidget>(w(), "TabSheetOS"));
    for (MemoText* field : {control<MemoText>(w(), "MemoOSSerial"), control<MemoText>(w(), "MemoWU")}) {
        SCOPED_TRACE(field->objectName().toStdString());
        field->setFocus();
        field->setPlainText(QStringLiteral("05/2007"));
        field->moveCursor(QTextCursor::End);
        pressEnter(field);
        // The text is unchanged, so no line break was inserted, and the focus has left the field.
        EXPECT_EQ(field->toPlainText(), QStringLiteral("05/2007"));
        EXPECT_NE(w().focusWidget(), field);
    }
}

// The owner-open dialog.

TEST_F(MainWindowTest, OpenDialogShowCreatesTheDocumentsFolder) {
    createWindow();
    QDir(TestEnv::documentsFolder()).removeRecursively();
    // An empty file answer means the dialog was cancelled; executeOpenDialog1 then returns an
    // empty name but has already created the documents folder.
    dialogs().answerFile(QString());
    EXPECT_TRUE(w().executeOpenDialog1().isEmpty());
    EXPECT_TRUE(QFileInfo(TestEnv::documentsFolder()).isDir());
}

struct ViewCase {
    const char* name;
    QByteArray settings; // "" for no Settings.ini
    QFileDialog::ViewMode view;
    QListView::ViewMode listMode;
    // Icon width in pixels, checked only in list view; 0 where the case expects detail view.
    int icon;
};

class ViewStyleTest : public MainWindowTest, public ::testing::WithParamInterface<ViewCase> {};

TEST_P(ViewStyleTest, FolderChangeAppliesTheStoredViewLastOneWins) {
    const ViewCase& c = GetParam();
    createWindow();
    // With no settings text the test writes no Settings.ini, so the default view is checked.
    if (!c.settings.isEmpty())
        writeFileBytes(TestEnv::dataFolder() + "Settings.ini", c.settings);
    QFileDialog dialog;
    w().OpenDialog1.configure(dialog);
    EXPECT_EQ(dialog.viewMode(), c.view);
    if (c.view == QFileDialog::List) {
        auto* list = dialog.findChild<QListView*>(QStringLiteral("listView"));
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->viewMode(), c.listMode);
        // Large icons give 32, small icons and list 16, thumbnails 96 and tiles 48; large icons
        // and thumbnails use icon mode.
        EXPECT_EQ(list->iconSize().width(), c.icon);
    }
    EXPECT_TRUE(dialog.testOption(QFileDialog::DontUseNativeDialog));
    EXPECT_EQ(dialog.fileMode(), QFileDialog::AnyFile);
    EXPECT_TRUE(dialog.isSizeGripEnabled());
}

// Builds a Settings.ini with all six view sections, each holding a Checked flag on CRLF lines, in
// the order the arguments give.
QByteArray views(int large, int small, int list, int report, int thumbnail, int tile) {
    return QStringLiteral("[LargeIcon]\r\nChecked=%1\r\n[SmallIcon]\r\nChecked=%2\r\n[List]\r\nChecked=%3\r\n"
                          "[Report]\r\nChecked=%4\r\n[Thumbnail]\r\nChecked=%5\r\n[Tile]\r\nChecked=%6\r\n")
        .arg(large)
        .arg(small)
        .arg(list)
        .arg(report)
        .arg(thumbnail)
        .arg(tile)
        .toUtf8();
}

// Both the missing file and a file with only the LargeIcon section are expected to give the detail
// view; with tile and list both checked, the tile settings win.
INSTANTIATE_TEST_SUITE_P(
    Styles, ViewStyleTest,
    ::testing::Values(
        ViewCase{"noSettings", "", QFileDialog::Detail, QListView::ListMode, 0},
        ViewCase{"onlyLargeIconSection", "[LargeIcon]\r\nChecked=1\r\n", QFileDialog::Detail,
                 QListView::ListMode, 0},
        ViewCase{"largeIcons", views(1, 0, 0, 0, 0, 0), QFileDialog::List, QListView::IconMode, 32},
        ViewCase{"smallIcons", views(0, 1, 0, 0, 0, 0), QFileDialog::List, QListView::ListMode, 16},
        ViewCase{"list", views(0, 0, 1, 0, 0, 0), QFileDialog::List, QListView::ListMode, 16},
        ViewCase{"details", views(0, 0, 0, 1, 0, 0), QFileDialog::Detail, QListView::ListMode, 0},
        ViewCase{"thumbnails", views(0, 0, 0, 0, 1, 0), QFileDialog::List, QListView::IconMode, 96},
        ViewCase{"tiles", views(0, 0, 0, 0, 0, 1), QFileDialog::List, QListView::ListMode, 48},
        ViewCase{"tileOverList", views(0, 0, 1, 0, 0, 1), QFileDialog::List, QListView::ListMode, 48}),
    [](const auto& info) { return std::string(info.param.name); });

// The dialog names each file's type once per extension: files that share
// an extension share the type Qt gives the first of them, and no other
// file or folder takes it.
TEST_F(MainWindowTest, OpenDialogGivesEachKindOfFileItsOwnType) {
    createWindow();
    const QString folder = TestEnv::documentsFolder();
    writeFileBytes(folder + "Jan_Majitel.maj", "Jan");
    writeFileBytes(folder + "Ing. Eva Malá_Majitel.maj", "Ing. Eva Malá");
    writeFileBytes(folder + "oeminfo.ini", "[General]\r\nManufacturer=Servis\r\n");
    writeFileBytes(folder + "Seznam.png", QByteArray::fromHex("89504e470d0a1a0a"));
    QDir().mkpath(folder + "Zalohy");
    QFileDialog dialog(nullptr, QString(), folder);
    w().OpenDialog1.configure(dialog);
    auto* model = dialog.findChild<QFileSystemModel*>();
    ASSERT_NE(model, nullptr);
    // The spy is made before show so the load signal cannot pass unseen; wait spins the event loop
    // until the folder is read.
    QSignalSpy loaded(model, &QFileSystemModel::directoryLoaded);
    dialog.show();
    ASSERT_TRUE(loaded.wait());
    const QFileIconProvider qt;
    for (const char* name :
         {"Jan_Majitel.maj", "Ing. Eva Malá_Majitel.maj", "oeminfo.ini", "Seznam.png", "Zalohy"}) {
        const QFileInfo info(folder + QString::fromUtf8(name));
        // The dialog's model must give each entry the same type that Qt's own QFileIconProvider
        // gives it.
        EXPECT_EQ(model->type(model->index(info.filePath())), qt.type(info)) << name;
    }
}

// Detail windows refuse an empty owner name.

struct DetailCase {
    const char* button;
    QString notice;
};

class DetailButtonTest : public MainWindowTest, public ::testing::WithParamInterface<DetailCase> {};

TEST_P(DetailButtonTest, EmptyOwnerIsRefusedWithAPlainNotice) {
    const DetailCase& c = GetParam();
    newOwner();
    // Ok is queued for the notice that the empty owner name triggers.
    messages().answer(QMessageBox::Ok);
    find<QPushButton>(c.button)->click();
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_EQ(messages().shown().first().text, c.notice);
    EXPECT_EQ(messages().shown().first().icon, QMessageBox::NoIcon);
    // The refusal is a plain notice, with no icon and the fixed title Tessaro.
    EXPECT_EQ(messages().shown().first().title, QStringLiteral("Tessaro"));
    // A name of blanks is a name: a window that opens is closed again.
    control<MemoLine>(w(), "MemoMajitel")->setText(QStringLiteral("  "));
    // The zero timer fires inside the event loop of the modal window that the second click opens,
    // and rejects it so the click can return.
    QTimer::singleShot(0, &w(), [] {
        // Done, not closed: a window without a cancel button ignores closing.
        if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            modal->done(QDialog::Rejected);
    });
    find<QPushButton>(c.button)->click();
    // A name of blanks opens the window instead of giving a second notice, so the count stays at
    // one.
    EXPECT_EQ(messages().shown().size(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, DetailButtonTest,
    ::testing::Values(
        DetailCase{"BtnPoznamky",
                   "Nevybrali/Nevyplnili jste jméno majitele a proto nemůžete přidat poznámku!"},
        DetailCase{"BtnUzivatelskeProfily",
                   "Nevybrali/Nevyplnili jste jméno majitele a proto nemůžete přidat uživatelský profil!"},
        DetailCase{
            "BtnZakladniDeskaDetaily",
            "Nevybrali/Nevyplnili jste jméno majitele a proto nemůžete přidat detaily o základní desce!"},
        DetailCase{"BtnSeriovaCisla",
                   "Nevybrali/Nevyplnili jste jméno majitele a proto nemůžete přidat sériová čísla!"}),
    [](const auto& info) { return std::string(info.param.button); });

TEST_F(MainWindowTest, PersonalDataWindowIsShownNotModal) {
    createWindow();
    QWidget personal;
    WindowWiring::connectPersonalData(w(), personal);
    // Triggered twice, the action must still leave the personal data window shown and not modal.
    control<QAction>(w(), "Osobndaje1")->trigger();
    control<QAction>(w(), "Osobndaje1")->trigger();
    EXPECT_FALSE(personal.isHidden());
    EXPECT_FALSE(personal.isModal());
}

TEST_F(MainWindowTest, DetailButtonsBoldExactlyWhileTheirFilesExist) {
    newOwner();
    control<MemoLine>(w(), "MemoMajitel")->setText(QStringLiteral("Stored"));
    writeFileBytes(TestEnv::dataFolder() + "Stored_Poznamky.ext", "n");
    writeFileBytes(TestEnv::dataFolder() + "Stored_ZakladniDeskaDetaily.ini", "[A]\r\n");
    // The files are written after the name is typed, so updateDetailButtons is called by hand to
    // read them again.
    w().updateDetailButtons();
    // A button is bold only while its owner's detail file exists, whether that file is .ext or
    // .ini.
    EXPECT_TRUE(control<QPushButton>(w(), "BtnPoznamky")->font().bold());
    EXPECT_FALSE(control<QPushButton>(w(), "BtnUzivatelskeProfily")->font().bold());
    EXPECT_TRUE(control<QPushButton>(w(), "BtnZakladniDeskaDetaily")->font().bold());
    EXPECT_FALSE(control<QPushButton>(w(), "BtnSeriovaCisla")->font().bold());
}

} // namespace
