#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <functional>

namespace detect {

// The values that go into a hardware list file, as the window holds them.
struct HardwareListValues {
    QString owner;
    QString company;
    QString servicePack;
    QString buildDate;
    QString productKey;
    QString motherboard;
    QString bios;
    QString graphicCard;
    QString graphicDriver;
    QString cd1, cd1Firmware, cd2, cd2Firmware;
    std::array<QString, 4> disk;
    std::array<QString, 4> diskInterface;
    QString cpu; // the processor name as shown
    bool dualCore = false;
    QString cpuFrequency; // already in GHz; empty when not known
    QString cpuType;
    QString computerName;
    QString domain;
    QString group;
    QString networkChosen; // the item chosen in the adapter list
    QString networkSingle; // the single adapter's description
    bool dhcp = false;
    QString ipAddress;
    QString mask;
    QString macAddress;
    std::array<QString, 4> memory;
    QString monitor;
    QString printer;
};

namespace HardwareList {

// The format-version tag both programs agree on.
inline constexpr const char* kTag = "35429929";

// "HWList_<owner>.det", the owner made fit for a file name.
QString fileName(const QString& owner);

// The exact bytes of the file: one record per value in fixed order, each
// "[S]" CR LF "S=value" CR LF, a lone-CR line (0D 0D 0A), "Temp" last.
// gauge, when given, gets the progress after each record's turn.
QByteArray bytes(const HardwareListValues& values, const std::function<void(int)>& gauge = {});

// Writes the file whole or not at all; on failure returns false and the
// reason in error.
bool save(const QString& path, const QByteArray& bytes, QString* error);

} // namespace HardwareList
} // namespace detect
