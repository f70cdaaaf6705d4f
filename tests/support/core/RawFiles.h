#pragma once

#include <QByteArray>
#include <QMap>
#include <optional>

// Files below a folder by the bytes of their relative paths, names that are
// not UTF-8 included (QDir would make those U+FFFD and lose the file).
struct RawFile {
    QByteArray content;
    qint64 modified = 0; // seconds since the epoch
    long modifiedNs = 0;
    bool operator==(const RawFile&) const = default;
};
QMap<QByteArray, RawFile> rawTree(const QByteArray& folder);
// Everything below a folder by the bytes of its relative path: a regular
// file's bytes, anything else by its kind ("<folder>", "<link> target",
// "<other>"), never followed or read (a named pipe would block).
QMap<QByteArray, QByteArray> rawEntries(const QByteArray& folder);
// Writes a file at a path of any bytes, its folders too; modified (seconds
// since the epoch) when given.
void writeRawFile(const QByteArray& path, const QByteArray& content, std::optional<qint64> modified = {});
