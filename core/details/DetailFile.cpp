#include "core/details/DetailFile.h"

#include "common/AppError.h"
#include "common/FileMessages.h"
#include "common/Folders.h"
#include "common/TextFile.h"
#include "common/WriterLock.h"
#include "core/store/StagedFiles.h"

#include <QFileInfo>

namespace DetailFile {

Stored read(const QString& path) {
    Stored stored;
    if (const std::optional<QString> text = TextFile::readText(path)) {
        stored.text = *text;
        stored.present = true;
    } else {
        // A dangling link holds nothing to lose; anything else that is
        // there does.
        stored.unreadable = QFileInfo::exists(path);
    }
    return stored;
}

void requireReplaceable(const QString& path) {
    if (QFileInfo::exists(path) && !TextFile::readBytes(path))
        throw AppError(FileMessages::notReadNotWritten(path));
}

void ensureDataFolder() {
    try {
        Folders::ensureFolder(Folders::dataFolder());
    } catch (const AppError&) {
        // The write that follows reports it.
    }
}

void commit(const std::function<void(StagedFiles&)>& stage) {
    const WriterLock lock;
    lock.require();
    ensureDataFolder();
    StagedFiles staged;
    stage(staged);
    orThrow(staged.commit());
}

std::optional<QString> loadMemo(const QString& path) {
    const Stored stored = read(path);
    if (stored.unreadable)
        throw AppError(FileMessages::notReadViewOnly(path));
    if (!stored.present)
        return std::nullopt;
    return TextFile::fromCrLf(stored.text);
}

void stageMemo(StagedFiles& staged, const QString& path, const QString& memoText) {
    requireReplaceable(path);
    if (!memoText.isEmpty())
        orThrow(staged.writeText(path, TextFile::toCrLf(memoText)));
    else if (TextFile::exists(path))
        staged.remove(path);
}

void storeMemo(const QString& path, const QString& memoText) {
    commit([&](StagedFiles& staged) { stageMemo(staged, path, memoText); });
}

} // namespace DetailFile
