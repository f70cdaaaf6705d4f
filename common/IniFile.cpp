/*
 * Reads and edits INI text held as a single string: each edit is a splice into m_text, so lines an
 * edit does not touch stay as they were when saved. Lookups go through an index of sections and
 * keys, which reindex rebuilds from the text only when m_dirty is set; every edit sets it because
 * edits shift the stored line offsets. Editing compares section names ignoring case, and the index
 * hashes names with their case folded. The bytes are decoded by AnsiCodec on read and encoded back
 * in the same encoding on save, which is refused for a file that was there but could not be read.
 */
#include "common/IniFile.h"

#include "common/FileMessages.h"
#include "common/TextFile.h"

#include <QFileInfo>

namespace {

bool isQuote(QChar c) {
    return c == QLatin1Char('"') || c == QLatin1Char('\'');
}

// Enclosed in one matching pair of quotes, which a read takes off.
bool isQuoted(QStringView value) {
    // A lone quote character, or a value opened and closed by different quote characters, does not
    // count as quoted.
    return value.size() >= 2 && isQuote(value.front()) && value.back() == value.front();
}

bool isBreak(QChar c) {
    return c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

// Calls f(start, end, next) for each line: its content is [start, end), the
// next line starts at next (after CR LF, LF or a lone CR). A line break at
// the very end starts no further line. f returns false to stop.
template <typename F> void forEachLine(QStringView text, F&& f) {
    const qsizetype n = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (!isBreak(c))
            continue;
        qsizetype next = i + 1;
        if (c == QLatin1Char('\r') && next < n && text.at(next) == QLatin1Char('\n'))
            ++next;
        if (!f(start, i, next))
            return;
        start = next;
        // i moves past a CR LF pair, so the LF is not read as a second, empty line.
        i = next - 1;
    }
    // Only a last line without a break reaches here: for "a\rb" the loop gave f(0,1,2), and this
    // call gives f(2,3,3); for "a\n" start equals n and nothing follows.
    if (start < n)
        f(start, n, n);
}

// A trimmed line that starts with '[' is a header. Its name runs to the first ']' or, where there
// is none, to the line's end, and is then trimmed, so "[ Main ] x" and "[Main" both give Main.
QStringView sectionOf(QStringView content, bool* isHeader) {
    const QStringView trimmed = content.trimmed();
    *isHeader = trimmed.startsWith(QLatin1Char('['));
    if (!*isHeader)
        return {};
    qsizetype close = trimmed.indexOf(QLatin1Char(']'));
    if (close < 0)
        close = trimmed.size();
    return trimmed.mid(1, close - 1).trimmed();
}

bool splitKey(QStringView content, QStringView* key, QStringView* value) {
    // The first '=' splits the line, so a value may itself hold '='. A line without '=', or with
    // an empty key, is not a key line.
    const qsizetype eq = content.indexOf(QLatin1Char('='));
    if (eq < 0)
        return false;
    *key = content.left(eq).trimmed();
    if (key->isEmpty())
        return false;
    *value = content.mid(eq + 1).trimmed();
    // As the Windows profile reader does: "heslo" reads heslo.
    if (isQuoted(*value))
        *value = value->mid(1, value->size() - 2);
    return true;
}

bool sameName(QStringView a, QStringView b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

IniFile::IniFile(const QString& path, qint64 limit) : m_path(path) {
    if (const auto bytes = TextFile::readBytes(path, limit)) {
        *this = fromBytes(*bytes);
        // The assignment replaced m_path with the empty one of the parsed copy, so it is set
        // again.
        m_path = path;
        m_exists = true;
    } else {
        // A dangling link holds nothing to lose; anything else that is
        // there (a file too large to read included) does.
        m_unreadable = QFileInfo::exists(path);
    }
}

// save asks this first, so a file that exists but could not be read is never overwritten by this
// object's near-empty text.
Status IniFile::requireReadable() const {
    if (m_unreadable)
        return FileMessages::notReadNotWritten(m_path);
    return {};
}

IniFile IniFile::fromText(const QString& text) {
    IniFile ini;
    ini.m_text = text;
    return ini;
}

IniFile IniFile::fromBytes(const QByteArray& bytes) {
    AnsiCodec::Decoded decoded = AnsiCodec::decodeWithEncoding(bytes);
    // The decoder may leave room to spare; the text is held as long as the file.
    decoded.text.squeeze();
    IniFile ini = fromText(decoded.text);
    ini.m_encoding = decoded.encoding;
    return ini;
}

// Each code point is case-folded before it is mixed in. A surrogate pair is joined into one code
// point first, so characters beyond the basic plane fold whole, while a lone surrogate is hashed
// as it is.
size_t IniFile::foldedHash(QStringView text, size_t seed) {
    size_t hash = seed ^ 0xcbf29ce484222325ULL;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        char32_t c = text.at(i).unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < n && text.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            ++i;
        }
        hash = (hash ^ QChar::toCaseFolded(c)) * 0x100000001b3ULL;
    }
    return hash;
}

void IniFile::reindex() const {
    if (!m_dirty)
        return;
    m_sectionIndex.clear();
    m_sections.clear();
    m_keyIndex.clear();
    m_keys.clear();
    const QStringView text(m_text);
    // The section in force while scanning, -1 before the first header.
    qint32 current = -1;
    forEachLine(text, [&](qsizetype start, qsizetype end, qsizetype) {
        const QStringView content = text.mid(start, end - start);
        bool header = false;
        const QStringView name = sectionOf(content, &header);
        if (header) {
            const auto found = m_sectionIndex.constFind(Name{name});
            // A header already indexed makes its first instance current again, so the keys of a
            // repeated section join that instance.
            if (found != m_sectionIndex.constEnd()) {
                current = *found;
            } else {
                current = qint32(m_sections.size());
                m_sectionIndex.insert(Name{name}, current);
                m_sections.append(Section{name});
            }
            return true;
        }
        QStringView key, value;
        // Lines before any header, and lines that hold no usable key, are skipped.
        if (current < 0 || !splitKey(content, &key, &value))
            return true;
        const KeyName keyName{current, key};
        // The first occurrence of a key in a section wins; a later duplicate stays in the text but
        // is never read or rewritten.
        if (m_keyIndex.contains(keyName))
            return true;
        const qint32 index = qint32(m_keys.size());
        m_keyIndex.insert(keyName, index);
        // Only the line's start offset is kept, and values are cut from m_text when they are read,
        // so the offsets hold only until the next change to the text.
        m_keys.append(Key{start});
        Section& section = m_sections[current];
        // The keys of a section form a list in file order, linked through next from firstKey to
        // lastKey.
        if (section.lastKey >= 0)
            m_keys[section.lastKey].next = index;
        else
            section.firstKey = index;
        section.lastKey = index;
        return true;
    });
    // Growing left room to spare; held until the next change, it goes.
    m_sectionIndex.squeeze();
    m_keyIndex.squeeze();
    m_sections.squeeze();
    m_keys.squeeze();
    m_dirty = false;
}

QStringView IniFile::lineAt(qsizetype start) const {
    const QStringView text(m_text);
    qsizetype end = start;
    while (end < text.size() && !isBreak(text.at(end)))
        ++end;
    return text.mid(start, end - start);
}

// The returned view points into m_text and is valid until the next edit; readString copies it.
std::optional<QStringView> IniFile::lookup(const QString& section, const QString& key) const {
    reindex();
    const auto s = m_sectionIndex.constFind(Name{section});
    if (s == m_sectionIndex.constEnd())
        return std::nullopt;
    const auto k = m_keyIndex.constFind(KeyName{*s, key});
    if (k == m_keyIndex.constEnd())
        return std::nullopt;
    QStringView name, value;
    splitKey(lineAt(m_keys.at(*k).line), &name, &value);
    return value;
}

QString IniFile::readString(const QString& section, const QString& key, const QString& defaultValue) const {
    const std::optional<QStringView> value = lookup(section, key);
    return value ? value->toString() : defaultValue;
}

int IniFile::readInteger(const QString& section, const QString& key, int defaultValue) const {
    bool ok = false;
    // Base 10 only. A missing key, an empty value or text such as "12abc" fails the conversion and
    // gives the default.
    const int value = readString(section, key, QString()).toInt(&ok, 10);
    return ok ? value : defaultValue;
}

bool IniFile::readBool(const QString& section, const QString& key, bool defaultValue) const {
    // Any integer other than 0 is true; a value that is no integer, such as "yes", gives the
    // default.
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

bool IniFile::hasSection(const QString& section) const {
    reindex();
    return m_sectionIndex.contains(Name{section});
}

bool IniFile::hasKey(const QString& section, const QString& key) const {
    return lookup(section, key).has_value();
}

QStringList IniFile::sectionNames() const {
    reindex();
    QStringList names;
    names.reserve(m_sections.size());
    for (const Section& section : std::as_const(m_sections))
        names.append(section.name.toString());
    return names;
}

QStringList IniFile::sectionKeys(const QString& section) const {
    reindex();
    QStringList keys;
    const auto s = m_sectionIndex.constFind(Name{section});
    if (s == m_sectionIndex.constEnd())
        return keys;
    // In file order, each key spelled as its first occurrence writes it.
    for (qint32 k = m_sections.at(*s).firstKey; k >= 0; k = m_keys.at(k).next) {
        QStringView key, value;
        splitKey(lineAt(m_keys.at(k).line), &key, &value);
        keys.append(key.toString());
    }
    return keys;
}

qsizetype IniFile::insertionPointFor(const QString& section, bool* needsBreak) const {
    // After the last key line of the section's first instance.
    const QStringView text(m_text);
    qsizetype point = -1;
    bool last = false;
    bool inside = false;
    forEachLine(text, [&](qsizetype start, qsizetype end, qsizetype next) {
        const QStringView content = text.mid(start, end - start);
        bool header = false;
        const QStringView name = sectionOf(content, &header);
        if (header) {
            // The next header ends the section, so only the section's first instance is looked at.
            if (inside)
                return false;
            inside = sameName(name, section);
        }
        // Blank lines are passed over, so a new key goes before the blank lines that end the
        // section. For "[A]\r\nk=1" the point is the end of the text, and needsBreak asks for a
        // break before the new line.
        if (inside && (header || !content.trimmed().isEmpty())) {
            point = next;
            last = end == next;
        }
        return true;
    });
    *needsBreak = last;
    return point;
}

void IniFile::setString(const QString& section, const QString& key, const QString& value) {
    reindex();
    // A value that is itself quoted gets one more pair, which the read
    // takes off again (here and on Windows alike).
    const QString stored = isQuoted(value) ? QLatin1Char('"') + value + QLatin1Char('"') : value;
    const QString line = key + QLatin1Char('=') + stored;
    const QString crLf = QStringLiteral("\r\n");
    const auto s = m_sectionIndex.constFind(Name{section});
    if (s != m_sectionIndex.constEnd()) {
        const auto k = m_keyIndex.constFind(KeyName{*s, key});
        if (k != m_keyIndex.constEnd()) {
            const qsizetype start = m_keys.at(*k).line;
            // Only the line's content is replaced, and its own break is kept.
            const qsizetype length = lineAt(start).size();
            m_text.replace(start, length, line);
        } else {
            bool needsBreak = false;
            const qsizetype point = insertionPointFor(section, &needsBreak);
            // A new line always ends in CR LF, whatever the other lines use.
            m_text.insert(point, needsBreak ? crLf + line + crLf : line + crLf);
        }
    } else {
        // A last line without a break gets one first, so the new header starts a line of its own.
        if (!m_text.isEmpty() && !isBreak(m_text.back()))
            m_text += crLf;
        m_text += QLatin1Char('[') + section + QLatin1Char(']') + crLf + line + crLf;
    }
    m_dirty = true;
}

void IniFile::setInteger(const QString& section, const QString& key, int value) {
    setString(section, key, QString::number(value));
}

void IniFile::setBool(const QString& section, const QString& key, bool value) {
    setString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

// Each line is copied with its break, except the lines from a matching header up to the next
// header with another name. Every instance of the section goes, and lines before the first header
// are always kept.
void IniFile::eraseSection(const QString& section) {
    const QStringView text(m_text);
    QString kept;
    bool erasing = false;
    bool erased = false;
    forEachLine(text, [&](qsizetype start, qsizetype end, qsizetype next) {
        bool header = false;
        const QStringView name = sectionOf(text.mid(start, end - start), &header);
        if (header)
            erasing = sameName(name, section);
        if (erasing)
            erased = true;
        else
            kept += text.mid(start, next - start);
        return true;
    });
    // Nothing matched, so the text and the index stay untouched.
    if (!erased)
        return;
    m_text = kept;
    m_dirty = true;
}

QString IniFile::text() const {
    return m_text;
}

QByteArray IniFile::bytes() const {
    // Uses the encoding fromBytes found, so a file is written back in the encoding it was read in.
    return AnsiCodec::encode(m_text, m_encoding);
}

Status IniFile::save() const {
    if (const Status readable = requireReadable(); !readable)
        return readable;
    return TextFile::writeBytes(m_path, bytes());
}

// Reads, edits and saves in one call. A missing file becomes one that holds only this section and
// key; an unreadable one is left as it is, and the call fails.
Status IniFile::writeString(const QString& path, const QString& section, const QString& key,
                            const QString& value) {
    IniFile ini(path);
    ini.setString(section, key, value);
    return ini.save();
}
