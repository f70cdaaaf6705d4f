// Two running copies take turns: the main window's writers (Add, Save,
// deleting one owner, deleting everything) hold the writer lock from their
// check for another writer to their last rename. A writer that cannot have
// it says that another copy is writing and writes nothing; another copy's
// write that would come in between is refused.
#include "OpenOwnerFixture.h"
#include "support/Controls.h"
#include "support/core/OtherCopy.h"
#include "support/record/DeleteEverything.h"

#include "app/GlyphButton.h"
#include "app/TFormStart.h"
#include "app/WaitCursor.h"
#include "common/ErrorTexts.h"
#include "common/TextFile.h"
#include "common/WriterLock.h"
#include "core/record/OwnerRecord.h"
#include "core/record/OwnerStore.h"
#include "core/record/RecordReader.h"
#include "core/store/StagedFiles.h"
#include "record/TFormHlavni.h"
#include "widgets/Memo.h"

#include <QAction>
#include <QCursor>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>

namespace {

const QString kWritingText = QStringLiteral("Jiná spuštěná kopie programu právě zapisuje do složek s daty.");
const QString kChangedTitle = QStringLiteral("Majitel byl mezitím změněn");

class TwoCopiesTest : public OpenOwnerTest {
protected:
    void SetUp() override {
        OpenOwnerTest::SetUp();
        WriterLock::setWaitMs(100);
        storeOwner(QStringLiteral("Stored"), {{"_Telefon.ext", "100"}, {"_SNCPU.ext", "SN"}});
    }
    void TearDown() override {
        StagedFiles::setStepHook({});
        WriterLock::setWaitMs(0);
        OpenOwnerTest::TearDown();
    }

public:
    void openOnly() { openOwner(QStringLiteral("Stored")); }
    void openAndEdit() {
        openOwner(QStringLiteral("Stored"));
        control<QPushButton>(main(), "BtnUpravit")->click();
    }
    void addNew() {
        control<GlyphButton>(start(), "BtnPridatNovehoMajitele")->click();
        control<MemoLine>(main(), "MemoMajitel")->setText(QStringLiteral("Nový"));
    }
    QString phone() { return control<MemoLine>(main(), "MemoTelefon")->text(); }
};

// The other copy's writes, as its windows make them.
Status otherSaves() {
    StagedFiles::setStepHook({});
    Result<OwnerRecordValue> record = RecordReader::read(QStringLiteral("Stored"));
    if (!record)
        return record.failure();
    record->field(QStringLiteral("MemoTelefon")).text = QStringLiteral("B");
    return OwnerStore::save(*record).status();
}
Status otherDeletes() {
    StagedFiles::setStepHook({});
    return OwnerStore::remove(QStringLiteral("Stored")).status();
}
Status otherDeletesAll() {
    StagedFiles::setStepHook({});
    return OwnerStore::removeAll().status();
}

// Each writer of the main window while another copy holds the lock.
struct Blocked {
    const char* name;
    void (*prepare)(TwoCopiesTest&);
    const char* button; // a push button, else the menu item Smazatve1
    QList<QMessageBox::StandardButton> answers;
    const char* modeLabel; // the work-mode label still shown afterwards
};

class BlockedWriterTest : public TwoCopiesTest, public ::testing::WithParamInterface<Blocked> {};

TEST_P(BlockedWriterTest, SaysAnotherCopyIsWritingAndWritesNothing) {
    const Blocked& c = GetParam();
    c.prepare(*this);
    control<MemoLine>(main(), "MemoTelefon")->setText(QStringLiteral("222"));
    const QString owner = control<MemoLine>(main(), "MemoMajitel")->text();
    OtherCopy other;
    const QMap<QString, QByteArray> before = snapshotTree(TestEnv::root());
    for (const QMessageBox::StandardButton answer : c.answers)
        messages().answer(answer);
    messages().answer(QMessageBox::Ok);
    if (qstrcmp(c.button, "Smazatve1") == 0)
        deleteEverything(main());
    else
        control<QPushButton>(main(), c.button)->click();

    ASSERT_FALSE(messages().shown().isEmpty());
    const MessageRequest& box = messages().shown().last();
    EXPECT_TRUE(box.text.startsWith(kWritingText)) << box.text.toStdString();
    EXPECT_EQ(box.icon, QMessageBox::Critical);
    EXPECT_EQ(snapshotTree(TestEnv::root()), before);
    // The window is as it was, with what was typed.
    EXPECT_FALSE(main().isHidden());
    EXPECT_FALSE(control<QLabel>(main(), c.modeLabel)->isHidden());
    EXPECT_EQ(control<MemoLine>(main(), "MemoMajitel")->text(), owner);
    EXPECT_EQ(phone(), QStringLiteral("222"));
    EXPECT_TRUE(control<QWidget>(main(), "Panel1")->isHidden());

    // Once the other copy is done, the same command goes through.
    other.release();
    messages().clearShown();
    for (const QMessageBox::StandardButton answer : c.answers)
        messages().answer(answer);
    messages().setAnswerAll(true);
    if (qstrcmp(c.button, "Smazatve1") == 0)
        deleteEverything(main());
    else
        control<QPushButton>(main(), c.button)->click();
    EXPECT_NE(snapshotTree(TestEnv::root()), before);
}

INSTANTIATE_TEST_SUITE_P(
    Writers, BlockedWriterTest,
    ::testing::Values(
        Blocked{"add", [](TwoCopiesTest& t) { t.addNew(); }, "BtnPridat", {}, "Label30"},
        Blocked{"save", [](TwoCopiesTest& t) { t.openAndEdit(); }, "BtnUlozit", {}, "Label32"},
        Blocked{
            "deleteOne", [](TwoCopiesTest& t) { t.openOnly(); }, "BtnSmazat", {QMessageBox::Yes}, "Label31"},
        Blocked{
            "deleteAll", [](TwoCopiesTest& t) { t.openOnly(); }, "Smazatve1", {QMessageBox::Yes}, "Label31"}),
    [](const auto& info) { return std::string(info.param.name); });

// Another copy's write between this copy's check and its last rename: the
// interleaving in which one copy's values silently replaced the other's,
// and a deleted owner came back unasked.
struct Between {
    const char* name;
    Status (*otherWrite)();
};

const Between kBetween[] = {
    {"otherSaves", otherSaves}, {"otherDeletes", otherDeletes}, {"otherDeletesAll", otherDeletesAll}};

void PrintTo(const Between& c, std::ostream* out) {
    *out << c.name;
}

class BetweenTest : public TwoCopiesTest, public ::testing::WithParamInterface<Between> {
protected:
    // Runs the other copy's write at the first step of putting this copy's
    // files in place, once; returns how it went.
    void armOtherCopy() {
        m_outcomes.clear();
        StagedFiles::setStepHook([this](StagedFiles::Step) {
            if (m_outcomes.isEmpty())
                m_outcomes.append(OtherCopy::tryWrite(GetParam().otherWrite));
        });
    }
    QList<OtherCopy::Outcome> m_outcomes;
};

TEST_P(BetweenTest, IsRefusedWhileThisCopySaves) {
    openAndEdit();
    control<MemoLine>(main(), "MemoTelefon")->setText(QStringLiteral("A"));
    armOtherCopy();
    control<QPushButton>(main(), "BtnUlozit")->click();
    StagedFiles::setStepHook({});
    EXPECT_EQ(m_outcomes, QList<OtherCopy::Outcome>{OtherCopy::Outcome::Refused});
    EXPECT_TRUE(messages().shown().isEmpty());
    // The owner is wholly as this copy saved it.
    EXPECT_EQ(readFileBytes(dataPath(QStringLiteral("Stored"), QStringLiteral("_Telefon.ext"))), "A");
    EXPECT_EQ(readFileBytes(dataPath(QStringLiteral("Stored"), QStringLiteral("_SNCPU.ext"))), "SN");
    EXPECT_TRUE(TextFile::exists(OwnerRecord::ownerListPath(QStringLiteral("Stored")).value()));
    EXPECT_FALSE(control<QLabel>(main(), "Label31")->isHidden());
}

TEST_P(BetweenTest, IsRefusedWhileThisCopyAdds) {
    addNew();
    control<MemoLine>(main(), "MemoTelefon")->setText(QStringLiteral("A"));
    armOtherCopy();
    control<QPushButton>(main(), "BtnPridat")->click();
    StagedFiles::setStepHook({});
    EXPECT_EQ(m_outcomes, QList<OtherCopy::Outcome>{OtherCopy::Outcome::Refused});
    EXPECT_EQ(readFileBytes(dataPath(QStringLiteral("Nový"), QStringLiteral("_Telefon.ext"))), "A");
    EXPECT_EQ(readFileBytes(dataPath(QStringLiteral("Stored"), QStringLiteral("_Telefon.ext"))), "100");
}

// The other copy's write while this copy's write-over question is up: the
// question is part of the check, so the answer still holds when it writes.
TEST_P(BetweenTest, IsRefusedWhileThisCopyAsks) {
    openAndEdit();
    // Changed meanwhile, so Save asks.
    writeFileBytes(dataPath(QStringLiteral("Stored"), QStringLiteral("_Firma.ext")), "New street");
    control<MemoLine>(main(), "MemoTelefon")->setText(QStringLiteral("A"));
    messages().setWhileShown([this](const MessageRequest&) {
        if (m_outcomes.isEmpty())
            m_outcomes.append(OtherCopy::tryWrite(GetParam().otherWrite));
    });
    messages().answer(QMessageBox::Yes);
    control<QPushButton>(main(), "BtnUlozit")->click();
    messages().setWhileShown({});
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_EQ(messages().shown().first().title, kChangedTitle);
    EXPECT_EQ(m_outcomes, QList<OtherCopy::Outcome>{OtherCopy::Outcome::Refused});
    EXPECT_EQ(readFileBytes(dataPath(QStringLiteral("Stored"), QStringLiteral("_Telefon.ext"))), "A");
    EXPECT_TRUE(TextFile::exists(OwnerRecord::ownerListPath(QStringLiteral("Stored")).value()));
}

INSTANTIATE_TEST_SUITE_P(OtherWrites, BetweenTest, ::testing::ValuesIn(kBetween),
                         [](const auto& info) { return std::string(info.param.name); });

// An owner another copy deleted comes back only when the user says so.
class DeletedMeanwhileTest : public TwoCopiesTest,
                             public ::testing::WithParamInterface<QMessageBox::StandardButton> {};

TEST_P(DeletedMeanwhileTest, ComesBackOnlyAskedFor) {
    const QMessageBox::StandardButton answer = GetParam();
    openAndEdit();
    control<MemoLine>(main(), "MemoTelefon")->setText(QStringLiteral("A"));
    ASSERT_EQ(OtherCopy::tryWrite(otherDeletes), OtherCopy::Outcome::Written);
    messages().answer(answer);
    control<QPushButton>(main(), "BtnUlozit")->click();
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_EQ(messages().shown().first().title, kChangedTitle);
    EXPECT_EQ(TextFile::exists(OwnerRecord::ownerListPath(QStringLiteral("Stored")).value()),
              answer == QMessageBox::Yes);
    EXPECT_EQ(QFileInfo::exists(dataPath(QStringLiteral("Stored"), QStringLiteral("_Telefon.ext"))),
              answer == QMessageBox::Yes);
    // Its detail files went with it; a save does not bring them back.
    EXPECT_FALSE(QFileInfo::exists(dataPath(QStringLiteral("Stored"), QStringLiteral("_SNCPU.ext"))));
    if (answer == QMessageBox::No) {
        EXPECT_EQ(phone(), QStringLiteral("A"));
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, DeletedMeanwhileTest, ::testing::Values(QMessageBox::No, QMessageBox::Yes),
                         [](const auto& info) {
                             return std::string(info.param == QMessageBox::Yes ? "yes" : "no");
                         });

} // namespace

// While a writer waits for the other copy the program shows the desktop's
// wait cursor, and takes it away before it says that the other copy is
// writing.
TEST_F(TwoCopiesTest, TheWaitForTheOtherCopyShowsTheWaitCursor) {
    WaitCursor::install();
    const std::function<void(bool)> installed = WriterLock::waitObserver();
    ASSERT_TRUE(installed);
    QList<int> cursors; // the override cursor's shape after each call; -1: none
    WriterLock::setWaitObserver([&](bool waiting) {
        installed(waiting);
        const QCursor* cursor = QGuiApplication::overrideCursor();
        cursors.append(cursor ? int(cursor->shape()) : -1);
    });
    openAndEdit();
    control<MemoLine>(main(), "MemoTelefon")->setText(QStringLiteral("222"));
    {
        OtherCopy other;
        messages().answer(QMessageBox::Ok);
        control<QPushButton>(main(), "BtnUlozit")->click();
        ASSERT_FALSE(messages().shown().isEmpty());
        EXPECT_TRUE(messages().shown().last().text.startsWith(kWritingText));
    }
    EXPECT_EQ(cursors, (QList<int>{int(Qt::WaitCursor), -1}));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // The lock free: no wait, no cursor.
    cursors.clear();
    messages().setAnswerAll(true);
    control<QPushButton>(main(), "BtnUlozit")->click();
    EXPECT_TRUE(cursors.isEmpty()) << cursors.size() << " cursor changes";
    WriterLock::setWaitObserver({});
}
