#pragma once

#include "common/Result.h"
#include "common/TextTable.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <sys/types.h>
#include <vector>

// The files of one save, put in place together. Each write lands first
// under a temporary name in a hidden folder inside ".tessaro-save-stage"
// beside its file (same file system, so the rename is atomic), checked to
// its last byte; commit() then renames every staged file into place and
// makes the deletions, in the order they were asked for, and nothing else.
// Dropped without commit(), the staged files go and no file of the record
// has changed.
//
// Before the first rename, commit() syncs every staged byte (one syncfs per
// file system, not one sync per file) and then puts them in place as one
// Placement, its journal in the first hidden folder, so that a process ended
// during the renames is finished by recoverAll(): the staged files were
// whole and synced, and the user asked for them. A deletion is an item
// replaced by nothing; the deleted file waits in the hidden folder until
// the journal is gone. A hidden folder without a journal (or the earlier
// versions' manifest, still finished) was ended before its commit, or after
// it, and is deleted. Each hidden folder is locked (flock on its "lock"
// file) while in use, so that the recovery of another running copy leaves
// it alone. Keeping them in one folder of a fixed name lets a recovery list
// that folder alone instead of every owner's files.
//
// A change is all or nothing across folders: every folder it touches,
// deletions included, gets its hidden folder before anything moves, and a
// folder that cannot take one fails the whole change with the cause.
//
// Nothing the stage keeps for itself (the stage folder, its hidden folders,
// their lock, journal, manifest and staged files, and the earlier version's
// hidden folders) is reached through a symbolic link: each is opened
// relative to its open folder without following one. A link at such a name
// is named to the user (LinkInStage), and neither it nor its target is
// touched: saves are refused and nothing is recovered until it is gone.
class StagedFiles {
public:
    StagedFiles();
    ~StagedFiles();
    StagedFiles(const StagedFiles&) = delete;
    StagedFiles& operator=(const StagedFiles&) = delete;

    // Fails naming path when the bytes could not all be staged or a folder
    // stands where the file must go, or when an interrupted save could not
    // be finished (naming the file left behind).
    Status write(const QString& path, const QByteArray& bytes);
    Status writeText(const QString& path, const QString& text);
    // Deleted at commit() when it is there.
    void remove(const QString& path);

    // Fails naming the file that could not be put in place (or deleted),
    // or one in a folder that cannot take the change, with the cause; the
    // others are then as they were.
    Status commit();

    // Finishes or drops the hidden folders that ended processes left in
    // these folders, skipping those locked by a running process. Safe to be
    // ended and run again. Fails naming the first file that could not be
    // put in place, after trying every folder; that hidden folder stays.
    static Status recoverAll(const QStringList& folders);
    // Whether a save or deletion that an ended process cut short in these
    // folders waits for recoverAll() to finish it (a journal or manifest).
    static bool pending(const QStringList& folders);

    // A save or recovery refused because a symbolic link stands at a name
    // the stage keeps for itself; the failure names the link.
    static constexpr FailureKind LinkInStage{"SaveStageIsLink"};
    // The texts of the failures above, for the language files.
    static TextTable texts();

    // Test seam: runs before each step of commit() and of a recovery that
    // changes a file of the record or the save's journal.
    enum class Step {
        // The journal naming every change is written: a save ended after
        // it is finished by the next start, one ended before it dropped.
        WriteJournal,
        // A staged file goes in place of its file.
        Rename,
        // A file the save deletes, or one no longer needed after it, goes.
        Remove,
        // The journal (or an earlier version's manifest) has done its work,
        // every change made or all turned back, and goes.
        RemoveJournal,
    };
    static void setStepHook(std::function<void(Step)> hook);
    // Test seam: a non-zero result fails making the hidden folder in that
    // folder with that errno, as a read-only folder would (root is not
    // stopped by one).
    static void setFolderFault(std::function<int(const QString& folder)> fault);

private:
    struct Change {
        QString path;
        QString staged; // empty: a deletion
    };
    // A hidden folder and the folders holding it, each opened relative to
    // the one before without following a link, and held open.
    struct Folder {
        QString path;   // the folder of the files
        QString hidden; // the hidden folder's path
        QString name;   // its name in the stage folder
        int parent = -1;
        int stage = -1;
        // Open from the start, so that its syncfs reports a write-back
        // error of anything staged since.
        int handle = -1;
        int lock = -1;
        dev_t device = 0;
    };
    // The hidden folder beside file, made when there is none yet; the
    // failure names file (written, or deleted) and the cause.
    Status makeFolder(const QString& file, bool deletion);
    const Folder* folderOf(const QString& file) const;
    Status recoverOnce();
    Status syncStaged();
    // Whether the hidden folders are still where they were opened.
    Status stillInPlace() const;
    Failure failure(int error) const;

    std::vector<Change> m_changes;
    std::vector<Folder> m_folders;
    bool m_recovered = false;
};
