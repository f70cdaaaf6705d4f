/*
 * Detects outside changes to files by storing a digest per path in take and recomputing it in
 * changed. confirm asks the user only when changed finds a difference, and the form without paths
 * checks every path taken so far.
 */
#include "widgets/WriteOverCheck.h"

#include "common/FileDigest.h"
#include "common/FileMessages.h"
#include "widgets/MessageService.h"

void WriteOverCheck::take(const QStringList& paths) {
    for (const QString& path : paths)
        m_digests.insert(path, FileDigest::of({path}));
}

bool WriteOverCheck::changed(const QStringList& paths) const {
    for (const QString& path : paths) {
        const auto taken = m_digests.constFind(path);
        // A path never taken counts as changed, so confirming an unknown file always asks.
        if (taken == m_digests.constEnd() || *taken != FileDigest::of({path}))
            return true;
    }
    return false;
}

bool WriteOverCheck::confirm(QWidget* parent, const QStringList& paths) const {
    return !changed(paths) || ask(parent, FileMessages::changedOnDiskTitle(), FileMessages::changedOnDisk());
}

bool WriteOverCheck::confirm(QWidget* parent) const {
    return confirm(parent, m_digests.keys());
}

bool WriteOverCheck::ask(QWidget* parent, const QString& title, const QString& text) {
    return showMessage(parent, title, text, QMessageBox::Warning, QMessageBox::Yes | QMessageBox::No,
                       QMessageBox::No) == QMessageBox::Yes;
}
