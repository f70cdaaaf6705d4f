#include "common/AppExit.h"
#include "support/core/CoreEnvironment.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

namespace {

class AppExitTest : public CoreTest {};

TEST_F(AppExitTest, TerminateBeforeTheEventLoopEndsItAtOnce) {
    AppExit::terminate(3);
    EXPECT_TRUE(AppExit::terminated());
    bool ranLater = false;
    QObject context;
    QTimer::singleShot(2000, &context, [&] {
        ranLater = true;
        QCoreApplication::exit(99);
    });
    EXPECT_EQ(QCoreApplication::exec(), 3);
    EXPECT_FALSE(ranLater);
}

// Between tests: an exit asked for outside any loop, queued or marked on the
// thread, must not end the next test's loops (a modal window's above all).
TEST_F(AppExitTest, ResetCancelsAnExitNotYetCarriedOut) {
    for (bool loopRanInBetween : {false, true}) {
        SCOPED_TRACE(loopRanInBetween);
        AppExit::terminate(3);
        if (loopRanInBetween) {
            EXPECT_EQ(QCoreApplication::exec(), 3);
        }
        AppExit::reset();
        EXPECT_FALSE(AppExit::terminated());

        QEventLoop loop;
        QObject context;
        QTimer::singleShot(50, &context, [&] { loop.exit(7); });
        EXPECT_EQ(loop.exec(), 7);
    }
}

} // namespace
