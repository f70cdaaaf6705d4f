#pragma once

#include <QtGlobal>

// The most bytes read of each kind of file (see BoundedFile): a larger one
// is refused unread and never written over.
namespace BoundedFile {

// Settings.ini and the language files hold a few kilobytes; anything beyond
// this is no file of ours.
constexpr qint64 kMaxIniSize = 1024 * 1024;
// A field file of an owner's record (and the owner-list file) holds a line
// or a few: a name, an address, a list of disks. A whole hardware list
// (HardwareList::maxFileSize) fits in it even at three UTF-8 bytes for each
// of its code-page bytes.
constexpr qint64 kMaxFieldFileSize = 256 * 1024;
// Every other file of an owner: its INI files (warranty, settings,
// motherboard details, alignment), the notes, slot notes, serial numbers and
// user accounts typed in a window, and the contact and start-password files.
// Free text of a few pages is a few kilobytes.
constexpr qint64 kMaxOwnerFileSize = 1024 * 1024;
// The journal of an interrupted change is the program's own and is read
// whole: an earlier version's deletion of every owner wrote some 240 bytes
// per file, 134 MB for 10,000 owners. Far beyond that, no journal of ours.
constexpr qint64 kMaxJournalSize = 1024LL * 1024 * 1024;

} // namespace BoundedFile
