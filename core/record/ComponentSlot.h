#pragma once

#include <QString>
#include <array>

// The 21 component slots in their fixed order, with the key used in file
// and control names and the English stem used in language keys.
struct ComponentSlot {
    const char* key;          // "ZakladniDeska"
    const char* english;      // "Motherboard"
    const char* presenceFile; // owner field file whose presence shows the slot

    QString warrantyFile() const { return QStringLiteral("_Zaruka%1.ini").arg(QLatin1String(key)); }
    QString settingsFile() const { return QStringLiteral("_Settings%1.ini").arg(QLatin1String(key)); }
    QString serialFile() const { return QStringLiteral("_SN%1.ext").arg(QLatin1String(key)); }
    QString noteFile() const { return QStringLiteral("_Poznamky%1.ext").arg(QLatin1String(key)); }
    QString fromKey() const { return QLatin1String(english) + QLatin1String("From"); }
    QString toKey() const { return QLatin1String(english) + QLatin1String("To"); }
    // Main window status images; the graphics card's last-day image is
    // spelled with a lower-case k.
    QString validImage() const { return QStringLiteral("Zaruka%1Ano").arg(QLatin1String(key)); }
    QString expiredImage() const { return QStringLiteral("Zaruka%1Ne").arg(QLatin1String(key)); }
    QString lastDayImage() const;
};

inline constexpr int ComponentSlotCount = 21;
const std::array<ComponentSlot, ComponentSlotCount>& componentSlots();
// nullptr when no slot has that key.
const ComponentSlot* findComponentSlot(const QString& key);
