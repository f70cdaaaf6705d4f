/*
 * Returns the build's TESSARO_VERSION macro as a QString.
 */
#include "app/ProgramVersion.h"

QString programVersion() {
    return QStringLiteral(TESSARO_VERSION);
}
