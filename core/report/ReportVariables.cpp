/*
 * Keeps the variables in m_entries in the order first set, with m_index mapping each lower-cased
 * name to its entry's position. This lets set, contains and value match names without regard to
 * case, while names() gives back each first-set spelling in order. expand uses the same index
 * while scanning the text once from left to right.
 */
#include "core/report/ReportVariables.h"

void ReportVariables::set(const QString& name, const QString& value) {
    const QString key = name.toLower();
    const auto it = m_index.constFind(key);
    if (it != m_index.constEnd()) {
        // A present name keeps its first spelling and position and only its value changes:
        // set("Name","a") then set("NAME","b") leaves names() as ["Name"].
        m_entries[*it].value = value;
        return;
    }
    m_index.insert(key, m_entries.size());
    m_entries.append(Entry{name, value});
}

bool ReportVariables::contains(const QString& name) const {
    return m_index.contains(name.toLower());
}

QString ReportVariables::value(const QString& name) const {
    const auto it = m_index.constFind(name.toLower());
    return it == m_index.constEnd() ? QString() : m_entries.at(*it).value;
}

QStringList ReportVariables::names() const {
    QStringList names;
    names.reserve(m_entries.size());
    for (const Entry& entry : m_entries)
        names.append(entry.name);
    return names;
}

QString ReportVariables::expand(const QString& text) const {
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype open = text.indexOf(QLatin1Char('['), i);
        if (open < 0) {
            out += QStringView(text).mid(i);
            break;
        }
        out += QStringView(text).mid(i, open - i);
        const qsizetype close = text.indexOf(QLatin1Char(']'), open + 1);
        if (close < 0) {
            out += QStringView(text).mid(open);
            break;
        }
        const auto it = m_index.constFind(text.mid(open + 1, close - open - 1).toLower());
        if (it == m_index.constEnd()) {
            // Not a name: keep the bracket and look again from the next one.
            out += QLatin1Char('[');
            // Resuming just after this '[' lets a later bracket start a name: in "[a [B]" with B
            // known, "[a " is kept and "[B]" is replaced.
            i = open + 1;
            continue;
        }
        out += m_entries.at(*it).value;
        i = close + 1;
    }
    return out;
}
