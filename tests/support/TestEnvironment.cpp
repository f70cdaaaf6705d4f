#include "TestEnvironment.h"

#include "common/AnsiCodec.h"
#include "common/AppExit.h"
#include "common/Clock.h"
#include "common/Folders.h"
#include "common/Language.h"
#include "widgets/HintFilter.h"
#include "widgets/platform/Connectivity.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

namespace {
QTemporaryDir* g_root = nullptr;

void resetFolder(const QString& path) {
    QDir(path).removeRecursively();
    QDir().mkpath(path);
}
} // namespace

namespace TestEnv {

QString root() {
    if (!g_root) {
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

void TessaroTest::SetUp() {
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
    Clock::setFixed(QDateTime());
    AppExit::reset();
    Hints::setEnabled(true);
    setInternetConnectedOverride(false);
    const QLocale czech(QLocale::Czech, QLocale::CzechRepublic);
    AnsiCodec::setLocaleOverride(&czech);

    auto messages = std::make_unique<ScriptedMessages>();
    auto dialogs = std::make_unique<ScriptedDialogs>();
    auto shell = std::make_unique<ScriptedShell>();
    m_messages = messages.get();
    m_dialogs = dialogs.get();
    m_shell = shell.get();
    MessageService::install(std::move(messages));
    DialogService::install(std::move(dialogs));
    ShellService::install(std::move(shell));
}

void TessaroTest::TearDown() {
    EXPECT_EQ(m_messages->pendingAnswers(), 0) << "message answers left unused";
    EXPECT_EQ(m_dialogs->pendingAnswers(), 0) << "dialog answers left unused";
    // Keep scripted services installed: a window closing after the test may
    // still ask; a fresh set comes with the next SetUp.
    auto messages = std::make_unique<ScriptedMessages>();
    messages->setAnswerAll(true);
    MessageService::install(std::move(messages));
    DialogService::install(std::make_unique<ScriptedDialogs>());
    ShellService::install(std::make_unique<ScriptedShell>());
    AnsiCodec::setLocaleOverride(nullptr);
}

void writeFileBytes(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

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
