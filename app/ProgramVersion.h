#pragma once

#include <QString>

// The program's version, the build's project version: shown by the about
// window and compared by the update check with the published one.
QString programVersion();
