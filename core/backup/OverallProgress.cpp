/*
 * Spreads the steps of one operation over a single bar. plan() turns the weights into running
 * starts, ending with the total; at() places a step's fraction between its start and the next one.
 * show() passes on only values above the last shown, so the bar never moves back.
 */
#include "core/backup/OverallProgress.h"

#include <algorithm>

namespace {

// The most the bar shows before the end: a window rounds 99.5 up to 100.
constexpr double kBeforeTheEnd = 99.0;

} // namespace

OverallProgress::OverallProgress(BackupArchive::Progress progress) : m_progress(std::move(progress)) {}

void OverallProgress::plan(std::vector<double> weights) {
    m_starts.assign(1, 0.0);
    for (const double weight : weights)
        m_starts.push_back(m_starts.back() + std::max(weight, 0.0));
}

void OverallProgress::at(size_t step, double fraction) {
    // Without a plan, or with all weights 0, nothing can be placed, so the bar stays at 0.
    if (m_starts.size() < 2 || m_starts.back() <= 0) {
        show(0);
        return;
    }
    step = std::min(step, m_starts.size() - 2);
    const double start = m_starts[step];
    // With the starts {0, 1, 4}, at(1, 0.5) gives done = 1 + 3 × 0.5 = 2.5, which is shown as 62.5
    // %.
    const double done = start + (m_starts[step + 1] - start) * std::clamp(fraction, 0.0, 1.0);
    show(std::min(100.0 * done / m_starts.back(), kBeforeTheEnd));
}

BackupArchive::Progress OverallProgress::step(size_t index) {
    BackupArchive::Progress scoped = m_progress;
    scoped.overall = [this, index](double percent) { at(index, percent / 100.0); };
    return scoped;
}

void OverallProgress::finish() {
    show(100);
}

void OverallProgress::show(double percent) {
    // Never back, and each value once.
    if (percent <= m_shown)
        return;
    m_shown = percent;
    if (m_progress.overall)
        m_progress.overall(percent);
}
