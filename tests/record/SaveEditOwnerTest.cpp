// Editing and saving an opened owner.
#include "GoldenRecord.h"
#include "MainWindowFixture.h"
#include "support/Controls.h"

#include "common/TextFile.h"
#include "core/OwnerFields.h"
#include "record/WorkMode.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

namespace {

QString data(const QString& owner, const QString& suffix) {
    return TestEnv::dataFolder() + owner + suffix;
}

// An owner opened as the start window leaves it: the record in the
// controls, every input disabled.
void openOwner(TFormHlavni& w, const QString& owner) {
    control<MemoLine>(w, "MemoMajitel")->setText(owner);
    applyWorkMode(w, WorkMode::SelectOwner);
    w.rememberLoadedOwner(owner);
    w.setWindowTitle(QStringLiteral("Otevřený majitel: ") + owner);
}

QStringList items(const QComboBox* combo) {
    QStringList list;
    for (int i = 0; i < combo->count(); ++i)
        list << combo->itemText(i);
    return list;
}

TEST_F(MainWindowTest, EditRefillsEveryListFromItsFileAndChangesNoFile) {
    const QString owner = QStringLiteral("Stored");
    writeFileBytes(data(owner, "_CPU.ext"), "Intel\r\n");
    writeFileBytes(data(owner, "_OS.ext"), "windows xp home\r\n");     // other letter case
    writeFileBytes(data(owner, "_CPUL2Cache.ext"), "");                // empty file
    writeFileBytes(data(owner, "_ZdrojKabelaz.ext"), "ATX\r\nAT\r\n"); // two lines: the first counts
    writeFileBytes(data(owner, "_2PametTyp.ext"), "DDR II\r\n");
    writeFileBytes(data(owner, "_3PametRychlost.ext"), "667 MHz\r\n");
    writeFileBytes(data(owner, "_4PametTyp.ext"), "DDR III\r\n");
    writeFileBytes(data(owner, "_Telefon.ext"), "999");
    newOwner();
    openOwner(w(), owner);
    // The opened mode's lists: a missing file left the placeholder alone.
    control<QComboBox>(w(), "CBTyp1Pamet")->clear();
    control<QComboBox>(w(), "CBTyp1Pamet")->addItem(QString(17, QLatin1Char('-')));
    control<QComboBox>(w(), "CBOS")->clear();
    control<QComboBox>(w(), "CBTypPocitace")->clear();
    control<MemoLine>(w(), "MemoTelefon")->setText(QStringLiteral("999"));
    control<MemoText>(w(), "MemoOSSerial")->setPlainText(QStringLiteral("lower"));
    const QMap<QString, QByteArray> before = snapshotTree(TestEnv::home());

    control<QPushButton>(w(), "BtnUpravit")->click();

    EXPECT_EQ(snapshotTree(TestEnv::home()), before);
    EXPECT_EQ(w().windowTitle(), QStringLiteral("Nyní upravujete majitele"));
    EXPECT_EQ(items(control<QComboBox>(w(), "CBCPU")), QStringList({"AMD", "Intel"}));
    EXPECT_EQ(control<QComboBox>(w(), "CBCPU")->currentText(), QStringLiteral("Intel"));
    EXPECT_EQ(control<QComboBox>(w(), "CBOS")->count(), 0);
    EXPECT_EQ(control<QComboBox>(w(), "CBCPUL2Cache")->count(), 0);
    EXPECT_EQ(control<QComboBox>(w(), "CBZdrojKabelaz")->currentText(), QStringLiteral("ATX"));
    EXPECT_EQ(control<QComboBox>(w(), "CBZdrojKabelaz")->count(), 5);
    EXPECT_EQ(control<QComboBox>(w(), "CBTyp2Pamet")->currentText(), QStringLiteral("DDR II"));
    EXPECT_EQ(control<QComboBox>(w(), "CBTyp2Pamet")->count(), 8);
    EXPECT_EQ(control<QComboBox>(w(), "CBTyp1Pamet")->currentText(), QString(17, QLatin1Char('-')));
    EXPECT_EQ(control<QComboBox>(w(), "CBTyp1Pamet")->count(), 9);
    EXPECT_EQ(control<QComboBox>(w(), "CBRychlost3Pamet")->currentText(), QStringLiteral("667 MHz"));
    EXPECT_EQ(control<QComboBox>(w(), "CBRychlost3Pamet")->count(), 16);
    EXPECT_EQ(control<QComboBox>(w(), "CBTyp4Pamet")->currentText(), QStringLiteral("DDR III"));
    EXPECT_EQ(control<QComboBox>(w(), "CBTypPocitace")->count(), 0); // no _TypPC.ext
    EXPECT_EQ(control<QComboBox>(w(), "CBGrafickaKartaKonektor")->currentText(),
              QString(12, QLatin1Char('-')));
    // Values stay as they were loaded; the mode is the edit mode.
    EXPECT_EQ(control<MemoLine>(w(), "MemoTelefon")->text(), QStringLiteral("999"));
    EXPECT_EQ(control<MemoText>(w(), "MemoOSSerial")->toPlainText(), QStringLiteral("lower"));
    EXPECT_FALSE(control<QLabel>(w(), "Label32")->isHidden());
    EXPECT_FALSE(control<QPushButton>(w(), "BtnUlozit")->isHidden());
    EXPECT_FALSE(control<QMenu>(w(), "Nstroje1")->menuAction()->isEnabled());
    EXPECT_TRUE(control<MemoLine>(w(), "MemoMajitel")->isEnabled());
    EXPECT_TRUE(control<QComboBox>(w(), "CBOS")->isEnabled());
}

TEST_F(MainWindowTest, EditWithAnUnreadableListFileStopsThere) {
    const QString owner = QStringLiteral("Stored");
    QDir().mkpath(data(owner, "_CPU.ext")); // a folder counts as no file: nothing to read
    writeFileBytes(data(owner, "_OS.ext"), "Windows ME\r\n");
    newOwner();
    openOwner(w(), owner);
    control<QPushButton>(w(), "BtnUpravit")->click();
    EXPECT_EQ(control<QComboBox>(w(), "CBOS")->currentText(), QStringLiteral("Windows ME"));
    EXPECT_EQ(control<QComboBox>(w(), "CBCPU")->currentText(), QString(10, QLatin1Char('-')));
}

TEST_F(MainWindowTest, SaveUnderTheSameNameWritesAndReturnsToTheOpenedMode) {
    newOwner();
    GoldenRecord::fill(w());
    control<QPushButton>(w(), "BtnPridat")->click();
    const QString owner = GoldenRecord::owner;
    writeFileBytes(data(owner, "_Majitel.maj"), "stray");
    writeFileBytes(data(owner, "_ZarukaCPU.ini"), "[x]\r\n");
    writeFileBytes(data(owner, "_Profily.ext"), "accounts");
    openOwner(w(), owner);
    for (const ComponentSlot& slot : componentSlots())
        w().warrantyImage(slot, WarrantyStatus::Valid)->show();
    QFont bold = control<QPushButton>(w(), "BtnSeriovaCisla")->font();
    bold.setBold(true);
    control<QPushButton>(w(), "BtnSeriovaCisla")->setFont(bold);
    control<QPushButton>(w(), "BtnUpravit")->click();
    control<MemoLine>(w(), "MemoTelefon")->setText(QStringLiteral("777"));
    control<QComboBox>(w(), "CBCPU")->setCurrentIndex(1);
    control<QPushButton>(w(), "BtnUlozit")->click();

    EXPECT_EQ(readFileBytes(data(owner, "_Telefon.ext")), QByteArray("777"));
    EXPECT_EQ(readFileBytes(data(owner, "_CPU.ext")), QByteArray("Intel\r\n"));
    EXPECT_FALSE(QFileInfo::exists(data(owner, "_Majitel.maj")));
    EXPECT_EQ(w().windowTitle(), QStringLiteral("Otevřený majitel: ") + owner);
    EXPECT_FALSE(control<QLabel>(w(), "Label31")->isHidden());
    EXPECT_TRUE(control<QLabel>(w(), "Label32")->isHidden());
    EXPECT_FALSE(control<QPushButton>(w(), "BtnUpravit")->isHidden());
    EXPECT_TRUE(control<QPushButton>(w(), "BtnUlozit")->isHidden());
    EXPECT_TRUE(control<QPushButton>(w(), "BtnPridat")->isHidden());
    EXPECT_TRUE(control<QMenu>(w(), "Nstroje1")->menuAction()->isEnabled());
    EXPECT_EQ(w().focusWidget(), control<QPushButton>(w(), "BtnUvodniPanel"));
    for (QWidget* input : w().recordInputs())
        EXPECT_FALSE(input->isEnabled()) << input->objectName().toStdString();
    // Only the CPU slot has a warranty file.
    for (const ComponentSlot& slot : componentSlots())
        EXPECT_EQ(!w().warrantyImage(slot, WarrantyStatus::Valid)->isHidden(),
                  QLatin1String(slot.key) == "CPU")
            << slot.key;
    EXPECT_TRUE(control<QPushButton>(w(), "BtnUzivatelskeProfily")->font().bold());
    EXPECT_FALSE(control<QPushButton>(w(), "BtnSeriovaCisla")->font().bold());
    EXPECT_EQ(control<QComboBox>(w(), "CBCPU")->count(), 1);
}

TEST_F(MainWindowTest, SaveUnderAChangedNameWritesASecondRecord) {
    newOwner();
    GoldenRecord::fill(w());
    control<QPushButton>(w(), "BtnPridat")->click();
    const QString old = GoldenRecord::owner;
    GoldenRecord::writeDetailFiles(old);
    const QMap<QString, QByteArray> oldFiles = snapshotTree(TestEnv::home());
    openOwner(w(), old);
    control<QPushButton>(w(), "BtnUpravit")->click();
    control<MemoLine>(w(), "MemoMajitel")->setText(QStringLiteral("Jan Nový"));
    control<MemoLine>(w(), "MemoTelefon")->setText(QStringLiteral("555"));
    control<QPushButton>(w(), "BtnUlozit")->click();

    // Every file of the old name is unchanged; the new name has the field files only.
    const QMap<QString, QByteArray> after = snapshotTree(TestEnv::home());
    for (auto it = oldFiles.cbegin(); it != oldFiles.cend(); ++it)
        EXPECT_EQ(after.value(it.key()), it.value()) << it.key().toStdString();
    EXPECT_TRUE(TextFile::exists(TestEnv::documentsFolder() + "Jan Nový_Majitel.maj"));
    EXPECT_TRUE(TextFile::exists(data("Jan Nový", "_Telefon.ext")));
    EXPECT_FALSE(QFileInfo::exists(data("Jan Nový", "_Poznamky.ext")));
    EXPECT_EQ(w().windowTitle(), QStringLiteral("Otevřený majitel: Jan Nový"));
    EXPECT_FALSE(control<QPushButton>(w(), "BtnPoznamky")->font().bold());
}

TEST_F(MainWindowTest, SaveRefusesAnEmptyOrUnsafeNameAndStaysInTheEditMode) {
    for (const QString& owner : {QString(), QStringLiteral("a\\b")}) {
        newOwner();
        openOwner(w(), QStringLiteral("Stored"));
        control<QPushButton>(w(), "BtnUpravit")->click();
        control<MemoLine>(w(), "MemoMajitel")->setText(owner);
        const QMap<QString, QByteArray> before = snapshotTree(TestEnv::root());
        messages().answer(QMessageBox::Ok);
        control<QPushButton>(w(), "BtnUlozit")->click();
        ASSERT_EQ(messages().shown().size(), 1);
        EXPECT_EQ(messages().shown().first().title, QStringLiteral("Zadat jméno majitele"));
        messages().clearShown();
        EXPECT_EQ(snapshotTree(TestEnv::root()), before);
        EXPECT_FALSE(control<QLabel>(w(), "Label32")->isHidden());
        EXPECT_TRUE(control<MemoLine>(w(), "MemoMajitel")->isEnabled());
        EXPECT_EQ(w().windowTitle(), QStringLiteral("Nyní upravujete majitele"));
    }
}

// A file of the save that cannot be written (a folder in its place) leaves
// every stored file as it was: no field written, no emptied field's file
// deleted, neither the stray owner-list file nor a withdrawn build date
// gone. The window stays in its mode with what was typed.
TEST_F(MainWindowTest, SaveThatCannotWriteChangesNoStoredFile) {
    newOwner();
    GoldenRecord::fill(w());
    control<QPushButton>(w(), "BtnPridat")->click();
    const QString owner = GoldenRecord::owner;
    writeFileBytes(data(owner, "_Majitel.maj"), "stray");
    QFile::remove(data(owner, "_Case.ext"));
    QDir().mkpath(data(owner, "_Case.ext"));
    openOwner(w(), owner);
    control<QPushButton>(w(), "BtnUpravit")->click();
    // The controls are empty after Add: saving them deletes the memo files.
    control<MemoLine>(w(), "MemoTelefon")->setText(QStringLiteral("777"));
    control<MemoText>(w(), "MemoOSSerial")->setPlainText(QStringLiteral("abc"));
    control<MemoText>(w(), "MemoCase")->setText(QStringLiteral("Big Tower"));
    control<QPushButton>(w(), "BtnNastaveniSestaveni")->click();
    control<QPushButton>(w(), "BtnNastaveniSestaveniStorno")->click();
    const QMap<QString, QByteArray> before = snapshotTree(TestEnv::root());
    messages().answer(QMessageBox::Ok);
    control<QPushButton>(w(), "BtnUlozit")->click();
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_EQ(messages().shown().first().icon, QMessageBox::Critical);
    EXPECT_TRUE(messages().shown().first().text.contains(QStringLiteral("_Case.ext")));
    messages().clearShown();
    EXPECT_EQ(snapshotTree(TestEnv::root()), before);
    EXPECT_FALSE(control<QLabel>(w(), "Label32")->isHidden());
    EXPECT_TRUE(control<MemoLine>(w(), "MemoTelefon")->isEnabled());
    EXPECT_EQ(control<MemoText>(w(), "MemoOSSerial")->toPlainText(), QStringLiteral("abc"));
    EXPECT_EQ(w().windowTitle(), QStringLiteral("Nyní upravujete majitele"));

    // With the way clear, the same save goes through whole.
    QDir().rmdir(data(owner, "_Case.ext"));
    w().rememberLoadedOwner(owner);
    control<QPushButton>(w(), "BtnUlozit")->click();
    EXPECT_TRUE(messages().shown().isEmpty());
    EXPECT_EQ(readFileBytes(data(owner, "_Telefon.ext")), QByteArray("777"));
    EXPECT_EQ(readFileBytes(data(owner, "_SerioveCisloOS.ext")), QByteArray("ABC"));
    EXPECT_EQ(readFileBytes(data(owner, "_Case.ext")), QByteArray("Big Tower"));
    EXPECT_FALSE(QFileInfo::exists(data(owner, "_Firma.ext")));
    EXPECT_FALSE(QFileInfo::exists(data(owner, "_Majitel.maj")));
    EXPECT_FALSE(QFileInfo::exists(data(owner, "_Sestaveno.ext")));
    EXPECT_EQ(w().windowTitle(), QStringLiteral("Otevřený majitel: ") + owner);
}

} // namespace
