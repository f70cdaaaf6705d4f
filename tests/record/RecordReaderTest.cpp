// Reading a stored record back by the reading rules.
#include "GoldenRecord.h"
#include "MainWindowFixture.h"

#include "common/AppError.h"
#include "core/OwnerFields.h"
#include "core/RecordReader.h"

#include <QPushButton>

namespace {

QMap<QString, RecordReader::StoredValue> bySuffix(const std::vector<RecordReader::StoredValue>& values) {
    QMap<QString, RecordReader::StoredValue> map;
    for (const RecordReader::StoredValue& value : values)
        map.insert(value.field->suffixText(), value);
    return map;
}

TEST_F(MainWindowTest, WhatAddWritesReadsBack) {
    newOwner();
    GoldenRecord::fill(w());
    w().BtnPridat->click();
    const auto values = bySuffix(RecordReader::read(GoldenRecord::owner));
    ASSERT_EQ(values.size(), 86);
    const std::pair<const char*, QString> expected[] = {
        {"_Firma.ext", "Firma s.r.o.\nDlouhá 12"},
        {"_Oddeleni.ext", " "},
        {"_Sestaveno.ext", "5.3.2007"},
        {"_OS.ext", "??? Linux"},
        {"_SerioveCisloOS.ext", "ABCDE-FGHIJ-KLMNO-PQRST-UVWXY"},
        {"_Kodeky.ext", ""},
        {"_ASPI.ext", "4.71\n2"},
        {"_Maska.ext", ""},
        {"_CPUDualCore.ini", "1"},
        {"_ZdrojKabelaz.ext", "BTX Modular"},
    };
    for (const auto& [suffix, value] : expected) {
        EXPECT_TRUE(values.value(QLatin1String(suffix)).present) << suffix;
        EXPECT_EQ(values.value(QLatin1String(suffix)).value, value) << suffix;
    }
    EXPECT_FALSE(values.value(QStringLiteral("_Skupina.ext")).present);
    EXPECT_EQ(RecordReader::ownerName(TestEnv::documentsFolder() + GoldenRecord::owner + "_Majitel.maj"),
              GoldenRecord::owner);
}

TEST_F(MainWindowTest, ReaderFollowsTheLoadingOrder) {
    const auto& order = OwnerFields::readOrder();
    ASSERT_EQ(order.size(), 86u);
    QStringList suffixes;
    for (const OwnerField* field : order)
        suffixes << field->suffixText();
    // Where loading differs from writing: the graphics card's version before
    // its interface, and the computer name and domain before the address.
    EXPECT_LT(suffixes.indexOf("_GrafikaVerze.ext"), suffixes.indexOf("_GrafikaKonektor.ext"));
    EXPECT_LT(suffixes.indexOf("_Skupina.ext"), suffixes.indexOf("_IP.ext"));
    EXPECT_EQ(suffixes.first(), QStringLiteral("_Telefon.ext"));
    EXPECT_EQ(suffixes.last(), QStringLiteral("_ZdrojKabelaz.ext"));
    for (int i = 0; i < int(order.size()); ++i)
        EXPECT_EQ(order[size_t(i)]->readStep, i + 1);
}

TEST_F(MainWindowTest, DualCoreIsReadOnlyWithAProcessorFile) {
    writeFileBytes(TestEnv::dataFolder() + "Solo_CPUDualCore.ini", "[DualCore]\r\nChecked=1\r\n");
    auto values = bySuffix(RecordReader::read(QStringLiteral("Solo")));
    EXPECT_EQ(values.value(QStringLiteral("_CPUDualCore.ini")).value, QStringLiteral("0"));
    writeFileBytes(TestEnv::dataFolder() + "Solo_CPU.ext", "AMD\r\n");
    values = bySuffix(RecordReader::read(QStringLiteral("Solo")));
    EXPECT_EQ(values.value(QStringLiteral("_CPUDualCore.ini")).value, QStringLiteral("1"));
}

TEST_F(MainWindowTest, ReaderRefusesAnUnsafeName) {
    EXPECT_THROW(RecordReader::read(QStringLiteral("../x")), AppError);
}

TEST(OwnerFieldsTable, EveryFieldOnceWithItsSlotKeyFiles) {
    QStringList suffixes;
    QStringList slotFiles;
    for (const OwnerField& field : OwnerFields::fields()) {
        EXPECT_FALSE(suffixes.contains(field.suffixText())) << field.suffix;
        suffixes << field.suffixText();
        if (*field.slot)
            slotFiles << field.suffixText();
    }
    EXPECT_EQ(suffixes.size(), 87);
    EXPECT_EQ(slotFiles.size(), 21);
    for (const ComponentSlot& slot : componentSlots())
        EXPECT_EQ(
            OwnerFields::byControl(OwnerFields::bySuffix(QLatin1String(slot.presenceFile))->controlName())
                ->slot,
            std::string(slot.key))
            << slot.key;
    EXPECT_EQ(OwnerFields::detailSuffixes().size(), 90);
    EXPECT_EQ(OwnerFields::dataSuffixes().size(), 176);
}

} // namespace
