/*
 * Tests decodeProductKey, which turns the 15 key bytes inside a DigitalProductId value into a
 * 25-character key in five groups split by dashes. It also tests readWindowsProductKey, which
 * fetches that value through a registry source: a recorded fixture, a fixture whose value is too
 * short, and NoRegistry.
 */
#include "DetectTest.h"

#include "detect/ProductKey.h"
#include "detect/platform/FixtureRegistry.h"

using namespace detect;

namespace {
// Puts the key bytes at offset 52 inside a value filled with 0x5A, copying only what fits. With 15
// key bytes the size must reach 67 for the whole key to fit, which the 67 and 66 cases check.
QByteArray valueWithKey(const QByteArray& keyBytes, int size = 164) {
    QByteArray value(size, '\x5A'); // bytes around the key must not matter
    for (int i = 0; i < keyBytes.size() && 52 + i < size; ++i)
        value[52 + i] = keyBytes.at(i);
    return value;
}
} // namespace

TEST(ProductKey, DecodesByteFixtures) {
    // Setting the first byte to 1 changes the last character, 23 gives 9, and 24 carries into the
    // next position. So the key reads as base 24 with its last character least significant.
    const struct {
        QByteArray value;
        const char* key;
    } cases[] = {
        {valueWithKey(QByteArray::fromHex("05b5ac781d860411b0518d152aea01")),
         "KQ7TW-M2HP3-9XCRJ-GV4D8-YT6BH"},
        {valueWithKey(QByteArray(15, '\0')), "BBBBB-BBBBB-BBBBB-BBBBB-BBBBB"},
        {valueWithKey(QByteArray("\x01", 1) + QByteArray(14, '\0')), "BBBBB-BBBBB-BBBBB-BBBBB-BBBBC"},
        {valueWithKey(QByteArray(1, '\x17') + QByteArray(14, '\0')), "BBBBB-BBBBB-BBBBB-BBBBB-BBBB9"},
        {valueWithKey(QByteArray(1, '\x18') + QByteArray(14, '\0')), "BBBBB-BBBBB-BBBBB-BBBBB-BBBCB"},
        {valueWithKey(QByteArray(15, '\0'), 67), "BBBBB-BBBBB-BBBBB-BBBBB-BBBBB"},
        {valueWithKey(QByteArray(15, '\0'), 66), ""},
        {QByteArray(), ""},
    };
    for (const auto& c : cases) {
        const QString key = decodeProductKey(c.value);
        EXPECT_EQ(key, QLatin1String(c.key)) << c.value.toHex().toStdString();
        if (!key.isEmpty()) {
            // A decoded key is 29 characters long: 25 key characters plus 4 dashes.
            EXPECT_EQ(key.size(), 29);
            EXPECT_FALSE(key.startsWith(QLatin1Char('-')) || key.endsWith(QLatin1Char('-')));
        }
    }
}

TEST(ProductKey, DecodingLeavesTheValueUnchanged) {
    const QByteArray value = valueWithKey(QByteArray::fromHex("05b5ac781d860411b0518d152aea01"));
    const QByteArray copy = value;
    // The input value must come out of decoding unchanged.
    decodeProductKey(value);
    EXPECT_EQ(value, copy);
}

TEST(ProductKey, ReadsTheRegistryValue) {
    FixtureRegistry fixture(
        FixtureFile::load(TestEnv::fixture(QStringLiteral("hwlist/HWList_Jan Novak.wmi"))));
    EXPECT_EQ(readWindowsProductKey(fixture), QStringLiteral("KQ7TW-M2HP3-9XCRJ-GV4D8-YT6BH"));

    FixtureRegistry tooShort(FixtureFile::fromText(
        QStringLiteral("[@Registry HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion]\n"
                       "DigitalProductID=hex 00 01 02\n")));
    // A DigitalProductID of three bytes is too short and gives an empty key, as does a source with
    // no registry.
    EXPECT_EQ(readWindowsProductKey(tooShort), QString());
    NoRegistry none;
    EXPECT_EQ(readWindowsProductKey(none), QString());
}
