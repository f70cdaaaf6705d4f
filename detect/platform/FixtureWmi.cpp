/*
 * Answers a class with copies of the fixture blocks whose header equals its name exactly, case
 * included, in file order; a class not listed gives an empty table.
 */
#include "detect/platform/FixtureWmi.h"

namespace detect {

FixtureWmi::FixtureWmi(const FixtureFile& file) : m_file(file) {}

WmiTable FixtureWmi::list(const QString& className) {
    WmiTable rows;
    for (const FixtureFile::Block& block : m_file.blocks())
        if (block.header == className)
            rows.append(block.properties);
    return rows;
}

} // namespace detect
