/*
 * Checks that FeeRule computes an exact total in thousandths and that FeeRule::text prints it with
 * a given decimal separator. Each table case goes through totalThousandths and then text with a
 * full stop, and the result is compared as a string, so no floating-point rounding can hide in it.
 * The second test keeps one total fixed and varies only the separator, adding whole, zero and
 * negative totals.
 */
#include "core/tools/FeeRule.h"

#include <gtest/gtest.h>

namespace {

struct FeeCase {
    const char* name;
    // An amount, a rate in tenths of a percent, then three items added in whole units; an empty
    // field adds nothing. E.g. {777, 40, {}, 1, {}}: 777 × 4.0% = 31.08, plus 1, gives 32.08.
    FeeRule::Inputs inputs;
    const char* text; // with "." as the decimal separator
};

// Most totals are no binary fraction: single precision showed
// 555.525024414063 for 555.525, double holds no such total exactly either.
const FeeCase kFeeCases[] = {
    {"nothingOn", {10000, {}, {}, {}, {}}, "0"},
    {"sixPercentOfTheDefault", {10000, 60, {}, {}, {}}, "600"},
    {"everythingAtTheDefaults", {10000, 60, 600, 400, 500}, "2100"},
    {"sixPercent", {12345, 60, {}, {}, {}}, "740.7"},
    {"fourAndAHalfPercent", {12345, 45, {}, {}, {}}, "555.525"},
    {"fourAndAHalfPercentAndTheSystem", {10000, 45, 600, {}, {}}, "1050"},
    {"threeAndAHalfPercent", {333, 35, {}, {}, {}}, "11.655"},
    {"twoAndAHalfPercentOfTheLeast", {1, 25, {}, {}, {}}, "0.025"},
    {"sixPercentOfTheLeast", {1, 60, {}, {}, {}}, "0.06"},
    {"largestAmountAndItems", {999999, 60, 5000, 5000, 5000}, "74999.94"},
    {"largestAmountAtTwoAndAHalf", {999999, 25, {}, {}, {}}, "24999.975"},
    {"largestAmountAtThreeAndAHalfAndItems", {999999, 35, 5000, 5000, 5000}, "49999.965"},
    {"fixedItemsOnly", {10000, {}, 1, 2, 3}, "6"},
    {"fourPercentAndPrograms", {777, 40, {}, 1, {}}, "32.08"},
    {"threePercentAndService", {12345, 30, {}, {}, 500}, "870.35"},
    {"quarterOfAUnit", {10, 25, {}, {}, {}}, "0.25"},
};

TEST(FeeRuleTest, TotalsAreTheExactDecimal) {
    for (const FeeCase& c : kFeeCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FeeRule::text(FeeRule::totalThousandths(c.inputs), QStringLiteral(".")),
                  QLatin1String(c.text));
    }
}

// The separator of each language: Czech, Dutch and French a comma, English
// a full stop; whole totals have none.
TEST(FeeRuleTest, DecimalSeparatorAsGiven) {
    struct SeparatorCase {
        const char* separator;
        const char* fraction;
    };
    for (const SeparatorCase& c : {SeparatorCase{",", "555,525"}, SeparatorCase{".", "555.525"}}) {
        SCOPED_TRACE(c.separator);
        const QString separator = QString::fromLatin1(c.separator);
        EXPECT_EQ(FeeRule::text(FeeRule::totalThousandths({12345, 45, {}, {}, {}}), separator),
                  QLatin1String(c.fraction));
        EXPECT_EQ(FeeRule::text(600000, separator), "600");
        EXPECT_EQ(FeeRule::text(0, separator), "0");
        // -1500 thousandths print as -1, the separator, then 5: trailing zeros of the fraction are
        // dropped and the sign stays in front.
        EXPECT_EQ(FeeRule::text(-1500, separator), QStringLiteral("-1") + separator + QStringLiteral("5"));
    }
}

} // namespace
