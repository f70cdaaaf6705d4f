#pragma once

#include "detect/DetectedValues.h"
#include "detect/OsVersionSource.h"
#include "detect/RegistrySource.h"
#include "detect/WmiSource.h"

#include <functional>

namespace detect {

// The sources a detection reads.
struct DetectionSources {
    WmiSource* wmi = nullptr;
    RegistrySource* registry = nullptr;
    OsVersionSource* osVersion = nullptr;
};

// The fixed sequence of detection steps over the sources. Each step sets
// values and then reports its gauge position and status text; steps that
// find nothing in range report nothing.
class DetectionSequence {
public:
    using Progress = std::function<void(int percent, const QString& status)>;
    using Notice = std::function<void(const QString& text)>;
    using Stopped = std::function<bool()>;

    explicit DetectionSequence(const DetectionSources& sources);

    void setProgress(Progress progress) { m_progress = std::move(progress); }
    // A plain message to the user (a drive without medium).
    void setNotice(Notice notice) { m_notice = std::move(notice); }
    // Asked before each step: true ends the run there, keeping what the
    // steps before found.
    void setStopped(Stopped stopped) { m_stopped = std::move(stopped); }

    void run(DetectedValues& values);
    // The adapter at position k of the list was chosen.
    void chooseNetworkAdapter(DetectedValues& values, int k);

    // The step texts; the owner step's is the owner caption.
    static QString ownerStatus();

private:
    void step(int percent, const QString& status);
    void operatingSystem(DetectedValues& values);
    void cdDvdDrives(DetectedValues& values);
    void processors(DetectedValues& values);
    void diskDrives(DetectedValues& values);
    void computer(DetectedValues& values);
    void networkAdapters(DetectedValues& values);
    void memoryModules(DetectedValues& values);
    void printers(DetectedValues& values);
    static void setAdapterAddresses(DetectedValues& values, const class WmiRow& row);

    DetectionSources m_sources;
    Progress m_progress;
    Notice m_notice;
    Stopped m_stopped;
};

} // namespace detect
