#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

class QTemporaryDir;

// The files of one save, put in place together. Each write lands first
// under a temporary name in a hidden folder beside its file (same file
// system, so the rename is atomic), checked to its last byte; commit() then
// renames every staged file into place and makes the deletions, in the
// order they were asked for, and nothing else. Dropped without commit(),
// the staged files go and no file of the record has changed.
//
// A crash during commit() leaves the files renamed so far new, the others
// old, and the rest of the staged files in the hidden folder.
class StagedFiles {
public:
    StagedFiles();
    ~StagedFiles();
    StagedFiles(const StagedFiles&) = delete;
    StagedFiles& operator=(const StagedFiles&) = delete;

    // Throws AppError naming path when the bytes could not all be staged
    // or a folder stands where the file must go.
    void write(const QString& path, const QByteArray& bytes);
    void writeText(const QString& path, const QString& text);
    // Deleted at commit() when it is there; a deletion that fails is passed over.
    void remove(const QString& path);

    // Throws AppError naming the file whose rename failed; the files before
    // it are then in place.
    void commit();

private:
    struct Change {
        QString path;
        QString staged; // empty: a deletion
    };
    struct Folder {
        QString path;
        std::unique_ptr<QTemporaryDir> stage;
    };
    QString stagingFolder(const QString& folder);

    std::vector<Change> m_changes;
    std::vector<Folder> m_folders;
};
