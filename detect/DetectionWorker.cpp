/*
 * Runs a DetectionSequence and the hardware list export on the worker thread, turning the
 * sequence's callbacks into signals. A notice blocks the run on m_changed until the window calls
 * noticeRead or stop. m_mutex guards the stop flag and both notice counters, which the window's
 * thread changes.
 */
#include "detect/DetectionWorker.h"

#include "detect/ValueRules.h"

namespace detect {

DetectionWorker::DetectionWorker(const DetectionSources& sources) : m_sources(sources) {}

void DetectionWorker::detect(DetectedValues values) {
    DetectionSequence sequence(m_sources);
    // Captures the local copy by reference, so each stepped signal carries the values as set up to
    // that step.
    sequence.setProgress([&](int percent, const QString& status) { emit stepped(percent, status, values); });
    sequence.setNotice([this](const QString& text) {
        {
            std::lock_guard lock(m_mutex);
            ++m_noticesShown;
        }
        emit notice(text);
        waitUntilNoticeRead();
    });
    sequence.setStopped([this] {
        std::lock_guard lock(m_mutex);
        return m_stop;
    });
    sequence.run(values);
    emit detected(values);
}

void DetectionWorker::waitUntilNoticeRead() {
    std::unique_lock lock(m_mutex);
    // Counters instead of a flag: a noticeRead that arrives before this wait begins is not lost,
    // since shown and read are compared.
    m_changed.wait(lock, [this] { return m_stop || m_noticesRead >= m_noticesShown; });
}

void DetectionWorker::stop() {
    std::lock_guard lock(m_mutex);
    m_stop = true;
    m_changed.notify_all();
}

void DetectionWorker::allowToRun() {
    std::lock_guard lock(m_mutex);
    m_stop = false;
}

void DetectionWorker::noticeRead() {
    std::lock_guard lock(m_mutex);
    ++m_noticesRead;
    m_changed.notify_all();
}

void DetectionWorker::exportList(HardwareListValues values, const QString& path, bool readFrequency) {
    if (readFrequency) {
        WmiSource& wmi = *m_sources.wmi;
        // Only the processor class is refreshed; the frequency is left unchanged when no processor
        // is listed.
        wmi.refresh({QStringLiteral("Win32_Processor")});
        const WmiTable processors = wmi.list(QStringLiteral("Win32_Processor"));
        if (!processors.isEmpty())
            values.cpuFrequency =
                ValueRules::cpuFrequencyText(processors.first().value(QStringLiteral("MaxClockSpeed")));
    }
    const QByteArray bytes =
        HardwareList::bytes(values, [this](int percent) { emit exportStepped(percent); });
    QString error;
    const bool saved = HardwareList::save(path, bytes, &error);
    emit exported(saved, error);
}

} // namespace detect
