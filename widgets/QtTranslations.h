#pragma once

#include "common/Language.h"

// Loads Qt's own translation (standard buttons "Ano"/"Ne" ...) for a
// language, replacing the one loaded before. False when none is installed.
bool installQtTranslations(Language language);

// Shows every number, size and date in the language's locale, Qt's own
// dialogs and controls included, whatever the system's locale is.
void useLanguageLocale(Language language);
