#pragma once

#include "core/backup/BackupArchive.h"

#include <QElapsedTimer>
#include <chrono>
#include <functional>

// The engine's throttle of a backup's progress reports, for writing,
// checking and restoring alike: a report is passed on when it is forced,
// the last of its count, or kInterval after the one before. A total of 0 is
// a count not known yet (files found so far). What it passes on is thinned
// twice more on the way to the bars: BackupJob delivers the latest values
// once per turn of the window's event loop, and the window sets its bars at
// most every kInterval.
class ProgressReporter {
public:
    static constexpr std::chrono::milliseconds kInterval{40};

    // Without percentages only the counts are passed on.
    ProgressReporter(BackupArchive::Progress progress, BackupArchive::Phase phase, bool percentages = true);
    // done of total, the bars at done / total (full when total is 0).
    void report(qint64 done, qint64 total, bool force = false);
    // done of total, the bars at fraction (0 to 1) of the work: where the
    // work is not what is counted.
    void report(qint64 done, qint64 total, double fraction, bool force = false);
    void setPhase(BackupArchive::Phase phase) { m_phase = phase; }

    // One bar's percentage, held to 0 to 100; nothing without a bar.
    static void show(const std::function<void(double percent)>& bar, double percent);

private:
    BackupArchive::Progress m_progress;
    BackupArchive::Phase m_phase;
    QElapsedTimer m_timer;
    bool m_percentages;
    bool m_started = false;
};
