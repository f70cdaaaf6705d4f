#pragma once

#include "common/Failure.h"
#include "common/TextTable.h"

// The texts of failures reported through the default exception message
// (files that cannot be read, written or deleted, names that cannot be
// used), in the current language. "%1" stands for the file, folder, name
// or value concerned.
namespace ErrorTexts {

// The kinds of failure of the table.
inline constexpr FailureKind FileNotRead{"ErrorFileNotRead"};
inline constexpr FailureKind FolderNotAbsolute{"ErrorFolderNotAbsolute"};
inline constexpr FailureKind OwnerNameNotUsable{"ErrorOwnerNameNotUsable"};
inline constexpr FailureKind DateNotValid{"ErrorDateNotValid"};
inline constexpr FailureKind PrintNotStarted{"ErrorPrintNotStarted"};
inline constexpr FailureKind AnotherCopyWriting{"ErrorAnotherCopyWriting"};
// "%2" says why the writer lock cannot be used.
inline constexpr FailureKind LockUnusable{"ErrorLockUnusable"};
inline constexpr FailureKind LockUnusableAtStart{"ErrorLockUnusableAtStart"};
inline constexpr FailureKind LockUnusableNothingInterrupted{"ErrorLockUnusableNothingInterrupted"};

TextTable texts();
// The text of a key of the table; the Czech default for an unknown key.
QString text(const char* key);
// A failure of a kind of the table.
Failure failure(FailureKind kind, QStringList args = {}, int systemError = 0);

} // namespace ErrorTexts
