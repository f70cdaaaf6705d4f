/*
 * Tests ReportVariables, a table of named texts. Names match without regard to case, and a later
 * set replaces the value while keeping the first spelling. expand replaces each bracketed known
 * name in one pass.
 */
#include "core/report/ReportVariables.h"
#include "support/core/CoreEnvironment.h"

namespace {

class ReportVariablesTest : public CoreTest {};

TEST_F(ReportVariablesTest, NamesMatchWithoutCaseAndSettingReplaces) {
    ReportVariables vars;
    vars.set(QStringLiteral("OSHWHead"), QStringLiteral("first"));
    vars.set(QStringLiteral("oshwhead"), QStringLiteral("second"));
    EXPECT_EQ(vars.size(), 1);
    EXPECT_EQ(vars.value(QStringLiteral("OSHWHEAD")), QStringLiteral("second"));
    // The list still spells the name as the first set gave it, "OSHWHead", though the second set
    // replaced the value.
    EXPECT_EQ(vars.names(), QStringList{QStringLiteral("OSHWHead")});
    EXPECT_FALSE(vars.contains(QStringLiteral("OSHW")));
}

struct ExpandCase {
    const char* name;
    QString text;
    QString expected;
};

class ReportExpandTest : public CoreTest, public ::testing::WithParamInterface<ExpandCase> {};

// PCOWNER's value itself holds bracketed names, so getting that value back unchanged shows that
// inserted text is never expanded again.
TEST_P(ReportExpandTest, PutsValuesInOnce) {
    ReportVariables vars;
    vars.set(QStringLiteral("PCOWNER"), QStringLiteral("[PCOWNERE] [DATE]"));
    vars.set(QStringLiteral("PCOWNERE"), QStringLiteral("Majitel PC:"));
    vars.set(QStringLiteral("L2 CACHE"), QStringLiteral("L2 Cache:"));
    vars.set(QStringLiteral("EMPTY"), QString());
    EXPECT_EQ(vars.expand(GetParam().text), GetParam().expected);
}

// The innermost bracket pair is the one taken. For example, "[[PCOWNERE]]" gives "[Majitel PC:]",
// and the outer brackets stay as text.
const ExpandCase kExpandCases[] = {
    {"plain", "[PCOWNERE]", "Majitel PC:"},
    {"caseInsensitive", "[pcownere]", "Majitel PC:"},
    {"nameWithBlank", "[L2 CACHE]", "L2 Cache:"},
    {"valueWithBracketsStaysLiteral", "[PCOWNER]", "[PCOWNERE] [DATE]"},
    {"unknownNameStays", "[NOPE] x", "[NOPE] x"},
    {"textAround", "a [PCOWNERE] b", "a Majitel PC: b"},
    {"emptyValue", "<[EMPTY]>", "<>"},
    {"unclosed", "a [PCOWNERE", "a [PCOWNERE"},
    {"nestedOpen", "[[PCOWNERE]]", "[Majitel PC:]"},
    {"lonelyClose", "] [PCOWNERE]", "] Majitel PC:"},
    {"twoInARow", "[PCOWNERE][PCOWNERE]", "Majitel PC:Majitel PC:"},
};

INSTANTIATE_TEST_SUITE_P(Cases, ReportExpandTest, ::testing::ValuesIn(kExpandCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
