#pragma once

#include "common/Result.h"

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

// Puts each written archive in place of its target and deletes the files
// no longer needed: the former archives when put, the written ones when
// turned back ("ErrorCannotCreate" naming the target; every target holds
// its former archive again, or none). When neither way can be finished,
// nothing is deleted and the journal stays ("ErrorExportInterrupted"
// naming the target and the journal). The caller holds the writer lock.
Status putAll(const QString& dataFolder, const QList<Half>& halves);

// Finishes an export interrupted between its puts and deletes what is no
// longer needed, then the temporary archives of exports that ended before
// their puts (see Partials); nothing to do without a journal or a record.
// When it cannot be finished ("ErrorExportInterrupted" naming the target
// and the journal; "ErrorExportRecordUnusable" naming the journal when that
// cannot be read or is not a file, a link there never followed) nothing is
// deleted, and the journal stays for the next try. Nothing is done while
// another copy holds the writer lock.
Status recover(const QString& dataFolder);

// Whether a journal or a record of temporary archives beside the data
// folder waits to be finished or removed by recover().
bool pending(const QString& dataFolder);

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
    // "ErrorCannotCreate" naming shownAs (the archive the user chose) and
    // the system error met when the record cannot be written.
    static Result<Partials> record(const QString& dataFolder, const QStringList& temporaries,
                                   const QString& shownAs);
    Partials(Partials&& other) noexcept;
    ~Partials();
    Partials(const Partials&) = delete;
    Partials& operator=(const Partials&) = delete;
    Partials& operator=(Partials&&) = delete;

private:
    Partials() = default;

    QString m_path;
    int m_fd = -1;
};

// Test seam: runs before each step that changes the disk; a non-zero result
// fails that step with that errno. The engine's steps come first, in its order.
enum class Step { PutJournal, Exchange, Rename, RemoveJournal, RemoveLeftover, PutRecord };
void setStepHook(std::function<int(Step)> hook);

} // namespace ExportJournal
