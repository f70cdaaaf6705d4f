#pragma once

#include "detect/DetectedValues.h"
#include "detect/DetectionSequence.h"
#include "detect/HardwareList.h"

#include <QObject>
#include <condition_variable>
#include <mutex>

namespace detect {

// The utility's work on the sources and the file, run on the main window's
// worker thread: the detection and the export's file. It touches no widget;
// what it finds and how far it is reach the window through queued signals,
// in the order of the steps. The window keeps painting and answering
// meanwhile.
class DetectionWorker : public QObject {
    Q_OBJECT
public:
    explicit DetectionWorker(const DetectionSources& sources);

    // On the worker's thread: the detection over values (it only sets them),
    // then detected() with what it found, also when it was stopped.
    void detect(detect::DetectedValues values);
    // On the worker's thread: the processor's clock speed read anew when
    // readFrequency, the file's bytes made and written to path, then
    // exported().
    void exportList(detect::HardwareListValues values, const QString& path, bool readFrequency);

    // From the window's thread: a running detection ends at its next step,
    // and no longer waits for a notice to be read.
    void stop();
    // From the window's thread, before it asks for a detection: forgets a
    // stop asked for earlier.
    void allowToRun();
    // From the window's thread: the user has read the last notice; the
    // detection goes on.
    void noticeRead();

signals:
    // A step's gauge position, its status text (null for a step that only
    // moves the gauge) and every value so far.
    void stepped(int percent, const QString& status, const detect::DetectedValues& values);
    // A plain message for the user; the detection waits until it is read.
    void notice(const QString& text);
    void detected(const detect::DetectedValues& values);
    void exportStepped(int percent);
    // error: the reason the file could not be written.
    void exported(bool saved, const QString& error);

private:
    void waitUntilNoticeRead();

    DetectionSources m_sources;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_stop = false;
    int m_noticesShown = 0;
    int m_noticesRead = 0;
};

} // namespace detect
