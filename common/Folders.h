#pragma once

#include "common/Result.h"

#include <QString>

// The per-user folders. Every path ends in "/". A base that is empty or
// relative is refused before anything is created or deleted: the program
// checks its folders once, at its start, before it touches them.
namespace Folders {

// The data, documents and program folders' bases are full paths.
Status check();

QString dataFolder();      // application data + "Tessaro/"
QString documentsFolder(); // personal documents + "Tessaro/"
QString programFolder();   // folder of the running program
// The user's desktop, only asked for by the update's download.
Result<QString> desktopFolder();

// Tests point the bases elsewhere; an empty string restores the default.
void setDataBaseOverride(const QString& base);
void setDocumentsBaseOverride(const QString& base);
void setProgramFolderOverride(const QString& folder);
void setDesktopOverride(const QString& folder);

// "base/" + "Tessaro/" checked; exposed for tests of the refusal.
Result<QString> checkedFolder(const QString& base, const QString& leaf);

// Creates a folder path when it is missing, its last level private (0700).
// Fails when the folder cannot be had (a file stands there, a parent
// cannot be made): FileMessages::FolderNotMade naming the folder, with the
// system error met (ENOTDIR where something that is no folder stands).
Status ensureFolder(const QString& folder);

// Creates each missing level of a folder path one at a time, private
// (0700) whatever the umask; existing levels keep their modes. False when
// a level cannot be made or is not a folder, errno telling why as above.
bool makePrivatePath(const QString& folder);

} // namespace Folders
