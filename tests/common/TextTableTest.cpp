#include "common/TextTable.h"

#include <gtest/gtest.h>

namespace {

const TextEntry kTable[] = {
    {"Dialogs", "Kept", "Ponecháno", "", TextProperty::Held},
    {"Dialogs", "NotKept", "Výchozí text", "", TextProperty::Held},
};

// What a window kept from its language file wins; a key it did not keep
// falls back to the table's Czech default; a key of no entry is empty.
TEST(TextTable, KeptTextFallsBackToTheCzechDefault) {
    const QHash<QString, QString> kept{{QStringLiteral("Kept"), QStringLiteral("Kept text")},
                                       {QStringLiteral("Other"), QStringLiteral("Other text")}};
    const struct {
        const char* key;
        const char* expected;
    } cases[] = {
        {"Kept", "Kept text"},
        {"NotKept", "Výchozí text"},
        {"Other", "Other text"},
        {"Unknown", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(keptText(kept, kTable, c.key), QString::fromUtf8(c.expected)) << c.key;
}

} // namespace
