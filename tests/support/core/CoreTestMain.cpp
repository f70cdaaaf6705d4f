// Entry of the test programs without windows: every process gets its own
// temporary home before Qt starts, so nothing can reach the real user's
// folders; no GUI application is made.
#include "support/core/CoreEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    const QByteArray home = TestEnv::home().toUtf8();
    QDir().mkpath(TestEnv::home());
    qputenv("HOME", home);
    qputenv("XDG_DATA_HOME", home + "/.local/share");
    qputenv("XDG_CONFIG_HOME", home + "/.config");
    qputenv("XDG_CACHE_HOME", home + "/.cache");
    qputenv("XDG_DOCUMENTS_DIR", home + "/Documents");
    qputenv("XDG_DESKTOP_DIR", home + "/Desktop");
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Tessaro"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
