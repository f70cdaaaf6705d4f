// The rule that tells a published version text newer than the running one.
#include "core/tools/UpdateVersion.h"

#include <gtest/gtest.h>

namespace {

using UpdateVersion::Verdict;

struct VersionCase {
    const char* published;
    Verdict verdict;
};

// Against the running 3.6, surrounding whitespace, a line end, the three leading bytes of one
// case, extra zero parts and leading zeros still compare equal, and parts compare as numbers, so
// 3.10 is newer. Any other character, an empty part, five parts, a part too large or a second line
// makes the text Unreadable rather than NotNewer.
const VersionCase kVersionCases[] = {
    {"3.6", Verdict::NotNewer},
    {"3.6\r\n", Verdict::NotNewer},
    {" 3.6 ", Verdict::NotNewer},
    {"\xEF\xBB\xBF"
     "3.6",
     Verdict::NotNewer},
    {"3.6.0", Verdict::NotNewer},
    {"3.5", Verdict::NotNewer},
    {"2.9.9", Verdict::NotNewer},
    {"03.06", Verdict::NotNewer},
    {"3.7", Verdict::Newer},
    {"3.10", Verdict::Newer},
    {"3.6.1", Verdict::Newer},
    {"4", Verdict::Newer},
    {"", Verdict::Unreadable},
    {"\r\n", Verdict::Unreadable},
    {"3.", Verdict::Unreadable},
    {".6", Verdict::Unreadable},
    {"3..6", Verdict::Unreadable},
    {"3.6a", Verdict::Unreadable},
    {"v3.7", Verdict::Unreadable},
    {"-3.7", Verdict::Unreadable},
    {"3.7 beta", Verdict::Unreadable},
    {"1.2.3.4.5", Verdict::Unreadable},
    {"99999999999.0", Verdict::Unreadable},
    {"<html><body>404 Not Found</body></html>", Verdict::Unreadable},
    {"3.7\n3.8", Verdict::Unreadable},
};

TEST(UpdateVersionTest, PublishedTextAgainstTheRunningVersion) {
    for (const VersionCase& c : kVersionCases) {
        SCOPED_TRACE(c.published);
        // QByteArray(c.published) stops at the first zero byte, so each case is the C string
        // exactly as written.
        EXPECT_EQ(UpdateVersion::compare(QStringLiteral("3.6"), QByteArray(c.published)), c.verdict);
    }
    // A long body is no version, whatever it starts with.
    EXPECT_EQ(UpdateVersion::compare(QStringLiteral("3.6"), "3.7" + QByteArray(100, ' ') + "x"),
              Verdict::Unreadable);
    // Five thousand digits are refused as too long, although every character is a digit.
    EXPECT_EQ(UpdateVersion::compare(QStringLiteral("3.6"), QByteArray(5000, '7')), Verdict::Unreadable);
    // An unreadable running version never makes anything newer.
    EXPECT_EQ(UpdateVersion::compare(QStringLiteral("dev"), "3.7"), Verdict::Unreadable);
}

} // namespace
