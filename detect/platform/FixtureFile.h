#pragma once

#include "detect/WmiTable.h"

#include <QList>
#include <QString>

namespace detect {

// The text file that the fixture sources answer from:
//   # comment
//   [Win32_Processor]            one instance of a class per header
//   Name=Intel(R) Core(TM)2 ...  properties, the value verbatim after "="
//   [@Registry HKEY_LOCAL_MACHINE\SOFTWARE\...]   registry values
//   DigitalProductID=hex 00 a4 ...
//   [@OsVersion]                 Version=WinXP, Name=..., Edition=...
class FixtureFile {
public:
    struct Block {
        QString header;
        WmiRow properties;
    };

    static FixtureFile load(const QString& path);
    static FixtureFile fromText(const QString& text);

    const QList<Block>& blocks() const { return m_blocks; }

private:
    QList<Block> m_blocks;
};

} // namespace detect
