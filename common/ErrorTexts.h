#pragma once

#include "common/Failure.h"
#include "common/TextTable.h"

// The texts of failures reported through the default exception message
// (files that cannot be read, written or deleted, names that cannot be
// used), in the current language. "%1" stands for the file, folder, name
// or value concerned.
namespace ErrorTexts {

TextTable texts();
// The text of a key of the table; the Czech default for an unknown key.
QString text(const char* key);
// A failure told by a key of the table.
Failure failure(const char* key, QStringList args = {}, int systemError = 0);

} // namespace ErrorTexts
