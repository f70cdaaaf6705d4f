#include "widgets/KeyRepeatFilter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace {

class Filter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const bool press = event->type() == QEvent::KeyPress;
        if ((!press && event->type() != QEvent::KeyRelease) || !watched->isWidgetType())
            return false;
        const auto* key = static_cast<const QKeyEvent*>(event);
        QWidget* window = static_cast<QWidget*>(watched)->window();
        if (key->key() == m_key && m_window && window != m_window) {
            // Held since its press went to another window. The X server
            // repeats a key as a release and a press of one time stamp,
            // which Qt flags as a repeat only when it sees both at once
            // (events made in code have none).
            if (!press) {
                m_releaseTime = key->timestamp();
                event->accept();
                return true;
            }
            const bool repeated = key->timestamp() != 0 && key->timestamp() == m_releaseTime;
            if (key->isAutoRepeat() || repeated) {
                event->accept();
                return true;
            }
            m_window = window; // pressed afresh here
            return false;
        }
        if (press && !key->isAutoRepeat()) {
            m_key = key->key();
            m_window = window;
        } else if (!press && !key->isAutoRepeat() && key->key() == m_key) {
            m_key = 0;
            m_window = nullptr;
        }
        return false;
    }

private:
    int m_key = 0;
    QPointer<QWidget> m_window; // where the held key's press went
    quint64 m_releaseTime = 0;  // of its latest release seen elsewhere
};

} // namespace

namespace KeyRepeatFilter {

void install() {
    static QPointer<Filter> filter;
    if (filter || !qApp)
        return;
    filter = new Filter(qApp);
    qApp->installEventFilter(filter);
}

} // namespace KeyRepeatFilter
