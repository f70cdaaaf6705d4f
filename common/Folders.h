#pragma once

#include <QString>

// The per-user folders. Every path ends in "/"; a base that is empty or
// relative is refused with AppError before anything is created or deleted.
namespace Folders {

QString dataFolder();      // application data + "Tessaro/"
QString documentsFolder(); // personal documents + "Tessaro/"
QString programFolder();   // folder of the running program
QString desktopFolder();   // the user's desktop

// Tests point the bases elsewhere; an empty string restores the default.
void setDataBaseOverride(const QString& base);
void setDocumentsBaseOverride(const QString& base);
void setProgramFolderOverride(const QString& folder);
void setDesktopOverride(const QString& folder);

// "base/" + "Tessaro/" checked; exposed for tests of the refusal.
QString checkedFolder(const QString& base, const QString& leaf);

// Creates a folder path when it is missing, its last level private (0700).
// Returns false
// when the folder cannot be had (a file stands there, the parent is missing).
bool ensureFolder(const QString& folder);

} // namespace Folders
