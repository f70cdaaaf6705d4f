#pragma once

#include "support/core/RawFiles.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <optional>

// Looking into backup archives from outside the program, and making
// archives the program did not write.

// One entry as the archive's central directory stores it.
struct CentralEntry {
    QByteArray name; // raw bytes
    quint16 flags;   // general purpose bits: 0 encrypted, 3 data descriptor, 11 UTF-8 name
    quint16 method;  // 8 deflate
    quint8 system;   // 3 Unix, 0 MS-DOS
    quint32 attributes;
    quint16 dosTime = 0;
    quint32 crc = 0;
    quint32 compressedSize = 0; // the encryption header included
    quint32 size = 0;
    quint32 localOffset = 0;
};
QList<CentralEntry> centralDirectory(const QString& archive);

// An entry's local header and the data descriptor after its data, if one
// follows, as the file holds them (sizes below 4 GiB).
struct LocalEntry {
    quint16 flags = 0;
    quint32 crc = 0;
    quint32 compressedSize = 0;
    quint32 size = 0;
    // The encryption header's last byte, decrypted with the password.
    quint8 checkByte = 0;
    bool descriptor = false;
    quint32 descriptorCrc = 0;
    quint32 descriptorCompressedSize = 0;
    quint32 descriptorSize = 0;
};
LocalEntry localEntry(const QString& archive, const CentralEntry& entry, const QByteArray& password);

// A password other than the backup's whose check byte passes for the entry
// of the given name (1 in 256 do); a test fails when none is found.
QString passwordPassingCheckOf(const QString& archive, const QByteArray& name);

// Reads one entry with libzip: its bytes, or the libzip error code.
struct EntryRead {
    int error = 0;
    QByteArray content;
};
EntryRead readEntry(const QString& archive, const QByteArray& name, const char* password);

// An entry of an archive made with libzip; the name is stored as raw bytes
// without the UTF-8 flag. system is the "version made by" system: 3 Unix
// (with unixMode), 0 MS-DOS as Windows tools write it (no mode).
struct CraftedEntry {
    QByteArray name;
    QByteArray content;
    quint32 unixMode = 0100644;
    quint8 system = 3;
    bool encrypted = true; // with the archive's password
};
void craftArchive(const QString& path, const QList<CraftedEntry>& entries, const QString& password);

// Sets an entry's declared (uncompressed) size in its central record and
// its local header, as an archive made to inflate beyond it does.
void setDeclaredSize(const QString& archive, const QByteArray& name, quint32 size);
// Gives an entry the name raw (as long as its name), in its central record
// and its local header, and sets its UTF-8 flag (general purpose bit 11),
// whatever raw holds.
void setUtf8Name(const QString& archive, const QByteArray& name, const QByteArray& raw);
// Overwrites bytes of an entry's name in the central directory only, as
// damage there does.
void changeCentralName(const QString& archive, const QByteArray& name, qsizetype at, const QByteArray& bytes);
// input as a raw deflate stream (no zlib header), at the highest level.
QByteArray rawDeflate(const QByteArray& input);
// A zip bomb whose entries share their data: entry i's deflate stream
// quotes entry i + 1's local header in a stored block and goes on into its
// data, down to one deflated run of zeros. Every entry reads whole with its
// CRC; together they hold entries times the zeros. Not encrypted.
QByteArray overlappingArchive(int entries, qint64 zeros);

// Files with varied names and contents: Czech names, a subfolder, a hidden
// file, an empty file and one large enough to be read in several parts.
void fillFolder(const QString& folder);
