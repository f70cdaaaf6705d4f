#pragma once

#include "common/Result.h"
#include "common/TextTable.h"
#include "core/backup/BackupTexts.h"
#include "core/zip/ZipEntryReader.h"
#include "core/zip/ZipLayout.h"

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// One backup archive: a ZIP file whose entries are deflated at the highest
// level and encrypted with the traditional PKWARE encryption. Entry names
// are paths relative to the folder the archive holds, "/" between folders,
// written as UTF-8 and flagged so; unflagged names from older archives are
// read in the OEM code page of the user's language.
//
// Every failure is one of texts(), the archive or the file concerned first
// among its values.
//
// Reading refuses an archive before anything is written when an entry name
// is absolute, holds a ".." step, is not a plain file or folder, or clashes
// with another entry, and when the password does not open it. A restore
// (BackupRestore) writes nothing into the live folders until every entry has
// been read to its end and its CRC checked.
class BackupArchive {
public:
    // Counts of the work done, for a window's progress. Every callback runs
    // on the calling thread, at most every few milliseconds, from the first
    // file on. Scanning counts files found (total 0); Finishing is the sync
    // to disk.
    enum class Phase { Checking, Restoring, Finishing, Writing, Scanning, Preparing };
    struct Progress {
        std::function<void(double percent)> overall;
        std::function<void(double percent)> file;
        std::function<void(Phase phase, qint64 done, qint64 total)> count;
    };

    // Writes every file below folder (hidden ones too, subfolders included,
    // symbolic links left out) into a new archive at archivePath, replacing
    // a file of that name; the archive file itself is never added. A folder
    // that does not exist gives an empty archive.
    static Status write(const QString& archivePath, const QString& folder, const QString& password,
                        const Progress& progress = {});

    // Writes both archives of a pair (base + ".tsa" from dataFolder, base +
    // ".tsd" from documentsFolder) under temporary names beside them and
    // puts both in place only when both are complete, so a failure leaves an
    // existing pair as it was.
    static Status writePair(const QString& base, const QString& dataFolder, const QString& documentsFolder,
                            const QString& password, const Progress& progress = {});

    // Opens an archive and checks every entry's name and kind, and the
    // password against the entries' check bytes; BackupTexts::WrongPassword
    // when it does not open the archive.
    static Result<BackupArchive> open(const QString& archivePath, const QString& password,
                                      const Progress& progress = {});
    ~BackupArchive();
    BackupArchive(BackupArchive&&) = default;
    BackupArchive(const BackupArchive&) = delete;
    BackupArchive& operator=(const BackupArchive&) = delete;

    // Every entry's relative path as it will be written ("/" ends a folder).
    Result<QList<QString>> entryNames() const;

    // Restores this archive alone over folder, all or nothing (see
    // BackupRestore): files that are not in the archive stay.
    Status extractTo(const QString& folder, const Progress& progress = {});

    // The relative path an entry name stands for, "/" between its steps and
    // a trailing "/" for a folder; "" when the name could leave the folder
    // or cannot name a file here (empty, absolute, a ".." step, NUL). Every
    // other character a file name may hold here is kept. In names a Windows
    // tool wrote (fromWindows) backslashes separate folders and a drive
    // letter at the start is refused.
    static QString safeRelativePath(const QString& entryName, bool fromWindows = false);

    // The texts of every failure and progress report, for the window's table.
    static TextTable texts();
    // A failure of a kind of texts() (BackupTexts).
    static Failure failure(FailureKind kind, QStringList args, int systemError = 0);

    struct Entry {
        QString path; // relative; "/" at the end of a folder
        qint64 size;
        qint64 modified; // seconds since the epoch; 0 and 0 ns: unknown
        qint32 modifiedNs;
        bool readOnly;
        bool encrypted;
        bool isFolder() const { return path.endsWith(QLatin1Char('/')); }
    };
    // The entries to restore (the archive's own top folder, "./", left
    // out). Only where each one's central record starts is held, so an
    // archive of many files costs a few bytes a file beside the archive
    // itself; an entry is read again from the archive when asked for.
    qsizetype count() const { return qsizetype(m_slots.size()); }
    qsizetype fileCount() const { return qsizetype(m_filesByHash.size()); }
    bool isFolder(qsizetype position) const { return m_slots[size_t(position)].folder; }
    // BackupTexts::Damaged when the archive no longer holds the entry.
    Result<Entry> entry(qsizetype position) const;
    // The entry and where its data lies; BackupTexts::Damaged naming it when
    // the archive no longer holds it as it did when opened (CannotRead where
    // a read of the archive failed). record holds what was read.
    Status readEntry(qsizetype position, Entry& entry, ZipLayout::Record& record) const;
    // Whether the archive holds a file of that relative path.
    Result<bool> holdsFile(const QString& path) const;
    // The folders the entries need (relative, parents included, no "/" at
    // the end), in the order they are first needed.
    const QSet<QString>& folders() const { return m_folders; }
    const QStringList& foldersInOrder() const { return m_foldersInOrder; }
    // What the files and folders take on disk, in whole 4 KiB blocks.
    qint64 diskBytes() const { return m_diskBytes; }
    // The files' sizes, summed.
    qint64 bytes() const { return m_bytes; }
    const QString& path() const { return m_path; }
    const QByteArray& password() const { return m_password; }
    // The archive's layout, to read the entries' data from; any thread.
    const ZipLayout& layout() const { return *m_layout; }
    // What a reader of the entry of that path tells when it cannot read it.
    ZipEntryReader::Failures readerFailures(const QString& entryPath) const;

    // Whether a failure is of a read of the archive that failed (a system
    // error, the file cut short since it was opened), which tells nothing
    // of the password or of damage.
    bool readFailed(const Failure& failure) const;

    // After the entry at position failed to read under a password that
    // passed its check bytes: decides between a wrong password and a damaged
    // entry by the other entries, and gives the fitting failure (or that of
    // a read of the archive that fails meanwhile).
    Failure failedEntry(qsizetype position, bool anyVerified) const;

private:
    BackupArchive(const QString& archivePath, const QString& password);
    Status readEntries(const Progress& progress);
    // The entry a central record describes; nothing for the top folder.
    // A failure when it is unsafe or cannot be restored.
    Result<std::optional<Entry>> describe(const ZipLayout::Record& record) const;
    // Names the entry that clashes with an earlier one; ok when none does
    // (two paths of one hash).
    Status nameClash() const;
    Status checkPassword() const;
    // Whether the password passes the check bytes of the entry; size is
    // the entry's declared size once it could be read. An unencrypted entry
    // says nothing about the password.
    enum class Check { Passes, Refused, Damaged, Unencrypted };
    // A read of the archive that failed is kept in unreadable.
    Check checkEntry(qsizetype position, qint64& size, std::optional<Failure>& unreadable) const;
    // Whether the entry reads whole with its CRC; the failure of a read of
    // the archive that failed.
    Result<bool> readsWhole(qsizetype position) const;
    // The fitting failure when an entry of positions fails its check bytes
    // or failed (a position, or -1) failed to read: wrong password, damage,
    // or either.
    Status judge(const QList<qsizetype>& positions, qsizetype failed) const;
    // The entry's path for a message, "" when it can no longer be read.
    QString pathOf(qsizetype position) const;

    QString m_path;
    QByteArray m_password;
    std::unique_ptr<ZipLayout> m_layout;
    struct Slot {
        quint64 central : 63; // where its central record starts
        quint64 folder : 1;
        size_t hash; // of its path
    };
    std::vector<Slot> m_slots;
    // Positions of the file entries, sorted by their path's hash: a few
    // bytes per file where a set of the names would hold a copy of each.
    std::vector<qint32> m_filesByHash;
    QSet<QString> m_folders;
    QStringList m_foldersInOrder;
    qint64 m_diskBytes = 0;
    qint64 m_bytes = 0;
};
