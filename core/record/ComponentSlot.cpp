/*
 * Holds the 21 component slots as a function-local static table that is built on the first call.
 * findComponentSlot returns a pointer into that table, and lastDayImage derives a status image
 * name from a slot's key.
 */
#include "core/record/ComponentSlot.h"

const std::array<ComponentSlot, ComponentSlotCount>& componentSlots() {
    static const std::array<ComponentSlot, ComponentSlotCount> table{{
        {"ZakladniDeska", "Motherboard", "_ZDJmeno.ext"},
        {"GrafickaKarta", "GraphicCard", "_GrafikaJmeno.ext"},
        {"1CDDVD", "1CDDVD", "_CDDVD1Jmeno.ext"},
        {"2CDDVD", "2CDDVD", "_CDDVD2Jmeno.ext"},
        {"CPU", "CPU", "_CPU.ext"},
        {"1Harddisk", "1Harddisk", "_1Harddisk.ext"},
        {"2Harddisk", "2Harddisk", "_2Harddisk.ext"},
        {"3Harddisk", "3Harddisk", "_3Harddisk.ext"},
        {"4Harddisk", "4Harddisk", "_4Harddisk.ext"},
        {"1Pamet", "1Memory", "_1Pamet.ext"},
        {"2Pamet", "2Memory", "_2Pamet.ext"},
        {"3Pamet", "3Memory", "_3Pamet.ext"},
        {"4Pamet", "4Memory", "_4Pamet.ext"},
        {"1AVKarta", "1AVCard", "_1AVKarta.ext"},
        {"2AVKarta", "2AVCard", "_2AVKarta.ext"},
        {"HerniZarizeni", "PlayDevice", "_HerniZarizeni.ext"},
        {"Monitor", "Monitor", "_Monitor.ext"},
        {"Tiskarna", "Printer", "_Tiskarna.ext"},
        {"Case", "Case", "_Case.ext"},
        {"Zdroj", "PowerSupply", "_Zdroj.ext"},
        {"SitovaKarta", "NetworkCard", "_MAC.ext"},
    }};
    return table;
}

// A linear search that compares keys case-sensitively; the returned pointer stays valid for the
// program's run.
const ComponentSlot* findComponentSlot(const QString& key) {
    for (const ComponentSlot& slot : componentSlots())
        if (key == QLatin1String(slot.key))
            return &slot;
    return nullptr;
}

QString ComponentSlot::lastDayImage() const {
    // The graphics card is handled apart because the general pattern would give
    // "ZarukaGrafickaKartaPozor".
    if (qstrcmp(key, "GrafickaKarta") == 0)
        return QStringLiteral("ZarukaGrafickakartaPozor");
    // Every other slot follows the pattern, e.g. key "CPU" gives "ZarukaCPUPozor".
    return QStringLiteral("Zaruka%1Pozor").arg(QLatin1String(key));
}
