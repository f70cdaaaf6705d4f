#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// The puts of an export's two archives, as one Placement so that a process
// ended between them leaves no pair of one new and one old half.
//
// The journal lies beside the data folder (".<name>.export-journal"); it
// names each half's target and temporary archive, and is removed once the
// puts are synced, before the unneeded archives are deleted. Nothing is
// deleted while it exists.
namespace ExportJournal {

struct Half {
    QString temporary; // the written archive
    QString target;
};

QString journalPath(const QString& dataFolder);

enum class Outcome {
    Put,        // every target holds its written archive
    RolledBack, // every target holds its former archive again (or none)
    Stuck,      // neither could be reached: the journal stays
};

// Puts each written archive in place of its target and deletes the files
// no longer needed: the former archives when put, the written ones when
// rolled back (nothing when stuck). failed names the target that could not
// be put. The caller holds the writer lock.
Outcome putAll(const QString& dataFolder, const QList<Half>& halves, QString* failed);

// Finishes an export interrupted between its puts and deletes what is no
// longer needed, then the temporary archives of exports that ended before
// their puts (see Partials); nothing to do without a journal or a record.
// Throws BackupError ("ErrorExportInterrupted") when it cannot be
// finished: nothing is deleted then, and the journal stays for the next try.
// Nothing is done while another copy holds the writer lock.
void recover(const QString& dataFolder);

// Where an export writes its temporary archives, recorded beside the data
// folder (".<name>.export-partials-<n>", synced) before the first is
// created and removed when the export ends: an export ended before its
// puts leaves temporary archives beside the user's backups, maybe under a
// name the user has not chosen since, and the record names them as the
// program's own. The exporting process holds a lock on its record while it
// runs, so a recovery leaves a running export's files alone. Made under the
// writer lock.
class Partials {
public:
    // Throws BackupError ("ErrorCannotCreate" naming the record) when the
    // record cannot be written.
    Partials(const QString& dataFolder, const QStringList& temporaries);
    ~Partials();
    Partials(const Partials&) = delete;
    Partials& operator=(const Partials&) = delete;

private:
    QString m_path;
    int m_fd = -1;
};

// Test seam: runs before each step that changes the disk; a non-zero result
// fails that step with that errno. The engine's steps come first, in its order.
enum class Step { PutJournal, Exchange, Rename, RemoveJournal, RemoveLeftover, PutRecord };
void setStepHook(std::function<int(Step)> hook);

} // namespace ExportJournal
