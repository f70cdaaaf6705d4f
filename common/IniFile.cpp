#include "common/IniFile.h"

#include "common/AppError.h"
#include "common/FileMessages.h"
#include "common/TextFile.h"

#include <QFileInfo>

namespace {

bool isQuote(QChar c) {
    return c == QLatin1Char('"') || c == QLatin1Char('\'');
}

// Enclosed in one matching pair of quotes, which a read takes off.
bool isQuoted(const QString& value) {
    return value.size() >= 2 && isQuote(value.front()) && value.back() == value.front();
}

} // namespace

IniFile::IniFile(const QString& path) : m_path(path) {
    if (const auto bytes = TextFile::readBytes(path)) {
        *this = fromBytes(*bytes);
        m_path = path;
        m_exists = true;
    } else {
        // A dangling link holds nothing to lose; anything else that is
        // there does.
        m_unreadable = QFileInfo::exists(path);
    }
}

void IniFile::requireReadable() const {
    if (m_unreadable)
        throw AppError(FileMessages::notReadNotWritten(m_path));
}

IniFile IniFile::fromText(const QString& text) {
    IniFile ini;
    ini.parse(text);
    return ini;
}

IniFile IniFile::fromBytes(const QByteArray& bytes) {
    const AnsiCodec::Decoded decoded = AnsiCodec::decodeWithEncoding(bytes);
    IniFile ini = fromText(decoded.text);
    ini.m_encoding = decoded.encoding;
    return ini;
}

void IniFile::parse(const QString& text) {
    m_lines.clear();
    const qsizetype n = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        Line line{text.mid(start, i - start), QString()};
        if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n')) {
            line.terminator = QStringLiteral("\r\n");
            ++i;
        } else {
            line.terminator = QString(c);
        }
        m_lines.append(line);
        start = i + 1;
    }
    if (start < n)
        m_lines.append(Line{text.mid(start), QString()});
    m_dirty = true;
}

QString IniFile::sectionOf(const QString& content, bool* isHeader) {
    const QString trimmed = content.trimmed();
    *isHeader = trimmed.startsWith(QLatin1Char('['));
    if (!*isHeader)
        return QString();
    qsizetype close = trimmed.indexOf(QLatin1Char(']'));
    if (close < 0)
        close = trimmed.size();
    return trimmed.mid(1, close - 1).trimmed();
}

bool IniFile::splitKey(const QString& content, QString* key, QString* value) {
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

void IniFile::reindex() const {
    if (!m_dirty)
        return;
    m_index.clear();
    m_keyOrder.clear();
    m_sectionOrder.clear();
    QString current;
    bool inSection = false;
    for (int i = 0; i < m_lines.size(); ++i) {
        const QString& content = m_lines.at(i).content;
        bool header = false;
        const QString name = sectionOf(content, &header);
        if (header) {
            current = name.toLower();
            inSection = true;
            if (!m_index.contains(current)) {
                m_index.insert(current, {});
                m_sectionOrder.append(name);
            }
            continue;
        }
        QString key, value;
        if (!inSection || !splitKey(content, &key, &value))
            continue;
        auto& keys = m_index[current];
        const QString lower = key.toLower();
        if (!keys.contains(lower)) {
            keys.insert(lower, Entry{value, i});
            m_keyOrder[current].append(key);
        }
    }
    m_dirty = false;
}

QString IniFile::readString(const QString& section, const QString& key, const QString& defaultValue) const {
    reindex();
    const auto s = m_index.constFind(section.toLower());
    if (s == m_index.constEnd())
        return defaultValue;
    const auto k = s->constFind(key.toLower());
    return k == s->constEnd() ? defaultValue : k->value;
}

int IniFile::readInteger(const QString& section, const QString& key, int defaultValue) const {
    bool ok = false;
    const int value = readString(section, key, QString()).toInt(&ok, 10);
    return ok ? value : defaultValue;
}

bool IniFile::readBool(const QString& section, const QString& key, bool defaultValue) const {
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

bool IniFile::hasSection(const QString& section) const {
    reindex();
    return m_index.contains(section.toLower());
}

bool IniFile::hasKey(const QString& section, const QString& key) const {
    reindex();
    const auto s = m_index.constFind(section.toLower());
    return s != m_index.constEnd() && s->contains(key.toLower());
}

QStringList IniFile::sectionNames() const {
    reindex();
    return m_sectionOrder;
}

QStringList IniFile::sectionKeys(const QString& section) const {
    reindex();
    return m_keyOrder.value(section.toLower());
}

int IniFile::insertionLineFor(const QString& section) const {
    // After the last key line of the section's first instance.
    const QString wanted = section.toLower();
    int last = -1;
    bool inside = false;
    for (int i = 0; i < m_lines.size(); ++i) {
        bool header = false;
        const QString name = sectionOf(m_lines.at(i).content, &header);
        if (header) {
            if (inside)
                break;
            inside = name.toLower() == wanted;
            if (inside)
                last = i;
            continue;
        }
        if (inside && !m_lines.at(i).content.trimmed().isEmpty())
            last = i;
    }
    return last;
}

void IniFile::setString(const QString& section, const QString& key, const QString& value) {
    reindex();
    // A value that is itself quoted gets one more pair, which the read
    // takes off again (here and on Windows alike).
    const QString stored = isQuoted(value) ? QLatin1Char('"') + value + QLatin1Char('"') : value;
    const QString line = key + QLatin1Char('=') + stored;
    const auto s = m_index.constFind(section.toLower());
    if (s != m_index.constEnd()) {
        const auto k = s->constFind(key.toLower());
        if (k != s->constEnd()) {
            m_lines[k->line].content = line;
        } else {
            const int after = insertionLineFor(section);
            if (m_lines[after].terminator.isEmpty())
                m_lines[after].terminator = QStringLiteral("\r\n");
            m_lines.insert(after + 1, Line{line, QStringLiteral("\r\n")});
        }
    } else {
        if (!m_lines.isEmpty() && m_lines.last().terminator.isEmpty())
            m_lines.last().terminator = QStringLiteral("\r\n");
        m_lines.append(Line{QLatin1Char('[') + section + QLatin1Char(']'), QStringLiteral("\r\n")});
        m_lines.append(Line{line, QStringLiteral("\r\n")});
    }
    m_dirty = true;
}

void IniFile::setInteger(const QString& section, const QString& key, int value) {
    setString(section, key, QString::number(value));
}

void IniFile::setBool(const QString& section, const QString& key, bool value) {
    setString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniFile::eraseSection(const QString& section) {
    const QString wanted = section.toLower();
    QList<Line> kept;
    bool erasing = false;
    for (const Line& line : std::as_const(m_lines)) {
        bool header = false;
        const QString name = sectionOf(line.content, &header);
        if (header)
            erasing = name.toLower() == wanted;
        if (!erasing)
            kept.append(line);
    }
    m_lines = kept;
    m_dirty = true;
}

QString IniFile::text() const {
    QString out;
    for (const Line& line : m_lines)
        out += line.content + line.terminator;
    return out;
}

QByteArray IniFile::bytes() const {
    return AnsiCodec::encode(text(), m_encoding);
}

void IniFile::save() const {
    requireReadable();
    TextFile::writeBytes(m_path, bytes());
}

void IniFile::writeString(const QString& path, const QString& section, const QString& key,
                          const QString& value) {
    IniFile ini(path);
    ini.setString(section, key, value);
    ini.save();
}
