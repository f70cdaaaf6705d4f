#pragma once

#include "common/Failure.h"
#include "common/Result.h"

#include <QObject>
#include <functional>
#include <optional>
#include <vector>

class QThread;

// Deleting everything (OwnerStore::removeAll) on a thread of its own. The
// window goes on at finished(), on its own thread; its event loop runs
// meanwhile, so it stays painted and answers.
class DeleteAllJob : public QObject {
    Q_OBJECT
public:
    using Work = std::function<Result<std::vector<Failure>>()>;

    explicit DeleteAllJob(QObject* parent = nullptr);
    // Waits for the work to end.
    ~DeleteAllJob() override;

    void start();
    // What the deletion gave once finished() came: what could not be
    // deleted, each with its cause, or why it could not start.
    const Result<std::vector<Failure>>& result() const { return *m_result; }

    // The work every job runs: OwnerStore::removeAll. Tests put their own;
    // an empty function puts the deletion back.
    static void setWork(Work work);

signals:
    void finished();

private:
    QThread* m_thread = nullptr;
    std::optional<Result<std::vector<Failure>>> m_result;
};
