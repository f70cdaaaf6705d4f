#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace detect {

// One instance of a class: named property texts. Properties are found by
// name only; a property the instance lacks reads as the empty text.
class WmiRow {
public:
    WmiRow() = default;
    WmiRow(std::initializer_list<QPair<QString, QString>> properties);

    void set(const QString& name, const QString& value);
    QString value(const QString& name) const;
    bool has(const QString& name) const;
    const QList<QPair<QString, QString>>& properties() const { return m_properties; }

private:
    QList<QPair<QString, QString>> m_properties;
};

using WmiTable = QList<WmiRow>;

} // namespace detect
