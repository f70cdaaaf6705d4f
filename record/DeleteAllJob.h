#pragma once

#include "common/Result.h"

#include <QObject>
#include <QStringList>
#include <functional>
#include <optional>

class QThread;

// Deleting everything (OwnerStore::removeAll) on a thread of its own. The
// window goes on at finished(), on its own thread; its event loop runs
// meanwhile, so it stays painted and answers.
class DeleteAllJob : public QObject {
    Q_OBJECT
public:
    using Work = std::function<Result<QStringList>()>;

    explicit DeleteAllJob(QObject* parent = nullptr);
    // Waits for the work to end.
    ~DeleteAllJob() override;

    void start();
    // What the deletion gave once finished() came: the folders that could
    // not be deleted whole, or why it could not start.
    const Result<QStringList>& result() const { return *m_result; }

    // The work every job runs: OwnerStore::removeAll. Tests put their own;
    // an empty function puts the deletion back.
    static void setWork(Work work);

signals:
    void finished();

private:
    QThread* m_thread = nullptr;
    std::optional<Result<QStringList>> m_result;
};
