#pragma once

#include "detect/WmiSource.h"
#include "detect/platform/LinuxHost.h"

#include <QHash>
#include <memory>

namespace detect {

// The management classes answered from Linux sources. refresh() starts the
// classes named at once on worker threads; a class that does not answer
// within its time limit gives no instance, so a hanging source never
// holds up the detection. Answers are kept until the next refresh().
class LinuxWmi : public WmiSource {
public:
    explicit LinuxWmi(const QString& root = QStringLiteral("/"), LinuxHost host = LinuxHost::real(),
                      int timeoutMs = 3000);
    ~LinuxWmi() override;

    WmiTable list(const QString& className) override;
    void refresh(const QStringList& classNames) override;

private:
    struct Pending;
    std::shared_ptr<Pending> start(const QString& className);

    QString m_root;
    LinuxHost m_host;
    int m_timeoutMs;
    QHash<QString, std::shared_ptr<Pending>> m_pending;
};

} // namespace detect
