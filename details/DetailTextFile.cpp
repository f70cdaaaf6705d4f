/*
 * Reads, writes and removes an owner's memo text file at the path OwnerDetailLink builds, turning
 * the memo's line breaks into CR LF on disk and back on reading.
 */
#include "details/DetailTextFile.h"

#include "common/AppError.h"
#include "common/FileMessages.h"
#include "common/Folders.h"
#include "common/TextFile.h"
#include "details/OwnerDetailLink.h"

namespace DetailTextFile {

std::optional<QString> load(const QString& owner, const QString& suffix) {
    const QString path = OwnerDetailLink::ownerFilePath(owner, suffix);
    // A missing file counts as no note rather than an error; only a file that exists but yields no
    // text throws, naming its path.
    if (!TextFile::exists(path))
        return std::nullopt;
    const std::optional<QString> text = TextFile::readText(path);
    if (!text)
        throw AppError(FileMessages::notReadViewOnly(path));
    return TextFile::fromCrLf(*text);
}

void store(const QString& owner, const QString& suffix, const QString& memoText) {
    TextFile::writeText(OwnerDetailLink::ownerFilePath(owner, suffix), TextFile::toCrLf(memoText));
}

void remove(const QString& owner, const QString& suffix) {
    TextFile::remove(OwnerDetailLink::ownerFilePath(owner, suffix));
}

void ensureDataFolder() {
    try {
        Folders::ensureFolder(Folders::dataFolder());
    } catch (const AppError&) {
        // The write that follows reports it.
    }
}

} // namespace DetailTextFile
