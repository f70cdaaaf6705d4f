// Deleting one owner and deleting everything.
#include "GoldenRecord.h"
#include "MainWindowFixture.h"
#include "support/Controls.h"

#include "common/ErrorCause.h"
#include "common/FileMessages.h"
#include "common/FileNameCodec.h"
#include "common/FileSystem.h"
#include "common/Folders.h"
#include "common/TextFile.h"
#include "core/record/OwnerFields.h"
#include "core/record/OwnerStore.h"
#include "core/store/FolderRemoval.h"
#include "core/store/StagedFiles.h"
#include "record/WorkMode.h"
#include "support/core/RawFiles.h"
#include "support/core/WriteFault.h"
#include "support/record/DeleteEverything.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QSemaphore>
#include <QTest>
#include <cerrno>
#include <unistd.h>

namespace {

// Expected text of the notice shown once the last owner is gone; the final delete-all question
// starts with this same text, so both kinds of test compare against this one constant.
const QString kAfterDelete = QStringLiteral(
    "Smazali jste všechny majitele a proto musíte před použitím programu nejprve vytvořit seznam "
    "majitelů nebo naimportovat existující seznam.");

// A complete record of every field and detail file.
void storeFullRecord(const QString& owner) {
    // Writes the owner's list file, then one data file per data suffix; each file holds its own
    // name as its bytes, so a tree snapshot can tell every file apart by content as well as by
    // path.
    storeOwnerListFile(owner);
    for (const QString& suffix : OwnerFields::dataSuffixes())
        writeFileBytes(TestEnv::dataFolder() + owner + suffix, (owner + suffix).toUtf8());
}

// Shared fixture for both the single-owner and the delete-everything tests; the parameterised
// suites below derive from it to reuse openOwner.
class DeleteTest : public MainWindowTest {
protected:
    // Puts the main window into select-owner mode with the given name typed into the owner memo,
    // which is the name the delete button then acts on; it does not check that a list file for
    // that name exists.
    void openOwner(const QString& owner) {
        newOwner();
        control<MemoLine>(w(), "MemoMajitel")->setText(owner);
        w().enterWorkMode(WorkMode::SelectOwner);
    }
};

// The second owner's name begins with the first one's, so any prefix or wildcard match on the name
// would also take the second owner's files and fail the snapshot check.
TEST_F(DeleteTest, DeletesExactlyTheOwnersFiles) {
    const QString owner = QStringLiteral("Jan Novák");
    const QString other = QStringLiteral("Jan Novák ml."); // begins with the deleted name
    storeFullRecord(owner);
    storeFullRecord(other);
    // Program files that share the data folder with owner files; none of them may go.
    writeFileBytes(TestEnv::dataFolder() + "Settings.ini", "[Czech]\r\nChecked=1\r\n");
    writeFileBytes(TestEnv::dataFolder() + "OsobniJmeno.ext", "Technik");
    writeFileBytes(TestEnv::dataFolder() + "OsobniJmenoTemp.ext", "hash");
    // A list-file name in the data folder rather than the documents folder: only the documents
    // copy counts as the owner's list file, so this one must stay.
    writeFileBytes(TestEnv::dataFolder() + owner + "_Majitel.maj", "stray");
    // A suffix that is not in the data suffix list, so it is not part of the record and must stay.
    writeFileBytes(TestEnv::dataFolder() + owner + "_Unknown.ext", "not ours");
    writeFileBytes(TestEnv::documentsFolder() + "oeminfo.ini", "[General]\r\n");
    // Everything stays but the names of the deleted owner's record.
    QMap<QString, QByteArray> expected = snapshotTree(TestEnv::home());
    // Snapshot keys are paths relative to home, so these two removals spell out where the
    // documents folder and the data folder lie below it.
    expected.remove(QStringLiteral("Documents/Tessaro/") + owner + "_Majitel.maj");
    for (const QString& suffix : OwnerFields::dataSuffixes())
        expected.remove(QStringLiteral(".local/share/Tessaro/") + owner + suffix);
    openOwner(owner);
    // Answers are queued in the order the messages will appear; this Yes is taken by the
    // confirmation question.
    messages().answer(QMessageBox::Yes);
    control<QPushButton>(w(), "BtnSmazat")->click();

    // Only the confirmation is shown: the documents folder still holds other files, so the
    // last-owner notice does not follow.
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_EQ(messages().shown().first().text, QStringLiteral("Opravdu chcete smazat vybraného majitele?"));
    EXPECT_EQ(messages().shown().first().title, QStringLiteral("Smazat majitele"));
    EXPECT_EQ(messages().shown().first().icon, QMessageBox::Question);
    // With No as the default button, pressing Enter at the question keeps the owner.
    EXPECT_EQ(messages().shown().first().defaultButton, QMessageBox::No);
    for (const QString& suffix : OwnerFields::dataSuffixes())
        EXPECT_FALSE(QFileInfo::exists(TestEnv::dataFolder() + owner + suffix)) << suffix.toStdString();
    EXPECT_FALSE(QFileInfo::exists(TestEnv::documentsFolder() + owner + "_Majitel.maj"));
    // The record's files: the field table's and the detail windows'.
    EXPECT_EQ(OwnerFields::dataSuffixes().size() + 1,
              OwnerFields::fields().size() + OwnerFields::detailSuffixes().size());
    const QMap<QString, QByteArray> after = snapshotTree(TestEnv::home());
    // Keys are compared first so a failure lists the wrong names; the full map comparison then
    // also checks that every surviving file kept its bytes.
    ASSERT_EQ(after.keys(), expected.keys());
    EXPECT_TRUE(after == expected);
    // After a deletion that leaves other owners, the main window hides and the start window comes
    // back with opening still possible.
    EXPECT_TRUE(w().isHidden());
    EXPECT_FALSE(start().isHidden());
    EXPECT_TRUE(start().openOwner->isEnabled());
}

// Declining the confirmation must leave every byte under home as it was, and the window stays in
// the mode it was in.
TEST_F(DeleteTest, AnswerNoChangesNothing) {
    storeFullRecord(QStringLiteral("Stored"));
    const QMap<QString, QByteArray> before = snapshotTree(TestEnv::home());
    openOwner(QStringLiteral("Stored"));
    messages().answer(QMessageBox::No);
    control<QPushButton>(w(), "BtnSmazat")->click();
    EXPECT_EQ(snapshotTree(TestEnv::home()), before);
    EXPECT_FALSE(w().isHidden());
    // Label31 is still shown, so the work mode did not change.
    EXPECT_FALSE(control<QLabel>(w(), "Label31")->isHidden());
}

// No list file exists for this name, so the delete button asks nothing and the window stays.
TEST_F(DeleteTest, NoOwnerListFileNoQuestion) {
    openOwner(QStringLiteral("Nobody"));
    control<QPushButton>(w(), "BtnSmazat")->click();
    EXPECT_TRUE(messages().shown().isEmpty());
    EXPECT_FALSE(w().isHidden());
}

// One case of the last-owner suite: name becomes the test's suffix, and oemInfo says whether the
// documents folder holds another file besides the owner's list file.
struct LastOwnerCase {
    const char* name;
    bool oemInfo;
};

class LastOwnerTest : public DeleteTest, public ::testing::WithParamInterface<LastOwnerCase> {};

// After the last owner goes, the documents folder is removed only if nothing else is in it; that
// folder decides whether the start window can still open an owner.
TEST_P(LastOwnerTest, DocumentsFolderDecidesTheOpenButton) {
    const LastOwnerCase& c = GetParam();
    writeFileBytes(TestEnv::dataFolder() + "Settings.ini", "[Czech]\r\nChecked=1\r\n");
    if (c.oemInfo)
        writeFileBytes(TestEnv::documentsFolder() + "oeminfo.ini", "x");
    openOwner(QStringLiteral("Stored"));
    messages().answer(QMessageBox::Yes);
    // The Ok is queued only where the documents folder is expected to go, since only then does the
    // notice appear.
    if (!c.oemInfo)
        messages().answer(QMessageBox::Ok);
    control<QPushButton>(w(), "BtnSmazat")->click();
    // The documents folder survives as a directory exactly when oeminfo.ini kept it non-empty,
    // while Settings.ini in the data folder survives in both cases.
    EXPECT_EQ(QFileInfo(TestEnv::documentsFolder()).isDir(), c.oemInfo);
    EXPECT_TRUE(QFileInfo(TestEnv::dataFolder() + "Settings.ini").exists());
    // Opening stays enabled only when the documents folder survives.
    EXPECT_EQ(start().openOwner->isEnabled(), c.oemInfo);
    if (!c.oemInfo) {
        ASSERT_EQ(messages().shown().size(), 2);
        EXPECT_EQ(messages().shown()[1].text, kAfterDelete);
        // The notice has no icon, which tells it apart from the error reports.
        EXPECT_EQ(messages().shown()[1].icon, QMessageBox::NoIcon);
    } else {
        EXPECT_EQ(messages().shown().size(), 1);
    }
}

// The third argument names each instance after its case, such as nothingElse.
INSTANTIATE_TEST_SUITE_P(Cases, LastOwnerTest,
                         ::testing::Values(LastOwnerCase{"nothingElse", false},
                                           LastOwnerCase{"oemInfoStays", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A data file is replaced by a non-empty folder, so removing it as a file fails while every other
// file of the record could be removed.
TEST_F(DeleteTest, AFileThatCannotBeDeletedIsReportedAndTheOwnerStaysWhole) {
    storeFullRecord(QStringLiteral("Stored"));
    const QString blocked = TestEnv::dataFolder() + "Stored_Telefon.ext";
    QFile::remove(blocked);
    // mkpath of a child makes the blocked path a folder with content, which a plain file removal
    // cannot take.
    QDir().mkpath(blocked + "/inside");
    const QMap<QString, QByteArray> before = snapshotTree(TestEnv::home());
    openOwner(QStringLiteral("Stored"));
    messages().answer(QMessageBox::Yes);
    messages().answer(QMessageBox::Ok);
    control<QPushButton>(w(), "BtnSmazat")->click();
    ASSERT_EQ(messages().shown().size(), 2);
    EXPECT_EQ(messages().shown()[1].icon, QMessageBox::Critical);
    // The error message names the exact path that could not go.
    EXPECT_TRUE(messages().shown()[1].text.contains(blocked));
    // Nothing went: the owner is not left in part, and the user can try again.
    EXPECT_EQ(snapshotTree(TestEnv::home()), before);
    EXPECT_FALSE(w().isHidden());
}

// A data folder that cannot take the deletion (a read-only disk: root is
// not stopped by one, so it comes through the seam): the owner's list file
// stays with its data files, and the message names the cause.
TEST_F(DeleteTest, AFolderThatCannotBeWrittenKeepsTheWholeOwnerAndSaysWhy) {
    storeFullRecord(QStringLiteral("Stored"));
    const QMap<QString, QByteArray> before = snapshotTree(TestEnv::home());
    openOwner(QStringLiteral("Stored"));
    messages().answer(QMessageBox::Yes);
    messages().answer(QMessageBox::Ok);
    const QString data = QDir::cleanPath(TestEnv::dataFolder());
    // The hook returns an errno for the one folder and 0 for all others. dataFolder() ends in a
    // slash, as the concatenations in this file show, and the comparison is an exact string match,
    // so cleanPath strips that slash to match the folder as the hook receives it.
    StagedFiles::setFolderFault([&](const QString& folder) { return folder == data ? EROFS : 0; });
    // The guard clears the hook even when an ASSERT returns early, so the fault never reaches a
    // later test.
    const auto restore = qScopeGuard([] { StagedFiles::setFolderFault({}); });
    control<QPushButton>(w(), "BtnSmazat")->click();
    ASSERT_EQ(messages().shown().size(), 2);
    EXPECT_EQ(messages().shown()[1].icon, QMessageBox::Critical);
    // The message names the first data suffix's file, the first file the deletion reaches, and the
    // cause text appears once rather than once per file.
    const QString first = TestEnv::dataFolder() + "Stored" + OwnerFields::dataSuffixes().first();
    EXPECT_EQ(messages().shown()[1].text, FileMessages::notDeleted(first, EROFS).message());
    EXPECT_EQ(messages().shown()[1].text.count(ErrorCause::text(EROFS)), 1);
    EXPECT_EQ(snapshotTree(TestEnv::home()), before);
    EXPECT_FALSE(w().isHidden());
}

// With the name "../x", the list file and a data file would resolve one level up, into the base
// folders where these decoys sit.
TEST_F(DeleteTest, AnUnsafeOwnerNameDeletesNothing) {
    // An owner-list file whose text climbs out of the folder.
    writeFileBytes(TestEnv::documentsBase() + "/x_Majitel.maj", "decoy");
    writeFileBytes(TestEnv::dataBase() + "/x_Telefon.ext", "decoy");
    const QMap<QString, QByteArray> before = snapshotTree(TestEnv::home());
    openOwner(QStringLiteral("../x"));
    // Only an Ok is queued: the name is refused with a warning before any confirmation is asked.
    messages().answer(QMessageBox::Ok);
    control<QPushButton>(w(), "BtnSmazat")->click();
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_EQ(messages().shown().first().icon, QMessageBox::Warning);
    // Both decoys must still be there with their bytes.
    EXPECT_EQ(snapshotTree(TestEnv::home()), before);
}

// Deleting everything.

void storeEverything() {
    // Fills every place delete-all reaches: an owner, the program files in the data folder, an
    // extra file in the documents folder and a downloaded setup on the desktop.
    storeFullRecord(QStringLiteral("Stored"));
    writeFileBytes(TestEnv::dataFolder() + "Settings.ini", "[Czech]\r\nChecked=1\r\n");
    writeFileBytes(TestEnv::dataFolder() + "OsobniJmeno.ext", "Technik");
    writeFileBytes(TestEnv::dataFolder() + "OsobniJmenoTemp.ext", "hash");
    writeFileBytes(TestEnv::documentsFolder() + "oeminfo.ini", "x");
    writeFileBytes(TestEnv::desktop() + "/TessaroSetup/TessaroSetup.exe", "MZ");
}

// One delete-all case: the answer given to the final question, and how many new-owner and import
// clicks reach the start window as a result.
struct DeleteAllCase {
    const char* name;
    QMessageBox::StandardButton answer;
    int newOwnerClicks;
    int importClicks;
};

class DeleteAllTest : public DeleteTest, public ::testing::WithParamInterface<DeleteAllCase> {};

// Three answers are queued in order: Yes to the warning, Ok to the report and the case's answer to
// the final question.
TEST_P(DeleteAllTest, DeletesBothFoldersThenLeadsOn) {
    const DeleteAllCase& c = GetParam();
    storeEverything();
    openOwner(QStringLiteral("Stored"));
    // Taken as a baseline so that any new-owner click made while setting the test up is not
    // counted; imports are compared as an absolute count.
    const int newOwnerBefore = start().newOwnerClicks;
    messages().answer(QMessageBox::Yes);
    messages().answer(QMessageBox::Ok);
    messages().answer(c.answer);
    deleteEverything(w());

    // Delete-all removes both folders and the download folder on the desktop.
    EXPECT_FALSE(QFileInfo::exists(TestEnv::documentsFolder()));
    EXPECT_FALSE(QFileInfo::exists(TestEnv::dataFolder()));
    EXPECT_FALSE(QFileInfo::exists(TestEnv::desktop() + "/TessaroSetup"));
    ASSERT_EQ(messages().shown().size(), 3);
    const MessageRequest& warning = messages().shown()[0];
    EXPECT_EQ(warning.title, QStringLiteral("Smazat všechny majitele?"));
    EXPECT_EQ(warning.icon, QMessageBox::Critical);
    EXPECT_EQ(warning.buttons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(
        messages().shown()[1].text,
        QStringLiteral("Seznam všech majitelů, seznam exportovaných majitelů (pokud existoval) a složka se "
                       "staženými aktualizacemi (pokud existovala) byly úspěšně smazány."));
    const MessageRequest& question = messages().shown()[2];
    // The notice and the instruction are joined by two carriage returns. Yes leads to a new owner,
    // No to an import and Cancel to neither.
    EXPECT_EQ(question.text,
              kAfterDelete + "\r\r" +
                  "Pro přidání nového majitele klikněte na tlačítko \"Ano\"; pro import existujícího "
                  "seznamu klikněte na tlačítko \"Ne\".");
    EXPECT_EQ(question.title, QStringLiteral("Upozornění"));
    EXPECT_EQ(question.buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    EXPECT_EQ(question.icon, QMessageBox::Warning);
    EXPECT_EQ(start().newOwnerClicks - newOwnerBefore, c.newOwnerClicks);
    EXPECT_EQ(start().importClicks, c.importClicks);
    // With no owners left, opening is disabled and the progress panel Panel1 is hidden again.
    EXPECT_FALSE(start().openOwner->isEnabled());
    EXPECT_TRUE(control<QLabel>(w(), "Panel1")->isHidden());
    // Yes keeps the main window up in new-owner mode, where Label30 is shown; the other answers
    // return to the start window.
    if (c.answer == QMessageBox::Yes) {
        EXPECT_FALSE(w().isHidden());
        EXPECT_FALSE(control<QLabel>(w(), "Label30")->isHidden());
    } else {
        EXPECT_TRUE(w().isHidden());
        EXPECT_FALSE(start().isHidden());
    }
}

// On a full disk the journal of the deletion cannot be written: every file
// stays, the message says so and why, the progress panel
// goes and the window stays as it was.
TEST_F(DeleteTest, DeletingAllOnAFullDiskKeepsEveryFile) {
    storeEverything();
    openOwner(QStringLiteral("Stored"));
    const QMap<QString, QByteArray> before = snapshotTree(TestEnv::home());
    messages().answer(QMessageBox::Yes);
    messages().answer(QMessageBox::Ok);
    {
        // The write fault is held only while the deletion runs, and the block closes before the
        // checks.
        const WriteFault fullDisk(ENOSPC);
        deleteEverything(w());
    }
    ASSERT_EQ(messages().shown().size(), 2);
    const MessageRequest& error = messages().shown()[1];
    EXPECT_EQ(error.icon, QMessageBox::Critical);
    // The program's record of the deletion could not be written, for want of room.
    EXPECT_TRUE(error.text.contains(QDir::cleanPath(FolderRemoval::journalPath(TestEnv::dataFolder()))))
        << error.text.toStdString();
    EXPECT_TRUE(error.text.contains(ErrorCause::text(ENOSPC))) << error.text.toStdString();
    // Because the journal could not be written, no file at all was removed.
    EXPECT_EQ(snapshotTree(TestEnv::home()), before);
    EXPECT_TRUE(control<QLabel>(w(), "Panel1")->isHidden());
    EXPECT_FALSE(w().isHidden());
}

// The deletion runs on a thread of its own: the panel shows while it runs,
// the window answers (a queued call runs) but takes no input, and the steps
// after it come at its end, in their order.
TEST_F(DeleteTest, DeleteAllRunsWhileTheWindowAnswers) {
    storeEverything();
    openOwner(QStringLiteral("Stored"));
    QSemaphore begun;
    QSemaphore goOn;
    // The work is replaced by one that signals it has begun, blocks until the test lets it go on
    // and then runs the real removal, so the window can be examined in the middle of the deletion.
    DeleteAllJob::setWork([&] {
        begun.release();
        goOn.acquire();
        return OwnerStore::removeAll();
    });
    // Restores the default work even if an assertion stops the test early.
    const auto restore = qScopeGuard([] { DeleteAllJob::setWork({}); });
    messages().answer(QMessageBox::Yes);
    // The action is triggered directly with only the warning's Yes queued, so control comes back
    // to the test while the job is blocked.
    control<QAction>(w(), "Smazatve1")->trigger();
    // Waits until the job is actually running on its own thread.
    begun.acquire();

    EXPECT_FALSE(control<QLabel>(w(), "Panel1")->isHidden());
    EXPECT_EQ(messages().shown().size(), 1) << "nothing told before the deletion ends";
    bool answered = false;
    // A queued call runs only from the event loop, so its running during processEvents proves the
    // loop is not blocked by the deletion.
    QMetaObject::invokeMethod(
        &w(), [&answered] { answered = true; }, Qt::QueuedConnection);
    QCoreApplication::processEvents();
    EXPECT_TRUE(answered);
    // Neither a click nor a key starts anything meanwhile.
    QTest::mouseClick(control<QPushButton>(w(), "BtnUpravit"), Qt::LeftButton);
    QTest::keyClick(control<QPushButton>(w(), "BtnUvodniPanel"), Qt::Key_Space);
    // Label31 still shown and Label32 still hidden means neither the click on edit nor the key on
    // the start-panel button took effect.
    EXPECT_FALSE(control<QLabel>(w(), "Label31")->isHidden());
    EXPECT_TRUE(control<QLabel>(w(), "Label32")->isHidden());
    EXPECT_FALSE(w().isHidden());
    // The job is paused before any removal, so the documents folder is still there.
    EXPECT_TRUE(QFileInfo::exists(TestEnv::documentsFolder()));

    // The answers for the report and the final question are queued only now, after checking that
    // nothing was shown while the job ran.
    messages().answer(QMessageBox::Ok);
    messages().answer(QMessageBox::Cancel);
    // Lets the job go on, then waits for it and for the steps that follow it.
    goOn.release();
    waitForDeleteAll(w());
    EXPECT_TRUE(control<QLabel>(w(), "Panel1")->isHidden());
    EXPECT_FALSE(QFileInfo::exists(TestEnv::documentsFolder()));
    EXPECT_FALSE(QFileInfo::exists(TestEnv::dataFolder()));
    ASSERT_EQ(messages().shown().size(), 3);
    EXPECT_EQ(messages().shown()[0].title, QStringLiteral("Smazat všechny majitele?"));
    EXPECT_TRUE(messages().shown()[1].text.startsWith(QStringLiteral("Seznam všech majitelů")));
    EXPECT_EQ(messages().shown()[2].title, QStringLiteral("Upozornění"));
    EXPECT_TRUE(w().isHidden());
    EXPECT_FALSE(start().isHidden());
}

// A deletion that fails is told with its failure; the panel goes, the
// window stays as it was and takes input again.
TEST_F(DeleteTest, DeleteAllThatFailsIsTold) {
    storeEverything();
    openOwner(QStringLiteral("Stored"));
    const QMap<QString, QByteArray> before = snapshotTree(TestEnv::home());
    // The replaced work returns this single failure without touching the disk, so the snapshot
    // must stay equal.
    const Failure failure = FileMessages::notDeleted(TestEnv::documentsFolder() + "Stored_Majitel.maj", EIO);
    DeleteAllJob::setWork([failure] { return Result<std::vector<Failure>>(failure); });
    const auto restore = qScopeGuard([] { DeleteAllJob::setWork({}); });
    messages().answer(QMessageBox::Yes);
    messages().answer(QMessageBox::Ok);
    deleteEverything(w());

    ASSERT_EQ(messages().shown().size(), 2);
    EXPECT_EQ(messages().shown()[1].icon, QMessageBox::Critical);
    // The failure's message is shown as it is, without the leading line used when only some files
    // could not be deleted.
    EXPECT_EQ(messages().shown()[1].text, failure.message());
    EXPECT_EQ(snapshotTree(TestEnv::home()), before);
    EXPECT_TRUE(control<QLabel>(w(), "Panel1")->isHidden());
    EXPECT_FALSE(w().isHidden());
    // The same click that was ignored during the deletion now works, and Label32 is shown, so
    // input is enabled again.
    QTest::mouseClick(control<QPushButton>(w(), "BtnUpravit"), Qt::LeftButton);
    EXPECT_FALSE(control<QLabel>(w(), "Label32")->isHidden());
}

// Yes gives one new-owner click, No gives one import click and Cancel gives neither.
INSTANTIATE_TEST_SUITE_P(Answers, DeleteAllTest,
                         ::testing::Values(DeleteAllCase{"yesNewOwner", QMessageBox::Yes, 1, 0},
                                           DeleteAllCase{"noImport", QMessageBox::No, 0, 1},
                                           DeleteAllCase{"cancel", QMessageBox::Cancel, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The download folder on the desktop: only the setup program the update
// window saved goes, then the folder if nothing else is in it.
struct SetupFolderCase {
    const char* name;
    QStringList files;  // below the desktop before
    QStringList remain; // below the desktop after
};

class SetupFolderTest : public DeleteTest, public ::testing::WithParamInterface<SetupFolderCase> {};

// Only the setup file directly in the download folder goes; any other file, even a setup in a
// subfolder, stays along with the folder that holds it.
TEST_P(SetupFolderTest, DeleteAllTakesOnlyTheDownloadedSetup) {
    const SetupFolderCase& c = GetParam();
    storeFullRecord(QStringLiteral("Stored"));
    for (const QString& file : c.files)
        writeFileBytes(TestEnv::desktop() + "/" + file, file.toUtf8());
    openOwner(QStringLiteral("Stored"));
    messages().answer(QMessageBox::Yes);
    messages().answer(QMessageBox::Ok);
    // Cancel answers the final question so that the test ends on the start window.
    messages().answer(QMessageBox::Cancel);
    deleteEverything(w());

    QMap<QString, QByteArray> expected;
    for (const QString& file : c.remain)
        expected.insert(file, file.toUtf8());
    EXPECT_EQ(snapshotTree(TestEnv::desktop()), expected);
    // The download folder remains exactly when some file is left in it, so an emptied folder is
    // removed.
    EXPECT_EQ(QFileInfo::exists(TestEnv::desktop() + "/TessaroSetup"), !c.remain.isEmpty());
    ASSERT_EQ(messages().shown().size(), 3);
    // Files the user kept are not a failure: the report has no icon even when the folder stays.
    EXPECT_EQ(messages().shown()[1].icon, QMessageBox::NoIcon) << "reported as done, not as a failure";
}

// The cases are: setup alone, setup beside user files, user files only, and no download folder at
// all.
INSTANTIATE_TEST_SUITE_P(
    Cases, SetupFolderTest,
    ::testing::Values(SetupFolderCase{"setupOnly", {"TessaroSetup/TessaroSetup.exe"}, {}},
                      SetupFolderCase{"usersFilesStay",
                                      {"TessaroSetup/TessaroSetup.exe", "TessaroSetup/notes.txt",
                                       "TessaroSetup/old/setup.exe"},
                                      {"TessaroSetup/notes.txt", "TessaroSetup/old/setup.exe"}},
                      SetupFolderCase{
                          "onlyUsersFiles", {"TessaroSetup/photo.jpg"}, {"TessaroSetup/photo.jpg"}},
                      SetupFolderCase{"noFolder", {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A downloaded setup that cannot be deleted is named with the cause the
// system gave (here a folder in its place), which stays untouched.
TEST_F(DeleteTest, DeleteAllTellsWhyTheSetupStays) {
    storeFullRecord(QStringLiteral("Stored"));
    const QString setup = TestEnv::desktop() + "/TessaroSetup/TessaroSetup.exe";
    // Writing a file inside the setup's path makes that path a folder, so it cannot be deleted as
    // a file.
    writeFileBytes(setup + "/inside.txt", "x");
    openOwner(QStringLiteral("Stored"));
    messages().answer(QMessageBox::Yes);
    messages().answer(QMessageBox::Ok);
    messages().answer(QMessageBox::Cancel);
    deleteEverything(w());

    ASSERT_EQ(messages().shown().size(), 3);
    EXPECT_EQ(messages().shown()[1].icon, QMessageBox::Critical);
    // The exact report text, with the setup's path put in place of %1.
    EXPECT_EQ(messages().shown()[1].text,
              QStringLiteral("Některé soubory nebo složky se nepodařilo smazat, proto nebylo smazáno vše:\r"
                             "Soubor \"%1\" nelze smazat. Důvod: na místě souboru je složka.")
                  .arg(setup));
    // The folder found in the setup's place keeps its content.
    EXPECT_EQ(readFileBytes(setup + "/inside.txt"), "x");
}

// Declining the warning must leave every byte under home as it was.
TEST_F(DeleteTest, DeleteAllAnsweredNoChangesNothing) {
    storeEverything();
    const QMap<QString, QByteArray> before = snapshotTree(TestEnv::home());
    openOwner(QStringLiteral("Stored"));
    messages().answer(QMessageBox::No);
    deleteEverything(w());
    EXPECT_EQ(snapshotTree(TestEnv::home()), before);
    EXPECT_FALSE(w().isHidden());
}

// Without a documents folder, delete-all shows nothing and leaves the data folder, including
// Settings.ini, in place.
TEST_F(DeleteTest, DeleteAllWithoutDocumentsFolderDoesNothing) {
    openOwner(QStringLiteral("Stored"));
    QDir(TestEnv::documentsFolder()).removeRecursively();
    writeFileBytes(TestEnv::dataFolder() + "Settings.ini", "x");
    deleteEverything(w());
    EXPECT_TRUE(messages().shown().isEmpty());
    EXPECT_TRUE(QFileInfo::exists(TestEnv::dataFolder() + "Settings.ini"));
}

// Links in both folders point to the same outside folder; the links go, and the outside folder and
// its file stay.
TEST_F(DeleteTest, DeleteAllNeverFollowsALink) {
    const QString outside = TestEnv::root() + "/outside";
    writeFileBytes(outside + "/keep.txt", "keep");
    QDir().mkpath(TestEnv::dataFolder());
    ASSERT_TRUE(QFile::link(outside, TestEnv::documentsFolder() + "linked"));
    ASSERT_TRUE(QFile::link(outside, TestEnv::dataFolder() + "linked"));
    openOwner(QStringLiteral("Stored"));
    messages().answer(QMessageBox::Yes);
    messages().answer(QMessageBox::Ok);
    messages().answer(QMessageBox::Cancel);
    deleteEverything(w());
    EXPECT_FALSE(QFileInfo::exists(TestEnv::documentsFolder()));
    EXPECT_EQ(readFileBytes(outside + "/keep.txt"), QByteArray("keep"));
    // Removes the outside folder, which the deletion does not touch.
    QDir(outside).removeRecursively();
}

// Names that are not UTF-8 (a Latin-1 file, a folder of another code page
// with files, a newline and a backslash in a name) and a link out of both
// folders: everything goes, the link's target stays. A file that cannot be
// deleted is named in the message, readably, and everything else goes.
struct NotUtf8Case {
    const char* name;
    bool fileStays;
};

class DeleteAllNotUtf8Test : public DeleteTest, public ::testing::WithParamInterface<NotUtf8Case> {
protected:
    // Clears the remove fault even when the test fails before clearing it itself, so later tests
    // are not affected.
    void TearDown() override {
        FileSystem::setRemoveFault({});
        DeleteTest::TearDown();
    }
};

TEST_P(DeleteAllNotUtf8Test, TakesEveryName) {
    const NotUtf8Case& c = GetParam();
    // The outside path is kept as raw bytes: the encoded root path plus a name that is not UTF-8.
    const QByteArray outside = FileNameCodec::encode(TestEnv::root()) + "/venku\xe9";
    writeRawFile(outside + "/keep\xe9.txt", "keep");
    storeFullRecord(QStringLiteral("Stored"));
    const QByteArray documents = FileNameCodec::encode(TestEnv::documentsFolder());
    const QByteArray data = FileNameCodec::encode(TestEnv::dataFolder());
    for (const QByteArray& folder : {documents, data}) {
        writeRawFile(folder + "caf\xe9.txt", "Latin-1");
        writeRawFile(folder + "slo\x9eka/caf\xe9.txt", "cp1250");
        writeRawFile(folder + "slo\x9eka/a\\b\nc/d\xe9.ext", "deeper");
        // ::symlink takes raw bytes, so the link name can keep the folder's non-UTF-8 bytes.
        ASSERT_EQ(::symlink(outside.constData(), (folder + "slo\x9eka/odkaz").constData()), 0);
    }
    const QByteArray stays = data + "slo\x9eka/caf\xe9.txt";
    if (c.fileStays)
        FileSystem::setRemoveFault(
            [&](const QString& path) { return path == FileNameCodec::decode(stays) ? EACCES : 0; });
    openOwner(QStringLiteral("Stored"));
    messages().answer(QMessageBox::Yes);
    messages().answer(QMessageBox::Ok);
    messages().answer(QMessageBox::Cancel);
    deleteEverything(w());
    // Cleared before the checks so that the cleanup at the end can remove everything.
    FileSystem::setRemoveFault({});

    EXPECT_FALSE(QFileInfo::exists(TestEnv::documentsFolder()));
    // Only the file remains in the outside folder: the links went and their target was never
    // entered.
    EXPECT_EQ(rawEntries(outside), (QMap<QByteArray, QByteArray>{{"keep\xe9.txt", "keep"}}));
    ASSERT_EQ(messages().shown().size(), 3);
    const MessageRequest& told = messages().shown()[1];
    if (c.fileStays) {
        // rawEntries marks a folder as "<folder>": only the blocked file and the folder holding it
        // remain, and the link and deeper tree beside it went.
        EXPECT_EQ(rawEntries(data), (QMap<QByteArray, QByteArray>{{"slo\x9eka", "<folder>"},
                                                                  {"slo\x9eka/caf\xe9.txt", "cp1250"}}));
        EXPECT_EQ(told.icon, QMessageBox::Critical);
        // A partial failure gets the leading line followed by the failure for the decoded path.
        EXPECT_EQ(told.text, QStringLiteral("Některé soubory nebo složky se nepodařilo smazat, proto nebylo "
                                            "smazáno vše:\r") +
                                 FileMessages::notDeleted(FileNameCodec::decode(stays), EACCES).message());
        // The name appears decoded and readable in the message, not as escaped bytes.
        EXPECT_TRUE(told.text.contains(QStringLiteral("ka/café.txt"))) << told.text.toStdString();
    } else {
        EXPECT_FALSE(QFileInfo::exists(TestEnv::dataFolder()));
        EXPECT_EQ(told.icon, QMessageBox::NoIcon);
        EXPECT_TRUE(told.text.startsWith(QStringLiteral("Seznam všech majitelů"))) << told.text.toStdString();
    }
    // The documents folder went: the first-use question follows either way.
    EXPECT_EQ(messages().shown()[2].title, QStringLiteral("Upozornění"));
    EXPECT_FALSE(start().openOwner->isEnabled());
    // Cleanup of the outside folder; its result is not checked.
    static_cast<void>(FileSystem::removeTree(FileNameCodec::decode(outside)));
}

INSTANTIATE_TEST_SUITE_P(Cases, DeleteAllNotUtf8Test,
                         ::testing::Values(NotUtf8Case{"everythingGoes", false},
                                           NotUtf8Case{"aFileStays", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A relative documents base is refused with one critical message, before any warning, and nothing
// under home changes.
TEST_F(DeleteTest, DeleteAllRefusesARelativeBaseFolder) {
    openOwner(QStringLiteral("Stored"));
    Folders::setDocumentsBaseOverride(QStringLiteral("relative/docs"));
    const QMap<QString, QByteArray> before = snapshotTree(TestEnv::home());
    messages().answer(QMessageBox::Ok);
    deleteEverything(w());
    // Puts the usual base back before the assertions, so a failed ASSERT cannot leave the override
    // in place.
    Folders::setDocumentsBaseOverride(TestEnv::documentsBase());
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_EQ(messages().shown().first().icon, QMessageBox::Critical);
    EXPECT_EQ(snapshotTree(TestEnv::home()), before);
}

} // namespace
