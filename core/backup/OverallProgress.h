#pragma once

#include "core/backup/BackupArchive.h"

#include <vector>

// The overall bar of one operation (writing a pair, checking an archive,
// restoring): its steps share the bar by the work each is expected to take,
// fixed when the operation is planned. The bar never goes back, and shows
// 100 % only when finish() says the operation is done: a step's own end is
// where the next one starts, and until finish() the bar stays below what a
// window rounds to 100.
class OverallProgress {
public:
    explicit OverallProgress(BackupArchive::Progress progress);
    OverallProgress(const OverallProgress&) = delete;
    OverallProgress& operator=(const OverallProgress&) = delete;

    // The steps to come, in order, by their expected work (any unit, the
    // same for all); replaces an earlier plan, the bar keeping what it shows.
    void plan(std::vector<double> weights);
    // The bar at fraction (0 to 1) of step's work, the steps before it done.
    void at(size_t step, double fraction = 0);
    // The progress to hand to step's work: its overall percentages (0 to 100
    // of that work) land in the step's share; its file and count reports
    // pass on as they are. Valid while this object is.
    BackupArchive::Progress step(size_t index);
    // The operation is done: 100 %.
    void finish();

private:
    void show(double percent);

    BackupArchive::Progress m_progress;
    std::vector<double> m_starts; // of each step, and the total last
    double m_shown = -1;
};
