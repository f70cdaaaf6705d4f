#pragma once

#include "common/Failure.h"
#include "common/TextTable.h"

#include <QStringList>

// The texts of a backup's failures and progress reports (section
// "FormExportImport"): every failure of writing, opening and restoring
// archives, and of the export's and the restore's journals, names the
// archive, file or folder concerned first among its values.
namespace BackupTexts {

// The kinds of failure.
inline constexpr FailureKind CannotRead{"ErrorCannotRead"};
inline constexpr FailureKind CannotCreate{"ErrorCannotCreate"};
inline constexpr FailureKind NotArchive{"ErrorNotArchive"};
inline constexpr FailureKind WrongPassword{"ErrorWrongPassword"};
inline constexpr FailureKind UnsafeEntry{"ErrorUnsafeEntry"};
inline constexpr FailureKind NameClash{"ErrorNameClash"};
inline constexpr FailureKind SymbolicLink{"ErrorSymbolicLink"};
inline constexpr FailureKind Damaged{"ErrorDamaged"};
inline constexpr FailureKind PasswordOrDamaged{"ErrorPasswordOrDamaged"};
inline constexpr FailureKind EncryptionNotSupported{"ErrorEncryptionNotSupported"};
inline constexpr FailureKind NoSpace{"ErrorNoSpace"};
inline constexpr FailureKind RestoreWrite{"ErrorRestoreWrite"};
inline constexpr FailureKind RestoreFolder{"ErrorRestoreFolder"};
inline constexpr FailureKind RestoreRead{"ErrorRestoreRead"};
inline constexpr FailureKind ArchiveShortened{"ErrorArchiveShortened"};
inline constexpr FailureKind RestoreInterrupted{"ErrorRestoreInterrupted"};
inline constexpr FailureKind ExportInterrupted{"ErrorExportInterrupted"};
// The program's record of an interrupted restore or export cannot be used
// (see FileMessages::recordUnusable): it is kept, with what it names.
inline constexpr FailureKind RestoreRecordUnusable{"ErrorRestoreRecordUnusable"};
inline constexpr FailureKind ExportRecordUnusable{"ErrorExportRecordUnusable"};

// Every text, the progress reports' too ("Progress" + the phase's name).
TextTable texts();
// A failure of one of the kinds above.
Failure failure(FailureKind kind, QStringList args, int systemError = 0);

} // namespace BackupTexts
