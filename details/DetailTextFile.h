#pragma once

#include <QString>
#include <optional>

// The per-owner text files that the note and serial-number windows keep:
// a memo's text exactly, CR LF between lines, none after the last. Paths
// are DataFolder + owner + suffix (OwnerDetailLink); an unsafe owner name
// throws AppError before anything is touched.
namespace DetailTextFile {

// The file's text for a memo ("\n" between lines; CR LF, a lone CR or a
// lone LF each break a line); nullopt when there is no file. A file that
// is there but cannot be read throws AppError.
std::optional<QString> load(const QString& owner, const QString& suffix);
// Writes a memo's text; throws AppError when it cannot.
void store(const QString& owner, const QString& suffix, const QString& memoText);
// Removes the file; the result is not reported.
void remove(const QString& owner, const QString& suffix);

// Creates DataFolder when it is missing; a failure shows only later, when a
// file in it cannot be written.
void ensureDataFolder();

} // namespace DetailTextFile
