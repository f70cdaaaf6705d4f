#pragma once

#include "common/Result.h"
#include "core/backup/BackupArchive.h"

#include <QString>

// Writing backup archives (see BackupArchive): a folder's files are
// scanned by the bytes of their names, read and deflated ahead on several
// threads, and written front to back into an archive under a temporary
// name, which is put in place only when it is whole.
namespace BackupWriter {

// What a file costs on the overall bar beside its bytes, in bytes of data:
// opening it and writing its entry. Many small or empty files move the bar
// too.
inline constexpr double kFileCost = 512;

// BackupArchive::write.
Status write(const QString& archivePath, const QString& folder, const QString& password,
             const BackupArchive::Progress& progress);
// BackupArchive::writePair.
Status writePair(const QString& base, const QString& dataFolder, const QString& documentsFolder,
                 const QString& password, const BackupArchive::Progress& progress);

} // namespace BackupWriter
