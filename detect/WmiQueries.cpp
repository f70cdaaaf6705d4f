/*
 * Answers queries over a WmiSource the way the management query language would, by listing the
 * whole class and filtering in memory. wmiSelect keeps the rows that meet every condition, and
 * wmiQueryValue builds on it, giving a value only when exactly one row matches. The board and BIOS
 * texts read their class directly and treat the empty text and "NULL" alike as unknown, so a
 * source may mark a missing value either way.
 */
#include "detect/WmiQueries.h"

namespace detect {

WmiTable wmiSelect(WmiSource& source, const QString& className, const QList<WmiCondition>& where) {
    WmiTable rows = source.list(className);
    if (where.isEmpty())
        return rows;
    WmiTable matching;
    for (const WmiRow& row : rows) {
        bool all = true;
        for (const WmiCondition& c : where) {
            // A row that lacks the property fails the condition even when the wanted value is
            // empty. Property names match exactly; only the values ignore case.
            if (!row.has(c.property) || row.value(c.property).compare(c.value, Qt::CaseInsensitive) != 0) {
                all = false;
                break;
            }
        }
        if (all)
            matching.append(row);
    }
    return matching;
}

QString wmiQueryValue(WmiSource& source, const QString& className, const QString& property,
                      const QList<WmiCondition>& where) {
    const WmiTable rows = wmiSelect(source, className, where);
    if (rows.size() != 1)
        return QString();
    return rows.first().value(property);
}

namespace {
bool known(const QString& text) {
    return !text.isEmpty() && text != QLatin1String("NULL");
}
} // namespace

QString wmiBaseBoardText(WmiSource& source) {
    const WmiTable rows = source.list(QStringLiteral("Win32_BaseBoard"));
    if (rows.size() != 1)
        return QString();
    QStringList parts;
    for (const char* name : {"Manufacturer", "Product"}) {
        const QString v = rows.first().value(QLatin1String(name)).trimmed();
        if (known(v))
            parts << v;
    }
    return parts.join(QLatin1Char(' '));
}

QString wmiBiosVersionText(WmiSource& source) {
    const WmiTable rows = source.list(QStringLiteral("Win32_BIOS"));
    if (rows.size() != 1)
        return QString();
    const WmiRow& bios = rows.first();
    const QString version = bios.value(QStringLiteral("SMBIOSBIOSVersion")).trimmed();
    const QString major = bios.value(QStringLiteral("SMBIOSMajorVersion"));
    const QString minor = bios.value(QStringLiteral("SMBIOSMinorVersion"));
    if (!known(version))
        return QString();
    if (!known(major) || !known(minor))
        return version;
    // Version "F12" with major "2" and minor "7" gives "F12 v2.7"; if either number is unknown,
    // the suffix is dropped.
    return version + QStringLiteral(" v") + major + QLatin1Char('.') + minor;
}

} // namespace detect
