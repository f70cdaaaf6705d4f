#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

class QWidget;

// Notices a second writer of a window's files: what each file looked like
// when the window read it, compared before the window writes or deletes
// it. A change made meanwhile (by another running copy of the program) is
// put to the user, and No, the default, writes nothing.
class WriteOverCheck {
public:
    // Remembers the files as they are now: where the window reads them,
    // and again once it has written them while it stays open.
    void take(const QStringList& paths);
    // Whether any of the files differs from when it was taken; a file never
    // taken counts as changed.
    bool changed(const QStringList& paths) const;
    // True when none of the files changed, or the user answers Yes to
    // writing over the change.
    bool confirm(QWidget* parent, const QStringList& paths) const;
    // The same for every file taken.
    bool confirm(QWidget* parent) const;

    // The question itself: Yes and No with the warning icon, No the
    // default, so Enter never writes over stored data. True for Yes.
    static bool ask(QWidget* parent, const QString& title, const QString& text);

private:
    QHash<QString, QByteArray> m_digests;
};
