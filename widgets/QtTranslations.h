#pragma once

#include "common/Language.h"

// Loads Qt's own translation (standard buttons "Ano"/"Ne" ...) for a
// language, replacing the one loaded before. False when none is installed.
bool installQtTranslations(Language language);
