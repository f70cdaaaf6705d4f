/*
 * Holds the read and write steps the detail files share: read() tells a missing file from one that
 * is there but unreadable, and requireReplaceable() turns the latter into a failure. commit()
 * wraps a staging callback in the writer lock and one StagedFiles commit. loadMemo builds on
 * read(), stageMemo on requireReplaceable() inside a caller's commit, and storeMemo runs stageMemo
 * as its own commit.
 */
#include "core/details/DetailFile.h"

#include "common/FileMessages.h"
#include "common/Folders.h"
#include "common/TextFile.h"
#include "common/WriterLock.h"
#include "core/store/StagedFiles.h"

#include <QFileInfo>

namespace DetailFile {

Stored read(const QString& path) {
    Stored stored;
    if (const Result<QString> text = TextFile::readText(path)) {
        stored.text = *text;
        stored.present = true;
    } else {
        // A dangling link holds nothing to lose; anything else that is
        // there does.
        stored.unreadable = QFileInfo::exists(path);
    }
    return stored;
}

Status requireReplaceable(const QString& path) {
    // A missing path passes; only a path that exists and whose bytes cannot be read fails.
    if (QFileInfo::exists(path) && !TextFile::readBytes(path))
        return FileMessages::notReadNotWritten(path);
    return {};
}

void ensureDataFolder() {
    // Not told by itself: the write that follows fails, naming its file.
    static_cast<void>(Folders::ensureFolder(Folders::dataFolder()));
}

Status commit(const std::function<Status(StagedFiles&)>& stage) {
    // The lock is required before the folder is created or anything staged, so a refused lock
    // changes nothing on disk.
    const WriterLock lock;
    if (const Status held = lock.require(); !held)
        return held.failure();
    ensureDataFolder();
    StagedFiles staged;
    if (const Status staging = stage(staged); !staging)
        return staging.failure();
    if (const Status committed = staged.commit(); !committed)
        return committed.failure();
    return {};
}

Result<std::optional<QString>> loadMemo(const QString& path) {
    const Stored stored = read(path);
    if (stored.unreadable)
        return FileMessages::notReadViewOnly(path);
    if (!stored.present)
        return std::optional<QString>();
    // A present but empty file gives an engaged empty string, not nullopt.
    return std::optional<QString>(TextFile::fromCrLf(stored.text));
}

Status stageMemo(StagedFiles& staged, const QString& path, const QString& memoText) {
    if (const Status replaceable = requireReplaceable(path); !replaceable)
        return replaceable.failure();
    if (!memoText.isEmpty()) {
        if (const Status written = staged.writeText(path, TextFile::toCrLf(memoText)); !written)
            return written.failure();
    } else if (TextFile::exists(path)) {
        staged.remove(path);
    }
    return {};
}

Status storeMemo(const QString& path, const QString& memoText) {
    return commit([&](StagedFiles& staged) { return stageMemo(staged, path, memoText); });
}

} // namespace DetailFile
