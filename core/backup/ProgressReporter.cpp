#include "core/backup/ProgressReporter.h"

#include <algorithm>

ProgressReporter::ProgressReporter(BackupArchive::Progress progress, BackupArchive::Phase phase,
                                   bool percentages)
    : m_progress(std::move(progress)), m_phase(phase), m_percentages(percentages) {}

void ProgressReporter::report(qint64 done, qint64 total, bool force) {
    report(done, total, total > 0 ? double(done) / double(total) : 1.0, force);
}

void ProgressReporter::report(qint64 done, qint64 total, double fraction, bool force) {
    // The last report of a count always passes; a count without a total
    // (0) has none.
    const bool last = total > 0 && done >= total;
    if (!force && m_started && !last && m_timer.elapsed() < kInterval.count())
        return;
    m_started = true;
    m_timer.restart();
    // The bars first: a window paints a new phase at once on its count,
    // and must not show it beside the bars of the phase before.
    if (m_percentages) {
        const double percent = 100.0 * std::clamp(fraction, 0.0, 1.0);
        show(m_progress.overall, percent);
        show(m_progress.file, percent);
    }
    if (m_progress.count)
        m_progress.count(m_phase, done, total);
}

void ProgressReporter::show(const std::function<void(double percent)>& bar, double percent) {
    if (bar)
        bar(std::clamp(percent, 0.0, 100.0));
}
