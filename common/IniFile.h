#pragma once

#include "common/AnsiCodec.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// INI text with the semantics of the Windows profile functions: sections
// and keys match case-insensitively, white space around keys and values is
// trimmed, the first of duplicate keys wins (over every instance of a
// section), a missing file, section or key yields the caller's default and
// a present empty value yields "", and a value in matching double or single
// quotes reads without that one pair. The file may be UTF-8, code-page text
// or UTF-16 with a byte-order mark (as Windows editors save it). Writing a
// key rewrites only that line or appends it; every other line stays as it
// was, and the file keeps its UTF-16 form when it had one (code-page text
// is rewritten as UTF-8), so it never holds two encodings.
class IniFile {
public:
    IniFile() = default;
    // Reads the file now; a missing or unreadable file reads as empty.
    explicit IniFile(const QString& path);
    static IniFile fromText(const QString& text);
    // Stored bytes, decoded by the codec's rule; bytes() keeps their form.
    static IniFile fromBytes(const QByteArray& bytes);

    const QString& path() const { return m_path; }
    bool fileExists() const { return m_exists; }
    // Something stands at the path (a file, a folder) whose text could not
    // be read. Its values read as defaults, as for a missing file, but it
    // is never written over: save() refuses.
    bool unreadable() const { return m_unreadable; }
    // Throws AppError naming the file when it is unreadable().
    void requireReadable() const;

    QString readString(const QString& section, const QString& key, const QString& defaultValue) const;
    // A value that is not a decimal integer reads as the default.
    int readInteger(const QString& section, const QString& key, int defaultValue) const;
    // Any integer other than 0 is true.
    bool readBool(const QString& section, const QString& key, bool defaultValue) const;

    bool hasSection(const QString& section) const;
    bool hasKey(const QString& section, const QString& key) const;
    QStringList sectionNames() const;
    QStringList sectionKeys(const QString& section) const;

    void setString(const QString& section, const QString& key, const QString& value);
    void setInteger(const QString& section, const QString& key, int value);
    void setBool(const QString& section, const QString& key, bool value);
    void eraseSection(const QString& section);

    // Writes the text to path(); throws AppError when it cannot, or when
    // the file was unreadable() (its content would be lost).
    void save() const;
    QString text() const;
    // text() in the form the file was read in.
    QByteArray bytes() const;

    // Read-modify-write of one key, as WritePrivateProfileString does; an
    // unreadable file is left alone and throws AppError.
    static void writeString(const QString& path, const QString& section, const QString& key,
                            const QString& value);

private:
    struct Line {
        QString content;
        QString terminator; // "\r\n", "\n", "\r" or "" for the last line
    };
    struct Entry {
        QString value;
        int line;
    };

    void parse(const QString& text);
    void reindex() const;
    static QString sectionOf(const QString& content, bool* isHeader);
    static bool splitKey(const QString& content, QString* key, QString* value);
    int insertionLineFor(const QString& section) const;

    QString m_path;
    AnsiCodec::Encoding m_encoding = AnsiCodec::Encoding::Utf8;
    bool m_exists = false;
    bool m_unreadable = false;
    QList<Line> m_lines;
    // Lower-case section -> lower-case key -> first entry; rebuilt lazily.
    mutable QHash<QString, QHash<QString, Entry>> m_index;
    mutable QHash<QString, QStringList> m_keyOrder;
    mutable QStringList m_sectionOrder;
    mutable bool m_dirty = true;
};
