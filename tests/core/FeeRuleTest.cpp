/*
 * Checks the fee total computed from a set of inputs and the text it is shown as. Each case gives
 * an amount, an optional percent and three optional fixed sums. The expected text carries the
 * float's full digits, so single-precision rounding is part of the result: 6 percent of 12345
 * shows as 740.700012207031.
 */
#include "core/FeeRule.h"

#include <gtest/gtest.h>

namespace {

struct FeeCase {
    const char* name;
    FeeRule::Inputs inputs;
    const char* text; // with "." as the decimal separator
};

// Empty braces leave an input unset, and with nothing set the total is 0; 10000 at 6 percent plus
// 600, 400 and 500 traces to 2100.
const FeeCase kFeeCases[] = {
    {"nothingOn", {10000, {}, {}, {}, {}}, "0"},
    {"sixPercentOfTheDefault", {10000, 6.0, {}, {}, {}}, "600"},
    {"everythingAtTheDefaults", {10000, 6.0, 600, 400, 500}, "2100"},
    {"singlePrecisionShows", {12345, 6.0, {}, {}, {}}, "740.700012207031"},
    {"fourAndAHalfPercentAndTheSystem", {10000, 4.5, 600, {}, {}}, "1050"},
    {"threeAndAHalfPercent", {333, 3.5, {}, {}, {}}, "11.6549997329712"},
    {"twoAndAHalfPercentOfTheLeast", {1, 2.5, {}, {}, {}}, "0.025000000372529"},
    {"largestAmount", {999999, 6.0, 5000, 5000, 5000}, "74999.9375"},
    {"fixedItemsOnly", {10000, {}, 1, 2, 3}, "6"},
    {"percentOfFourPercent", {777, 4.0, {}, 1, {}}, "32.0800018310547"},
    {"threePercentPlusService", {12345, 3.0, {}, {}, 500}, "870.349975585938"},
};

TEST(FeeRuleTest, TotalsAsShown) {
    for (const FeeCase& c : kFeeCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FeeRule::text(FeeRule::total(c.inputs), QStringLiteral(".")), QLatin1String(c.text));
    }
}

// The separator passed in takes the place of "."; a whole total such as 600 shows no separator at
// all.
TEST(FeeRuleTest, DecimalSeparatorOfTheLocale) {
    const float total = FeeRule::total({12345, 6.0, {}, {}, {}});
    EXPECT_EQ(FeeRule::text(total, QStringLiteral(",")), "740,700012207031");
    EXPECT_EQ(FeeRule::text(600.0f, QStringLiteral(",")), "600");
}

} // namespace
