#pragma once

#include <QList>
#include <QString>
#include <functional>

// One backup archive: a ZIP file whose entries are deflated at the highest
// level and encrypted with the traditional PKWARE encryption. Entry names
// are paths relative to the folder the archive holds, "/" between folders,
// written as UTF-8 and flagged so; unflagged names from older archives are
// read in the OEM code page of the user's language.
//
// Reading refuses an archive before anything is written when an entry name
// is absolute, holds a ".." step or is not a plain file or folder, and when
// the password does not open every entry. Each file is written through a
// save file, so a failed entry never leaves half a file; no symbolic link in
// the target folder is followed. Every failure throws AppError.
class BackupArchive {
public:
    // Progress in percent (0 to 100) of the whole archive and of the file
    // being processed; called on the calling thread during the work.
    struct Progress {
        std::function<void(double percent)> overall;
        std::function<void(double percent)> file;
    };

    // Writes every file below folder (hidden ones too, subfolders included,
    // symbolic links left out) into a new archive at archivePath, replacing
    // a file of that name; the archive file itself is never added. A folder
    // that does not exist gives an empty archive.
    static void write(const QString& archivePath, const QString& folder, const QString& password,
                      const Progress& progress = {});

    // Opens an archive for extraction and checks every entry as above.
    BackupArchive(const QString& archivePath, const QString& password);
    ~BackupArchive();
    BackupArchive(const BackupArchive&) = delete;
    BackupArchive& operator=(const BackupArchive&) = delete;

    // Every entry's relative path as it will be written ("/" ends a folder).
    QList<QString> entryNames() const;

    // Writes every entry below folder, creating subfolders and replacing
    // files of the same name, read-only ones included; files that are not in
    // the archive stay.
    void extractTo(const QString& folder, const Progress& progress = {});

    // The relative path an entry name stands for, "/" between its steps and
    // a trailing "/" for a folder; "" when the name is unsafe (empty,
    // absolute, a drive, a ".." step, a control character). Backslashes of
    // archives written on Windows separate folders.
    static QString safeRelativePath(const QString& entryName);

private:
    struct Entry {
        qint64 index;
        QString path;
        qint64 size;
        qint64 modified; // seconds since the epoch, 0 when unknown
        bool readOnly;
    };

    void checkEntries();
    void extractEntry(const Entry& entry, const QString& folder, const Progress& progress, qint64 doneBefore,
                      qint64 total);
    [[noreturn]] void fail(const QString& message) const;

    QString m_path;
    struct zip* m_zip = nullptr;
    QList<Entry> m_entries;
};
