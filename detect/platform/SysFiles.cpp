/*
 * Reads files under a root folder standing for "/", so the same code runs against the live system
 * or a test tree. Callers pass root-relative paths; read() decodes whole files, attribute() keeps
 * the first line, entries() lists a folder in natural order, and resolved() follows links back to
 * a root-relative path.
 */
#include "detect/platform/SysFiles.h"

#include "detect/TextCodec.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace detect {

SysFiles::SysFiles(const QString& root) : m_root(QDir(root).absolutePath()) {
    // The trailing slash lets path() just append: root "/tmp/tree" and "etc/os-release" give
    // "/tmp/tree/etc/os-release".
    if (!m_root.endsWith(QLatin1Char('/')))
        m_root += QLatin1Char('/');
}

QString SysFiles::path(const QString& relative) const {
    return m_root + relative;
}

QByteArray SysFiles::bytes(const QString& relative, qint64 maxBytes) const {
    QFile file(path(relative));
    // A missing or unreadable file gives an empty array, which callers see the same as an empty
    // file.
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.read(maxBytes);
}

QString SysFiles::read(const QString& relative) const {
    return TextCodec::decode(bytes(relative));
}

QString SysFiles::attribute(const QString& relative) const {
    // The read is capped at 4096 bytes and only the trimmed first line is kept, so "1\n" gives
    // "1".
    const QString text = TextCodec::decode(bytes(relative, 4096));
    return text.section(QLatin1Char('\n'), 0, 0).trimmed();
}

bool SysFiles::exists(const QString& relative) const {
    return QFileInfo::exists(path(relative));
}

QStringList SysFiles::entries(const QString& relative, const QString& filter) const {
    QDir dir(path(relative));
    QStringList names = filter.isEmpty()
                            ? dir.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)
                            : dir.entryList({filter}, QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    QCollator collator;
    // Numeric mode puts "card2" before "card10", which plain string order would reverse.
    collator.setNumericMode(true);
    std::sort(names.begin(), names.end(), collator);
    return names;
}

QString SysFiles::resolved(const QString& relative) const {
    // canonicalFilePath is empty when the target does not exist, which gives an empty result.
    const QString target = QFileInfo(path(relative)).canonicalFilePath();
    if (target.isEmpty())
        return QString();
    // The root is made canonical too, so a root reached through a link still matches; a target
    // outside the root comes back as an absolute path.
    const QString root = QFileInfo(m_root).canonicalFilePath() + QLatin1Char('/');
    return target.startsWith(root) ? target.mid(root.size()) : target;
}

QHash<QString, QString> SysFiles::parseShellAssignments(const QString& text) {
    QHash<QString, QString> fields;
    for (const QString& raw : text.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        const int eq = line.indexOf(QLatin1Char('='));
        // Comment lines and lines with no key before "=" are skipped.
        if (line.startsWith(QLatin1Char('#')) || eq <= 0)
            continue;
        QString value = line.mid(eq + 1);
        // A value wrapped in matching quotes loses them, so PRETTY_NAME="Example OS 1" gives
        // Example OS 1; a lone or mismatched quote is kept.
        if (value.size() >= 2 &&
            (value.startsWith(QLatin1Char('"')) || value.startsWith(QLatin1Char('\''))) &&
            value.endsWith(value.at(0)))
            value = value.mid(1, value.size() - 2);
        value.replace(QStringLiteral("\\\""), QStringLiteral("\""));
        // A repeated key keeps its last value.
        fields.insert(line.left(eq), value);
    }
    return fields;
}

} // namespace detect
