/*
 * Builds one temporary root per process on first use and resets the test environment before each
 * core test. SetUp empties home and the program folder and recreates the data, documents and
 * desktop bases. It then copies the shipped .ini language files beside the program, points Folders
 * at these paths, and sets language, clock, exit state and locale. Notices go into the fixture's
 * list through g_notices. TearDown clears that pointer, so a notice raised after the test is
 * dropped. The free helpers read, write and list files for assertions.
 */
#include "support/core/CoreEnvironment.h"

#include "common/AnsiCodec.h"
#include "common/AppExit.h"
#include "common/Clock.h"
#include "common/FileSystem.h"
#include "common/Folders.h"
#include "common/Language.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

namespace {
// Created by the first root() call; every TestEnv path derives from its path, so all tests of the
// process share one root.
QTemporaryDir* g_root = nullptr;
// Points at the running test's list between SetUp and TearDown; while it is null, recordNotice
// drops the notice.
QList<Notice>* g_notices = nullptr;

void resetFolder(const QString& path) {
    // By bytes: a name that is not UTF-8 a test left behind goes too.
    static_cast<void>(FileSystem::removeTree(path));
    QDir().mkpath(path);
}

void recordNotice(const QString& title, const QString& text) {
    if (g_notices)
        g_notices->append({title, text});
}
} // namespace

namespace TestEnv {

QString root() {
    if (!g_root) {
        // QTemporaryDir replaces XXXXXX with a unique suffix, so parallel test processes get
        // separate roots.
        g_root = new QTemporaryDir(QDir::tempPath() + QStringLiteral("/tessaro-test-XXXXXX"));
        g_root->setAutoRemove(true);
    }
    return g_root->path();
}
QString home() {
    return root() + QStringLiteral("/home");
}
QString dataBase() {
    return home() + QStringLiteral("/.local/share");
}
QString documentsBase() {
    return home() + QStringLiteral("/Documents");
}
QString desktop() {
    return home() + QStringLiteral("/Desktop");
}
QString programFolder() {
    return root() + QStringLiteral("/program");
}
QString dataFolder() {
    return dataBase() + QStringLiteral("/Tessaro/");
}
QString documentsFolder() {
    return documentsBase() + QStringLiteral("/Tessaro/");
}
QString fixture(const QString& name) {
    return QStringLiteral(TESSARO_FIXTURES_DIR "/") + name;
}

} // namespace TestEnv

void CoreTest::SetUp() {
    // Emptying home also removes the bases below it, which is why they are made again right after.
    resetFolder(TestEnv::home());
    QDir().mkpath(TestEnv::dataBase());
    QDir().mkpath(TestEnv::documentsBase());
    QDir().mkpath(TestEnv::desktop());
    resetFolder(TestEnv::programFolder());
    // The shipped language files, as they lie beside the program.
    const QDir lang(QStringLiteral(TESSARO_LANG_DIR));
    for (const QString& name : lang.entryList({QStringLiteral("*.ini")}, QDir::Files))
        QFile::copy(lang.filePath(name), TestEnv::programFolder() + QLatin1Char('/') + name);

    Folders::setDataBaseOverride(TestEnv::dataBase());
    Folders::setDocumentsBaseOverride(TestEnv::documentsBase());
    Folders::setDesktopOverride(TestEnv::desktop());
    Folders::setProgramFolderOverride(TestEnv::programFolder());
    setCurrentLanguage(Language::Czech);
    // A null QDateTime leaves the clock free instead of fixing it at a time.
    Clock::setFixed(QDateTime());
    AppExit::reset();
    const QLocale czech(QLocale::Czech, QLocale::CzechRepublic);
    AnsiCodec::setLocaleOverride(&czech);
    m_notices.clear();
    // Set before the sink is installed, so the first notice after SetUp already has a list to land
    // in.
    g_notices = &m_notices;
    Notices::setSink(&recordNotice);
}

void CoreTest::TearDown() {
    g_notices = nullptr;
    AnsiCodec::setLocaleOverride(nullptr);
}

void writeFileBytes(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // ASSERT_TRUE in a void helper only returns from this function; the calling test goes on with
    // the failure recorded.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

// Empty for a missing or unreadable file as well as for an empty one, so callers cannot tell these
// apart.
QByteArray readFileBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

QMap<QString, QByteArray> snapshotTree(const QString& folder) {
    QMap<QString, QByteArray> files;
    const QDir base(folder);
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(base.relativeFilePath(path), readFileBytes(path));
    }
    return files;
}

// Any leftover entry in either base shows up by name, for example a staging folder, while the
// Tessaro folder itself and the lock file are removed from the list.
QStringList besideFolders() {
    QStringList found;
    for (const QString& parent : {TestEnv::dataBase(), TestEnv::documentsBase()})
        found +=
            QDir(parent).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    found.removeAll(QStringLiteral("Tessaro"));
    found.removeAll(QStringLiteral(".Tessaro.lock"));
    return found;
}
