#include "core/StagedFiles.h"

#include "common/AnsiCodec.h"
#include "common/AppError.h"
#include "common/FileMessages.h"
#include "common/TextFile.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>

StagedFiles::StagedFiles() = default;
StagedFiles::~StagedFiles() = default;

QString StagedFiles::stagingFolder(const QString& folder) {
    for (const Folder& known : m_folders)
        if (known.path == folder)
            return known.stage->path();
    auto stage = std::make_unique<QTemporaryDir>(folder + QStringLiteral("/.tessaro-save-XXXXXX"));
    if (!stage->isValid())
        return QString();
    const QString path = stage->path();
    m_folders.push_back({folder, std::move(stage)});
    return path;
}

void StagedFiles::write(const QString& path, const QByteArray& bytes) {
    const QFileInfo target(path);
    // A folder in the way would only fail at the rename: refuse it now.
    const QString folder = target.isDir() ? QString() : stagingFolder(target.absolutePath());
    if (folder.isEmpty())
        throw AppError(FileMessages::notWritten(path));
    // Numbered names: as short as can be, whatever the owner's name.
    const QString staged = folder + QLatin1Char('/') + QString::number(m_changes.size());
    try {
        TextFile::writeBytes(staged, bytes);
    } catch (const AppError&) {
        throw AppError(FileMessages::notWritten(path));
    }
    // A file written over keeps its permissions, as an in-place save would.
    if (target.isFile())
        QFile::setPermissions(staged, target.permissions());
    m_changes.push_back({path, staged});
}

void StagedFiles::writeText(const QString& path, const QString& text) {
    write(path, AnsiCodec::encode(text));
}

void StagedFiles::remove(const QString& path) {
    m_changes.push_back({path, QString()});
}

void StagedFiles::commit() {
    // Renames and deletions only, so the record is mixed for as short a
    // time as can be.
    for (const Change& change : m_changes) {
        if (change.staged.isEmpty()) {
            if (TextFile::exists(change.path))
                TextFile::remove(change.path);
        } else if (std::rename(QFile::encodeName(change.staged).constData(),
                               QFile::encodeName(change.path).constData()) != 0) {
            throw AppError(FileMessages::notWritten(change.path));
        }
    }
    m_changes.clear();
}
