/*
 * Checks that DateForm writes day.month.year without leading zeros, writes a zero-padded
 * year-first form for sorting, and parses only strict day.month.year text, refusing impossible
 * dates, other separators, two-digit years and any surrounding whitespace or line ending.
 */
#include "common/DateForm.h"

#include <gtest/gtest.h>

namespace {

TEST(DateForm, FormatsWithoutLeadingZeros) {
    EXPECT_EQ(DateForm::format(QDate(2007, 3, 5)), "5.3.2007");
    EXPECT_EQ(DateForm::format(QDate(2026, 12, 31)), "31.12.2026");
    EXPECT_EQ(DateForm::sortable(QDate(2007, 3, 5)), "2007.03.05");
}

struct ParseCase {
    const char* text;
    QDate expected; // invalid: refused
};

class DateParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(DateParseTest, ParsesStrictly) {
    const auto parsed = DateForm::parse(QString::fromUtf8(GetParam().text));
    // An invalid expected date means the text must be refused, so parse has to return an empty
    // optional, not a value holding an invalid date.
    if (GetParam().expected.isValid()) {
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(*parsed, GetParam().expected);
    } else {
        EXPECT_FALSE(parsed.has_value());
    }
}

// 29.2.2024 parses but 29.2.2023 and 31.4.2007 do not, so parsing checks each date against the
// calendar, not just the field ranges; a leading zero in day or month is accepted.
INSTANTIATE_TEST_SUITE_P(
    Cases, DateParseTest,
    ::testing::Values(ParseCase{"5.3.2007", QDate(2007, 3, 5)}, ParseCase{"05.03.2007", QDate(2007, 3, 5)},
                      ParseCase{"29.2.2024", QDate(2024, 2, 29)}, ParseCase{"29.2.2023", QDate()},
                      ParseCase{"31.4.2007", QDate()}, ParseCase{"2007-03-05", QDate()},
                      ParseCase{"", QDate()}, ParseCase{"..", QDate()}, ParseCase{"5.3.07", QDate()},
                      ParseCase{" 5.3.2007", QDate()}, ParseCase{"5.3.2007\r\n", QDate()},
                      ParseCase{"0.3.2007", QDate()}, ParseCase{"5.13.2007", QDate()},
                      ParseCase{"\xD9\xA5.3.2007", QDate()}));

} // namespace
