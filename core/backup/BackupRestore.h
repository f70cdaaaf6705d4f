#pragma once

#include "core/backup/BackupArchive.h"
#include "core/backup/RestoreJournal.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>

// Restoring archives over live folders, all or nothing.
//
// Each archive is extracted into a staging folder beside its live folder
// (same file system): the live folder's files that the archive does not hold
// are hard-linked into it first (copied where links are not possible), then
// every entry is written anew, read to its end with its CRC checked. Only
// when every staging folder is complete and synced to disk is each swapped
// with its live folder; a failed swap is rolled back. Any failure before that
// leaves every live folder exactly as it was. A live folder that is a
// symbolic link is resolved and staged beside its target.
//
// Staging folders are named "." + the live folder's name + ".restore-new"
// (and ".restore-old" where the file system cannot swap two folders in one
// step). The staging folders, the swaps and the deletion of the former
// folders are journalled (RestoreJournal): a restore interrupted at any of
// them is finished at the next start, or by the next restore before it
// clears any leftovers, and leaves no hidden copy beside the live folders.
namespace BackupRestore {

// What a file costs on the restore's overall bar beside its bytes, in
// bytes of data: creating it and setting its time (while staging, looking
// at a live file and linking it). Many small or empty files move the bar
// too.
inline constexpr double kFileCost = 4096;

struct Target {
    const BackupArchive* archive;
    QString folder;
};

// A failure of the backup texts (BackupTexts::WrongPassword when the
// entries show the password is wrong) leaves the live folders unchanged.
Status restore(const QList<Target>& targets, const BackupArchive::Progress& progress = {});

// Reading an entry converts its DOS time with mktime() (BackupArchive), on
// every extraction thread; without TZ glibc checks /etc/localtime at each
// call under a global lock, which the threads then queue on. Naming the
// file it would use anyway makes glibc read it once. Call at the start of
// main(), before any thread runs: changing the environment is not safe
// beside other threads.
void nameTimeZoneFile();

// The staging folder names of a live folder (no trailing "/").
QString stagingFolder(const QString& liveFolder);
QString oldFolder(const QString& liveFolder);

// Deletes a restore's leftovers (its former folders) on a thread of their
// own, holding the writer lock until they and their journal are gone; the
// caller holds it already. finishRemovals() waits for every such deletion;
// it runs before a restore clears leftovers and, at the latest, when the
// process exits.
void removeAfterwards(const RestoreJournal::Leftovers& leftovers);
void finishRemovals();

// The needed and the free bytes as the no-space message shows them, in MB:
// whole where that tells them apart, else with as many decimals as it takes
// (the number format of the default locale).
std::pair<QString, QString> spaceFigures(qint64 need, qint64 free);

// Test seam: the free bytes on the file system of a folder (-1: unknown);
// an empty function restores the real query.
void setFreeSpaceQuery(std::function<qint64(const QString& folder)> query);

} // namespace BackupRestore
