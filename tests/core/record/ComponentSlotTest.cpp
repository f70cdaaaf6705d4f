/*
 * Checks the table of 21 component slots. Lookup by name gives the slot, or nullptr for an unknown
 * name. The image, key and file names each slot gives are checked against the exact strings
 * expected.
 */
#include "core/record/ComponentSlot.h"
#include "support/core/CoreEnvironment.h"

namespace {

class ComponentSlotTest : public CoreTest {};

TEST_F(ComponentSlotTest, Names) {
    ASSERT_EQ(componentSlots().size(), 21u);
    const ComponentSlot* card = findComponentSlot("GrafickaKarta");
    ASSERT_NE(card, nullptr);
    // The two image names differ in the case of the middle "k", so one cannot be derived from the
    // other by a single spelling rule.
    EXPECT_EQ(card->lastDayImage(), "ZarukaGrafickakartaPozor");
    EXPECT_EQ(card->validImage(), "ZarukaGrafickaKartaAno");
    const ComponentSlot* memory = findComponentSlot("1Pamet");
    EXPECT_EQ(memory->fromKey(), "1MemoryFrom");
    EXPECT_EQ(memory->warrantyFile(), "_Zaruka1Pamet.ini");
    EXPECT_EQ(findComponentSlot("SitovaKarta")->presenceFile, QByteArray("_MAC.ext"));
    EXPECT_EQ(findComponentSlot("Zdroj")->toKey(), "PowerSupplyTo");
    EXPECT_EQ(findComponentSlot("nope"), nullptr);
}

} // namespace
