/*
 * Tests the pure conversions in ValueRules that turn raw readings into list text: disk and memory
 * sizes, processor frequency and maker, drive firmware from a device id, install dates, file name
 * parts and strict integer parsing. Each test feeds a table of inputs and compares the exact text.
 * The input is added to the failure message so a failing row is easy to find.
 */
#include "detect/ValueRules.h"

#include <gtest/gtest.h>

using namespace detect::ValueRules;

namespace {
// One input in bytes together with its expected text.
struct Size {
    qint64 bytes;
    const char* text;
};
} // namespace

TEST(ValueRules, DiskSizeText) {
    // Below 10000000000 bytes the size is shown in bytes. Above that, it falls in the class whose
    // lower bound it reaches, so 145999999999 still shows 120GB and 1500301910016 shows 1.5TB.
    const Size cases[] = {
        {9000000000LL, "9000000000 bytes, DISK A"},
        {9999999999LL, "9999999999 bytes, DISK A"},
        {10000000000LL, "10GB, DISK A"}, // on a bound: the class it opens
        {19999999999LL, "10GB, DISK A"},
        {20000000000LL, "20GB, DISK A"},
        {80026361856LL, "80GB, DISK A"},
        {145999999999LL, "120GB, DISK A"},
        {146000000000LL, "146GB, DISK A"},
        {250059350016LL, "250GB, DISK A"},
        {320072933376LL, "320GB, DISK A"},
        {500107862016LL, "500GB, DISK A"},
        {640135028736LL, "640GB, DISK A"},
        {750156374016LL, "750GB, DISK A"},
        {1000204886016LL, "1TB, DISK A"},
        {1500301910016LL, "1.5TB, DISK A"},
        {2000398934016LL, "2TB, DISK A"},
        {3000592982016LL, "3TB, DISK A"},
        {4000787030016LL, "4TB, DISK A"},
        {8001563222016LL, "8TB, DISK A"},
        {18000207937536LL, "18TB, DISK A"},
    };
    for (const Size& c : cases)
        EXPECT_EQ(diskSizeText(c.bytes, QStringLiteral("DISK A")), QLatin1String(c.text)) << c.bytes;
}

TEST(ValueRules, MemorySizeClass) {
    // Classes open at decimal bounds: 32000000 is already 32MB while 31999999 gives nothing.
    // Likewise, 999999999 stays 512MB until 1000000000 reaches 1GB.
    const Size cases[] = {
        {16777216, ""},          {31999999, ""},          {32000000, "32MB"},      {33554432, "32MB"},
        {67108864, "64MB"},      {134217728, "128MB"},    {256000000, "256MB"},    {268435456, "256MB"},
        {536870912, "512MB"},    {999999999, "512MB"},    {1000000000, "1GB"},     {1073741824, "1GB"},
        {2000000000, "2GB"},     {2147483648LL, "2GB"},   {4294967296LL, "4GB"},   {8589934592LL, "8GB"},
        {17179869184LL, "16GB"}, {34359738368LL, "32GB"}, {68719476736LL, "64GB"},
    };
    for (const Size& c : cases)
        EXPECT_EQ(memorySizeClass(c.bytes), QLatin1String(c.text)) << c.bytes;
}

// A size that is no module's is given as it is, never rounded to a class.
TEST(ValueRules, MemorySizeText) {
    // Whole gigabytes show as GB and other sizes in MB, so 1610612736 / 1048576 = 1536. A partial
    // megabyte rounds up, so 1 byte gives 1MB, while zero and negative sizes give nothing.
    const Size cases[] = {
        {0, ""},
        {-1, ""},
        {25769803776LL, "24GB"},
        {17179869184LL, "16GB"},
        {1073741824, "1GB"},
        {1610612736, "1536MB"},
        {25904021504LL, "24704MB"},
        {536870912, "512MB"},
        {1048575, "1MB"},
        {1, "1MB"},
    };
    for (const Size& c : cases)
        EXPECT_EQ(memorySizeText(c.bytes), QLatin1String(c.text)) << c.bytes;
}

TEST(ValueRules, CpuFrequencyText) {
    // Whole megahertz become gigahertz with three decimals, 2400 → 2.400 and 800 → 0.800, but an
    // exact thousand keeps one decimal, 2000 → 2.0. Anything that is not a plain non-negative
    // integer gives nothing.
    const std::pair<const char*, const char*> cases[] = {
        {"2400", "2.400"}, {"2000", "2.0"},  {"3066", "3.066"}, {"2666", "2.666"},
        {"1005", "1.005"}, {"800", "0.800"}, {"12000", "12.0"}, {"", ""},
        {"NULL", ""},      {"2.4", ""},      {"abc", ""},       {"-5", ""},
    };
    for (const auto& [mhz, ghz] : cases)
        EXPECT_EQ(cpuFrequencyText(QLatin1String(mhz)), QLatin1String(ghz)) << mhz;
}

TEST(ValueRules, CpuMakerText) {
    // Intel and AMD are found whatever their case. Any other name gives its first three letters
    // upper-cased, or fewer if the name is shorter.
    const std::pair<const char*, const char*> cases[] = {
        {"Intel(R) Core(TM)2 Duo", "Intel"},
        {"intel pentium", "Intel"},
        {"AMD Athlon(tm) 64", "AMD"},
        {"amd sempron", "AMD"},
        {"VIA Nehemiah", "VIA"},
        {"Cyrix", "CYR"},
        {"ab", "AB"},
    };
    for (const auto& [name, maker] : cases)
        EXPECT_EQ(cpuMakerText(QLatin1String(name)), QLatin1String(maker)) << name;
}

TEST(ValueRules, DriveFirmware) {
    // The expected firmware is the text after the long underscore run that follows the model, up
    // to the next long run. An id without such a run gives nothing.
    const std::pair<const char*, const char*> cases[] = {
        {"IDE\\CDROMMAKER_DVD-RW_X1________________1.07____\\5&1A2B&0&1.0.0", "1.07"},
        {"IDE\\CDROMHL-DT-ST_DVDRAM_GSA-H62N_______________CL00____\\5&2F6A9B1&0&0.0.0", "CL00"},
        {"IDE\\CDROMMAKER____FW_1__2", "FW12"}, // no second run: up to the end, short runs dropped
        {"USBSTOR\\CDROM&VEN_X&PROD_Y\\0001", ""},
        {"A___B", ""},
        {"", ""},
    };
    for (const auto& [id, firmware] : cases)
        EXPECT_EQ(driveFirmware(QLatin1String(id)), QLatin1String(firmware)) << id;
}

TEST(ValueRules, InstallDateAndNames) {
    // A yyyymmdd… timestamp becomes dd.mm.yyyy, and an empty input leaves only the two dots.
    EXPECT_EQ(installDateText(QStringLiteral("20070105093000.000000+060")), QStringLiteral("05.01.2007"));
    EXPECT_EQ(installDateText(QString()), QStringLiteral(".."));
    // Leading blanks, tabs and control characters are removed, while trailing blanks are kept.
    EXPECT_EQ(trimLeadingBlanks(QStringLiteral(" \t\x01Intel  ")), QStringLiteral("Intel  "));

    // Slash, backslash, newline and tab each become an underscore, while dots and non-ASCII
    // letters are kept.
    const std::pair<const char*, const char*> names[] = {
        {"Jan Novák", "Jan Novák"}, {"a/b", "a_b"}, {"..\\..\\x", ".._.._x"}, {"line\nbreak", "line_break"},
        {"tab\there", "tab_here"},  {"", ""},
    };
    for (const auto& [owner, part] : names)
        EXPECT_EQ(fileNamePart(QString::fromUtf8(owner)), QString::fromUtf8(part)) << owner;
}

TEST(ValueRules, ParseInteger) {
    EXPECT_EQ(parseInteger(QStringLiteral("250059350016")), 250059350016LL);
    EXPECT_EQ(parseInteger(QStringLiteral("-1")), -1);
    // Only a whole decimal string with an optional minus passes. Blanks, fractions, hex, NULL and
    // a value too large for qint64 give no value.
    for (const char* bad : {"", "NULL", "1.5", " 12", "12 ", "0x10", "99999999999999999999"})
        EXPECT_FALSE(parseInteger(QLatin1String(bad)).has_value()) << bad;
}
