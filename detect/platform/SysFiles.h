#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

namespace detect {

// Reads the small text files of sysfs, procfs and /etc below a root folder
// (tests point it at a tree of their own). Missing or unreadable files read
// as empty; no read takes more than a bounded number of bytes.
class SysFiles {
public:
    explicit SysFiles(const QString& root = QStringLiteral("/"));

    QString path(const QString& relative) const;
    QByteArray bytes(const QString& relative, qint64 maxBytes = 256 * 1024) const;
    QString read(const QString& relative) const;
    // The first line without surrounding blanks: a sysfs attribute.
    QString attribute(const QString& relative) const;
    bool exists(const QString& relative) const;
    // Names in a folder, sorted naturally (sr2 before sr10); optional
    // wildcard filter.
    QStringList entries(const QString& relative, const QString& filter = QString()) const;
    // The folder a link resolves to, relative to the root ("" when none).
    QString resolved(const QString& relative) const;

    // KEY=value lines with optional shell quotes (os-release).
    static QHash<QString, QString> parseShellAssignments(const QString& text);

private:
    QString m_root;
};

} // namespace detect
