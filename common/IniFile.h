#pragma once

#include "common/AnsiCodec.h"
#include "common/FileLimits.h"
#include "common/Result.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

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
//
// The text is held once, as read; the index points into it, one small
// record per section and per key, so what is held stays a small multiple
// of the file's size and reading it takes time linear in it.
class IniFile {
public:
    IniFile() = default;
    // Reads the file now; a missing or unreadable file reads as empty. A
    // file larger than limit is not read and counts as unreadable.
    explicit IniFile(const QString& path, qint64 limit = BoundedFile::kMaxOwnerFileSize);
    static IniFile fromText(const QString& text);
    // Stored bytes, decoded by the codec's rule; bytes() keeps their form.
    static IniFile fromBytes(const QByteArray& bytes);

    const QString& path() const { return m_path; }
    bool fileExists() const { return m_exists; }
    // Something stands at the path (a file, a folder) whose text could not
    // be read. Its values read as defaults, as for a missing file, but it
    // is never written over: save() refuses.
    bool unreadable() const { return m_unreadable; }
    // Fails naming the file when it is unreadable().
    Status requireReadable() const;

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

    // Writes the text to path(); fails when it cannot, or when the file
    // was unreadable() (its content would be lost).
    Status save() const;
    QString text() const;
    // text() in the form the file was read in.
    QByteArray bytes() const;

    // Read-modify-write of one key, as WritePrivateProfileString does; an
    // unreadable file is left alone and fails.
    static Status writeString(const QString& path, const QString& section, const QString& key,
                              const QString& value);

    // Sections and keys match case-insensitively: a hash of the case-folded
    // name.
    static size_t foldedHash(QStringView text, size_t seed);

private:
    struct Name {
        QStringView text;
        friend bool operator==(const Name& a, const Name& b) {
            return a.text.compare(b.text, Qt::CaseInsensitive) == 0;
        }
        friend size_t qHash(const Name& name, size_t seed) { return foldedHash(name.text, seed); }
    };
    struct KeyName {
        qint32 section;
        QStringView text;
        friend bool operator==(const KeyName& a, const KeyName& b) {
            return a.section == b.section && a.text.compare(b.text, Qt::CaseInsensitive) == 0;
        }
        friend size_t qHash(const KeyName& name, size_t seed) {
            return foldedHash(name.text, seed ^ (size_t(name.section) * 0x9E3779B97F4A7C15ULL));
        }
    };
    // The first instance of a section: its name and its keys in order.
    struct Section {
        QStringView name;
        qint32 firstKey = -1;
        qint32 lastKey = -1;
    };
    // The first entry of a key: where its line starts in the text; the
    // next key of its section.
    struct Key {
        qsizetype line = 0;
        qint32 next = -1;
    };

    void reindex() const;
    std::optional<QStringView> lookup(const QString& section, const QString& key) const;
    QStringView lineAt(qsizetype start) const;
    qsizetype insertionPointFor(const QString& section, bool* needsBreak) const;

    QString m_path;
    AnsiCodec::Encoding m_encoding = AnsiCodec::Encoding::Utf8;
    bool m_exists = false;
    bool m_unreadable = false;
    QString m_text;
    // Views into m_text; rebuilt lazily after a change.
    mutable QHash<Name, qint32> m_sectionIndex;
    mutable QList<Section> m_sections;
    mutable QHash<KeyName, qint32> m_keyIndex;
    mutable QList<Key> m_keys;
    mutable bool m_dirty = true;
};
