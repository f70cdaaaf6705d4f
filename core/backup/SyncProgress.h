#pragma once

#include "common/Result.h"

#include <QtGlobal>
#include <functional>

// A sync to disk (fsync, syncfs) that a bar can follow. The sync runs on a
// thread of its own while the calling thread reports, every
// ProgressReporter::kInterval, how much of what the kernel had waiting to
// be written when the sync began is written (the Dirty and Writeback lines
// of /proc/meminfo: the whole system's, so an estimate of this sync's).
namespace SyncProgress {

// Runs sync and gives what it gave; meanwhile reports to progress, on the
// calling thread, how far it is (0 to 1, never back): most of the way as
// the data is written, and 1 once the sync has gone through.
Status run(const std::function<Status()>& sync, const std::function<void(double fraction)>& progress);

// Test seams: the bytes waiting to be written (-1 when unknown), and a
// hook run on the sync's thread before each sync; an empty function
// restores each.
void setPendingQuery(std::function<qint64()> query);
void setHook(std::function<void()> hook);

} // namespace SyncProgress
