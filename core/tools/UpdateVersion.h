#pragma once

#include "common/Result.h"

#include <QByteArray>
#include <QString>

// Whether the version text published on the web host names a newer release
// than the running program. Version texts are one to four whole numbers
// joined by full stops ("3.6", "3.10.2"); white space around the published
// text (a trailing line break) is ignored, and anything else is unreadable,
// never newer.
namespace UpdateVersion {

enum class Verdict {
    Newer,      // the published release is newer
    NotNewer,   // the same release or an older one
    Unreadable, // no version text (an error page, an empty or oversized body)
};

Verdict compare(const QString& current, const QByteArray& published);

} // namespace UpdateVersion

// Where the update window saves a downloaded setup program, and under which
// name; the main window deletes what is left there when it closes.
namespace UpdateSetup {

// Desktop folder + "TessaroSetup/"; fails when the desktop is no full path.
Result<QString> downloadFolder();
QString programName();

} // namespace UpdateSetup
