/*
 * Keeps a row's properties as an ordered list of name and value pairs, searched linearly by exact,
 * case-sensitive name.
 */
#include "detect/WmiTable.h"

namespace detect {

WmiRow::WmiRow(std::initializer_list<QPair<QString, QString>> properties) {
    for (const auto& p : properties)
        set(p.first, p.second);
}

void WmiRow::set(const QString& name, const QString& value) {
    // Replacing in place keeps each name once, at its first position; a name repeated in the
    // constructor's list ends with its last value.
    for (auto& p : m_properties) {
        if (p.first == name) {
            p.second = value;
            return;
        }
    }
    m_properties.append({name, value});
}

QString WmiRow::value(const QString& name) const {
    for (const auto& p : m_properties)
        if (p.first == name)
            return p.second;
    return QString();
}

bool WmiRow::has(const QString& name) const {
    for (const auto& p : m_properties)
        if (p.first == name)
            return true;
    return false;
}

} // namespace detect
