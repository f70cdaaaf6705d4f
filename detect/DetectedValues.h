#pragma once

#include <QString>
#include <QStringList>
#include <array>

namespace detect {

// What the main window shows: every value field, the two drop-down lists
// with their captions, and the marks. A detection only ever sets values.
struct DetectedValues {
    enum class Tint { Face, LightBlue }; // background of a drive's fields

    // A value field next to a drop-down list standing in the same place.
    struct Choice {
        QString caption; // the label above
        QString single;  // the static text
        bool singleShown = true;
        QStringList items; // the drop-down list
        int current = -1;
        bool listShown = false;
        bool listEnabled = false;
        bool listWindowColour = false; // else coloured like the window background
        QString chosen() const {
            return current >= 0 && current < items.size() ? items.at(current) : QString();
        }
    };

    static Choice choice(const QString& caption) {
        Choice c;
        c.caption = caption;
        return c;
    }

    QString owner;
    QString organization;
    QString os;
    QString servicePack;
    QString installDate;
    QString productKey;
    QString board;
    QString bios;
    QString graphicCard;
    QString graphicDriver;
    QString cd1, cd1Firmware, cd2, cd2Firmware;
    QString cpu;
    QString cpuType;
    bool dualCore = false;
    std::array<QString, 4> disk;
    std::array<QString, 4> diskInterface;
    std::array<Tint, 4> diskTint{Tint::Face, Tint::Face, Tint::Face, Tint::Face};
    QString computerName;
    QString domain;
    QString group;
    Choice network = choice(QStringLiteral("Network Card:"));
    QString ipAddress;
    QString mask;
    QString macAddress;
    bool dhcp = false;
    std::array<QString, 4> memory;
    QString monitor;
    Choice printer = choice(QStringLiteral("Printer:"));
};

} // namespace detect
