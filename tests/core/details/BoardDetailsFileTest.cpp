/*
 * Checks the table that BoardDetailsFile::rows() returns against the files already stored. The
 * first test writes each row's default through IniFile and compares the bytes with kDefaultsFile.
 * The second test checks that sections (compared without case) and control names are never
 * repeated, and that each default suits its kind.
 */
#include "core/details/BoardDetailsFile.h"

#include "common/IniFile.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

using BoardDetailsFile::Kind;

// Every value as a missing section reads, in the order the file holds
// them: stored files of every version read by these names and keys.
const char kDefaultsFile[] =
    "[AGP]\r\nChecked=1\r\n[PCIG]\r\nChecked=1\r\n[INT]\r\nChecked=1\r\n"
    "[Micro ATX]\r\nChecked=1\r\n[Mini ATX]\r\nChecked=0\r\n[Full ATX]\r\nChecked=0\r\n"
    "[BTX]\r\nChecked=0\r\n[DTX]\r\nChecked=0\r\n[SLI]\r\nChecked=1\r\n"
    "[Crossfire]\r\nChecked=1\r\n[SPDIF]\r\nChecked=1\r\n[DualBIOS]\r\nChecked=1\r\n"
    "[Audio]\r\nChecked=1\r\n[LAN]\r\nChecked=1\r\n[Dual LAN]\r\nChecked=0\r\n"
    "[Wi-Fi]\r\nChecked=0\r\n[eSATA]\r\nChecked=0\r\n[AGPText]\r\nText=AGP8x\r\n"
    "[PCIText]\r\nText=\r\n[PCI]\r\nNumber=0\r\n[PCI1]\r\nNumber=0\r\n"
    "[PCI4]\r\nNumber=0\r\n[PCI16]\r\nNumber=0\r\n[IDE]\r\nNumber=2\r\n"
    "[FDD]\r\nNumber=1\r\n[SATA]\r\nNumber=4\r\n[USB]\r\nNumber=6\r\n"
    "[COM]\r\nNumber=1\r\n[LPT]\r\nNumber=1\r\n[IEE1394]\r\nNumber=1\r\n";

// The comparison is on exact bytes, so a change to any row's section name, its key or its default
// makes this test fail. The suffix is checked as well, because stored files are found by that
// name.
TEST(BoardDetailsFileTest, SectionsKeysAndDefaultsAsStoredFilesHaveThem) {
    IniFile file;
    for (const BoardDetailsFile::Row& row : BoardDetailsFile::rows()) {
        const QString section = QLatin1String(row.section);
        // The key comes from the row's kind, not the row, so all rows of one kind share a key; in
        // kDefaultsFile these keys are Checked, Number and Text.
        const QString key = QLatin1String(BoardDetailsFile::key(row.kind));
        // Text rows store their default as a string (AGPText holds AGP8x, PCIText holds nothing);
        // the other kinds store defaultValue as an integer.
        if (row.kind == Kind::Text)
            file.setString(section, key, QLatin1String(row.defaultText));
        else
            file.setInteger(section, key, row.defaultValue);
    }
    EXPECT_EQ(file.bytes(), QByteArray(kDefaultsFile));
    EXPECT_EQ(BoardDetailsFile::suffix(), "_ZakladniDeskaDetaily.ini");
}

// One section per value (sections are found regardless of case), one
// control per value, and defaults the controls can show.
TEST(BoardDetailsFileTest, EveryValueHasItsOwnSectionControlAndAUsableDefault) {
    QSet<QString> sections;
    QSet<QString> controls;
    for (const BoardDetailsFile::Row& row : BoardDetailsFile::rows()) {
        SCOPED_TRACE(row.section);
        // Section names are lowercased before the check because lookups ignore case, so "PCI" and
        // "pci" would be one section.
        EXPECT_FALSE(sections.contains(QString::fromLatin1(row.section).toLower()));
        sections.insert(QString::fromLatin1(row.section).toLower());
        // Control names are compared exactly, with case.
        EXPECT_FALSE(controls.contains(QLatin1String(row.control)));
        controls.insert(QLatin1String(row.control));
        switch (row.kind) {
        case Kind::Check:
            // A check row's default must be 0 or 1, the only values a Checked key holds in
            // kDefaultsFile.
            EXPECT_TRUE(row.defaultValue == 0 || row.defaultValue == 1);
            break;
        case Kind::Number:
            // A number row needs a positive maximum, a default from 0 to that maximum (IDE's 2,
            // for example, must not exceed it) and a label to show.
            EXPECT_GT(row.maximum, 0);
            EXPECT_GE(row.defaultValue, 0);
            EXPECT_LE(row.defaultValue, row.maximum);
            EXPECT_STRNE(row.label, "");
            break;
        case Kind::Text:
            break;
        }
    }
}

} // namespace
