#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// The named values a report layout shows. Names match without regard to
// case; setting a present name replaces its value.
class ReportVariables {
public:
    void set(const QString& name, const QString& value);
    bool contains(const QString& name) const;
    QString value(const QString& name) const;
    int size() const { return int(m_entries.size()); }
    QStringList names() const; // in the order first set

    // Replaces every "[NAME]" of a known name by its value, in one pass:
    // inserted values are never scanned again, so a value holding brackets
    // prints as it stands. Unknown names stay as written.
    QString expand(const QString& text) const;

private:
    struct Entry {
        QString name;
        QString value;
    };
    QList<Entry> m_entries;
    QHash<QString, qsizetype> m_index; // lower-case name -> entry
};
