// What Add writes from the window reads back by the reading rules.
#include "GoldenRecord.h"
#include "MainWindowFixture.h"
#include "support/Controls.h"

#include "core/record/OwnerFields.h"
#include "core/record/RecordReader.h"

#include <QPushButton>

namespace {

// Keys each field's read value by its file suffix, walking OwnerFields::readOrder(); if two fields
// shared a suffix, QMap::insert would keep only the later one and the map would shrink.
QMap<QString, FieldValue> bySuffix(const OwnerRecordValue& record) {
    QMap<QString, FieldValue> map;
    for (const OwnerField* field : OwnerFields::readOrder())
        map.insert(field->suffixText(), record[*field]);
    return map;
}

// Saves a new owner through the window's add button after GoldenRecord fills every control, then
// reads the owner's files back with RecordReader and checks each value by its suffix.
TEST_F(MainWindowTest, WhatAddWritesReadsBack) {
    newOwner();
    GoldenRecord::fill(w());
    control<QPushButton>(w(), "BtnPridat")->click();
    const auto values = bySuffix(RecordReader::read(GoldenRecord::owner).value());
    // Besides the count of files, this catches two fields sharing a suffix, since they would
    // collapse into one key.
    ASSERT_EQ(values.size(), OwnerFields::FieldCount - 1); // every file but the owner-list file
    const std::pair<const char*, QString> expected[] = {
        {"_Firma.ext", "Firma s.r.o.\nDlouhá 12"},
        {"_Oddeleni.ext", " "},
        {"_Sestaveno.ext", "5.3.2007"},
        {"_OS.ext", "??? Linux"},
        {"_SerioveCisloOS.ext", "ABCDE-FGHIJ-KLMNO-PQRST-UVWXY"},
        {"_Kodeky.ext", ""},
        {"_ASPI.ext", "4.71\n2"},
        {"_Maska.ext", ""},
        {"_ZdrojKabelaz.ext", "BTX Modular"},
    };
    // A lookup by a suffix the map lacks returns a default FieldValue instead of failing, so the
    // size is asserted first.
    for (const auto& [suffix, value] : expected) {
        EXPECT_TRUE(values.value(QLatin1String(suffix)).stored) << suffix;
        EXPECT_EQ(values.value(QLatin1String(suffix)).text, value) << suffix;
    }
    EXPECT_FALSE(values.value(QStringLiteral("_Skupina.ext")).stored);
    EXPECT_TRUE(values.value(QStringLiteral("_CPUDualCore.ini")).partner);
    // The owner-list file is left out of the read map, so it is checked separately: it must name
    // the owner.
    EXPECT_EQ(
        RecordReader::ownerName(TestEnv::documentsFolder() + GoldenRecord::owner + "_Majitel.maj").value(),
        GoldenRecord::owner);
}

} // namespace
