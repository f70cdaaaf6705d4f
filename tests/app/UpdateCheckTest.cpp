// The update check: the whole flow against a server on 127.0.0.1.
#include "AppTest.h"
#include "LocalHttpServer.h"
#include "support/Controls.h"

#include "app/HttpDownload.h"
#include "app/StartActions.h"
#include "app/TFormAktualizace.h"
#include "app/TFormStart.h"
#include "widgets/platform/Connectivity.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QNetworkReply>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace {

// The setup body is "MZ", 3000 filler bytes and "end", 3005 bytes in all. The trailing marker
// makes a truncated file compare unequal. Its size gives the "2 KB" label the tests expect, since
// 3005 / 1024 is 2 whole kilobytes.
const QByteArray kSetup = QByteArray("MZ") + QByteArray(3000, 'x') + "end";

// The cut flag is passed on as cutChunks. The chunkedCut case expects such an answer to fail the
// download, and the chunkedEmpty case expects an uncut but empty chunked body to fail as well.
HttpAnswer chunked(const QByteArray& body, bool cut) {
    HttpAnswer answer{200, body};
    answer.chunked = true;
    answer.cutChunks = cut;
    return answer;
}

// At 50 ms per byte, the 3005-byte setup would take about 150 s and the 3-byte "3.7" about 150 ms.
// That is long enough for a test to act while the transfer runs.
HttpAnswer trickled(const QByteArray& body) {
    HttpAnswer answer{200, body};
    // Each byte well within the transfer timeout, the whole far beyond any
    // wait of these tests.
    answer.trickleMs = 50;
    return answer;
}

// A body without end, as fast as the client takes it; Content-Length as given
// (-1: none, the body would end with the connection).
HttpAnswer endless(qint64 declaredLength) {
    // The body starts like a newer version, so a failure can only come from the size bound and not
    // from parsing the text.
    HttpAnswer answer{200, "3.7 "};
    answer.endless = true;
    // The header is sent only for a non-negative length. The 1 << 30 case (one gigabyte) promises
    // far more than any version text may hold.
    answer.contentLength = declaredLength >= 0;
    answer.declaredLength = declaredLength;
    return answer;
}

// The folder on the test desktop that a setup download writes into. Tests check whether it exists
// to tell whether a transfer left anything behind.
QString setupFolder() {
    return TestEnv::desktop() + QStringLiteral("/TessaroSetup");
}
QString setupFile() {
    return setupFolder() + QStringLiteral("/TessaroSetup.exe");
}

// This fixture gives each test a fresh local server, with both hosts in the settings pointing at
// it. The window under test is kept in m_window so that TearDown can destroy it before the server.
class UpdateCheckTest : public AppTest {
protected:
    void SetUp() override {
        // The server is created before setHosts, because the host values are taken from its URL.
        // Connectivity is forced on so that only the server's answers decide the outcome.
        AppTest::SetUp();
        m_server = std::make_unique<LocalHttpServer>();
        setHosts(m_server->url().toString(), m_server->url().toString());
        setInternetConnectedOverride(true);
    }
    void TearDown() override {
        // The window goes first, so any download it still runs ends while its server exists. The
        // static HttpDownload limits are reset so that a value set by one test does not carry into
        // the next.
        m_window.reset();
        HttpDownload::setTransferTimeout(0);
        HttpDownload::setDeadline(0);
        m_server.reset();
        AppTest::TearDown();
    }
    // The two hosts as the user sets them in Settings.ini; "" leaves a key out.
    static void setHosts(const QString& web, const QString& download) {
        // A null QString leaves its key out, while an empty but non-null string still writes the
        // key with no value; the emptyValues case relies on that. The whole settings file is
        // overwritten, so any other section in it is lost.
        QByteArray text = "[Servers]\r\n";
        if (!web.isNull())
            text += "WebHost=" + web.toUtf8() + "\r\n";
        if (!download.isNull())
            text += "DownloadHost=" + download.toUtf8() + "\r\n";
        writeFileBytes(settingsPath(), text);
    }
    TFormAktualizace& open() {
        // Any earlier window is destroyed here, so a reference returned by an earlier open() must
        // not be used after the next call.
        m_window = std::make_unique<TFormAktualizace>();
        m_window->show();
        return *m_window;
    }
    void publish(const QByteArray& version) {
        // The version text the check fetches from /aktualizace.txt.
        m_server->answer("/aktualizace.txt", HttpAnswer{200, version});
    }
    // Presses BtnZjistit and waits (bounded) until the window has closed.
    void check(TFormAktualizace& w) {
        // Answers for any message boxes must be queued before this call, in the order the boxes
        // appear (for example Yes for the question, then Ok for the saved note). EXPECT rather
        // than ASSERT lets a 20 s timeout be recorded while the test goes on to report its other
        // checks.
        control<QPushButton>(w, "BtnZjistit")->click();
        EXPECT_TRUE(QTest::qWaitFor([&w] { return w.isHidden(); }, 20000));
    }
    QString lastMessage() {
        // Returns the text of the latest box, or a null QString if none was shown.
        const QList<MessageRequest>& shown = messages().shown();
        return shown.isEmpty() ? QString() : shown.last().text;
    }

    std::unique_ptr<LocalHttpServer> m_server;
    std::unique_ptr<TFormAktualizace> m_window;
};

TEST_F(UpdateCheckTest, StartingViewShowsTheInstructionAndTheRunningVersion) {
    TFormAktualizace& w = open();
    EXPECT_EQ(w.windowTitle(), "Aktualizace");
    // Label3 already holds the running version 3.6 in the starting view, even though it stays
    // hidden until a download starts.
    EXPECT_EQ(control<QLabel>(w, "Label3")->text(), "3.6");
    for (QWidget* shown : std::initializer_list<QWidget*>{control<QLabel>(w, "StaticText1"),
                                                          control<QPushButton>(w, "BtnZjistit"),
                                                          control<QPushButton>(w, "BtnZavrit")})
        EXPECT_FALSE(shown->isHidden()) << shown->objectName();
    for (QWidget* hidden : std::initializer_list<QWidget*>{
             control<QLabel>(w, "Label1"), control<QLabel>(w, "Label2"), control<QLabel>(w, "Label3"),
             control<QLabel>(w, "Label4"), control<QLabel>(w, "Label5"), control<QLabel>(w, "Label6"),
             control<QProgressBar>(w, "Gauge1")})
        EXPECT_TRUE(hidden->isHidden()) << hidden->objectName();
    // Enter in the waiting window therefore starts the check.
    EXPECT_TRUE(control<QPushButton>(w, "BtnZjistit")->isDefault());
    // Nothing is asked until the button is pressed.
    EXPECT_TRUE(m_server->requests().isEmpty());
}

TEST_F(UpdateCheckTest, OfflineShowsTheErrorBoxAndKeepsWaiting) {
    // With the connection reported as down, the check stops before any request. It shows a
    // critical box, and the window stays open with both buttons enabled so the user can try again.
    setInternetConnectedOverride(false);
    TFormAktualizace& w = open();
    messages().answer(QMessageBox::Ok);
    control<QPushButton>(w, "BtnZjistit")->click();
    ASSERT_EQ(messages().shown().size(), 1);
    const MessageRequest& box = messages().shown().first();
    EXPECT_EQ(box.title, "Nejste připojeni k internetu.");
    EXPECT_EQ(box.text, "Nejste připojeni k internetu. Připojte se a zkuste to znova.");
    EXPECT_EQ(box.icon, QMessageBox::Critical);
    EXPECT_FALSE(w.isHidden());
    EXPECT_TRUE(control<QPushButton>(w, "BtnZjistit")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(w, "BtnZavrit")->isEnabled());
    EXPECT_TRUE(m_server->requests().isEmpty());
}

// Answers to the version request that end without a download.
struct VersionFlowCase {
    const char* name;
    HttpAnswer version;
    bool refused;
    QMessageBox::Icon icon;
    const char* text;
};

const char* const kCorrupted = "Stahování bylo z neznámého důvodu přerušeno! Zkuste soubor stáhnout znova.";
const char* const kUpToDate = "Na internetu neexistuje novější verze než Vaše 3.6.";

// A version equal to or lower than 3.6 (even with a trailing line break) gives the up-to-date note
// with no icon. A body that is not a version, a status other than 200, an empty body, a body
// beyond the text limit, or an unreachable server all give the warning.
const VersionFlowCase kVersionFlows[] = {
    {"same", {200, "3.6"}, false, QMessageBox::NoIcon, kUpToDate},
    {"sameWithLineBreak", {200, "3.6\r\n"}, false, QMessageBox::NoIcon, kUpToDate},
    {"older", {200, "3.5"}, false, QMessageBox::NoIcon, kUpToDate},
    {"garbage", {200, "<html>Welcome to our new site</html>"}, false, QMessageBox::Warning, kCorrupted},
    {"notFound", {404, "3.7"}, false, QMessageBox::Warning, kCorrupted},
    {"serverError", {500, "3.7"}, false, QMessageBox::Warning, kCorrupted},
    {"emptyBody", {200, ""}, false, QMessageBox::Warning, kCorrupted},
    {"oversizedBody", {200, QByteArray(100000, '7')}, false, QMessageBox::Warning, kCorrupted},
    {"endlessBody", endless(-1), false, QMessageBox::Warning, kCorrupted},
    {"endlessBodyOfOneGigabyte", endless(1LL << 30), false, QMessageBox::Warning, kCorrupted},
    {"connectionRefused", {200, "3.7"}, true, QMessageBox::Warning, kCorrupted},
};

class UpdateVersionFlowTest : public UpdateCheckTest,
                              public ::testing::WithParamInterface<VersionFlowCase> {};

TEST_P(UpdateVersionFlowTest, EndsWithOneMessageAndTheWindowClosed) {
    const VersionFlowCase& c = GetParam();
    m_server->answer("/aktualizace.txt", c.version);
    // Closing the server before the window opens makes the connection itself fail.
    if (c.refused)
        m_server->close();
    TFormAktualizace& w = open();
    messages().answer(QMessageBox::Ok);
    check(w);
    ASSERT_EQ(messages().shown().size(), 1);
    const MessageRequest& box = messages().shown().first();
    EXPECT_EQ(box.text, QString::fromUtf8(c.text));
    EXPECT_EQ(box.icon, c.icon);
    if (c.icon == QMessageBox::Warning) {
        EXPECT_EQ(box.title, "Chyba při stahování");
    }
    // Nothing was downloaded or created.
    EXPECT_FALSE(QFileInfo::exists(setupFolder()));
    // A refused connection leaves no request on the server, so the requested paths are checked
    // only when the server was open.
    if (!c.refused) {
        EXPECT_EQ(m_server->paths(), QList<QByteArray>{"/aktualizace.txt"});
    }
}

// Each instance is named from its case, e.g.
// Answers/UpdateVersionFlowTest.EndsWithOneMessageAndTheWindowClosed/notFound.
INSTANTIATE_TEST_SUITE_P(Answers, UpdateVersionFlowTest, ::testing::ValuesIn(kVersionFlows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UpdateCheckTest, ChecksBypassTheCacheAndNameTheProgram) {
    publish("3.6");
    TFormAktualizace& w = open();
    messages().answer(QMessageBox::Ok);
    check(w);
    ASSERT_EQ(m_server->requests().size(), 1);
    // The request head is lowercased so that the checks hold whatever case the client uses for the
    // method and header names. Exactly one request must have been made.
    const QByteArray head = m_server->requests().first().toLower();
    EXPECT_TRUE(head.startsWith("get /aktualizace.txt http/1.")) << head.constData();
    EXPECT_TRUE(head.contains("cache-control: no-cache")) << head.constData();
    EXPECT_TRUE(head.contains("user-agent: tessaro")) << head.constData();
}

TEST_F(UpdateCheckTest, StalledServerFailsAfterTheTransferTimeout) {
    // The stalled answer sends nothing. The 200 ms transfer timeout alone must end the request
    // with the warning.
    HttpDownload::setTransferTimeout(200);
    HttpAnswer stalled;
    stalled.stall = true;
    m_server->answer("/aktualizace.txt", stalled);
    TFormAktualizace& w = open();
    messages().answer(QMessageBox::Ok);
    check(w);
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_EQ(messages().shown().first().icon, QMessageBox::Warning);
}

TEST_F(UpdateCheckTest, CheckingDisablesBothButtonsAndEscapeDoesNotClose) {
    // While the 300 ms timeout runs, Escape and close() must both be ignored. The Ok answer is
    // queued only afterwards, because the warning box appears only once the timeout has fired.
    HttpDownload::setTransferTimeout(300);
    HttpAnswer stalled;
    stalled.stall = true;
    m_server->answer("/aktualizace.txt", stalled);
    TFormAktualizace& w = open();
    control<QPushButton>(w, "BtnZjistit")->click();
    EXPECT_FALSE(control<QPushButton>(w, "BtnZjistit")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(w, "BtnZavrit")->isEnabled());
    pressKey(&w, Qt::Key_Escape);
    w.close();
    EXPECT_FALSE(w.isHidden());
    messages().answer(QMessageBox::Ok);
    EXPECT_TRUE(QTest::qWaitFor([&w] { return w.isHidden(); }, 20000));
}

TEST_F(UpdateCheckTest, NewerVersionDeclinedClosesWithoutDownloading) {
    // Answering No to the question ends the check: no second request is made and no folder is
    // created.
    publish("3.7");
    TFormAktualizace& w = open();
    messages().answer(QMessageBox::No);
    check(w);
    ASSERT_EQ(messages().shown().size(), 1);
    const MessageRequest& box = messages().shown().first();
    EXPECT_EQ(box.title, "Nová verze");
    EXPECT_EQ(box.text, "Na internetu existuje novější verze! Chcete ji stáhnout a uložit na plochu?");
    EXPECT_EQ(box.icon, QMessageBox::Question);
    EXPECT_EQ(box.buttons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_FALSE(QFileInfo::exists(setupFolder()));
    EXPECT_EQ(m_server->paths(), QList<QByteArray>{"/aktualizace.txt"});
}

TEST_F(UpdateCheckTest, NewerVersionAcceptedSavesTheSetupAndNeverStartsIt) {
    publish("3.7");
    // The setup is served from /other/ on the download host, the path that every successful
    // download below requests.
    m_server->answer("/other/TessaroSetup.exe", HttpAnswer{200, kSetup});
    // An earlier setup and another file in the folder: the folder is reused.
    writeFileBytes(setupFile(), "old");
    writeFileBytes(setupFolder() + "/notes.txt", "mine");
    TFormAktualizace& w = open();
    messages().answer(QMessageBox::Yes);
    messages().answer(QMessageBox::Ok);
    check(w);
    EXPECT_EQ(readFileBytes(setupFile()), kSetup);
    EXPECT_EQ(readFileBytes(setupFolder() + "/notes.txt"), "mine");
    // The setup is only saved. It is not marked executable, no file is handed to the shell, and no
    // new program instance is started.
    EXPECT_FALSE(QFileInfo(setupFile()).isExecutable());
    EXPECT_TRUE(shell().files.isEmpty());
    EXPECT_EQ(shell().newInstances, 0);
    ASSERT_EQ(messages().shown().size(), 2);
    EXPECT_EQ(lastMessage(),
              "Soubor \"TessaroSetup.exe\" byl uložen na Vaši plochu. Ukončete program a spusťte "
              "nově uložený instalátor pro aktualizaci.");
    EXPECT_EQ(messages().shown().last().icon, QMessageBox::NoIcon);
    EXPECT_EQ(m_server->paths(), (QList<QByteArray>{"/aktualizace.txt", "/other/TessaroSetup.exe"}));
    // The download view: both versions, the gauge full, no buttons.
    EXPECT_TRUE(control<QLabel>(w, "StaticText1")->isHidden());
    for (QWidget* shown : std::initializer_list<QWidget*>{
             control<QLabel>(w, "Label1"), control<QLabel>(w, "Label2"), control<QLabel>(w, "Label3"),
             control<QLabel>(w, "Label4"), control<QLabel>(w, "Label5"), control<QLabel>(w, "Label6"),
             control<QProgressBar>(w, "Gauge1")})
        EXPECT_FALSE(shown->isHidden()) << shown->objectName();
    EXPECT_TRUE(control<QPushButton>(w, "BtnZjistit")->isHidden());
    EXPECT_TRUE(control<QPushButton>(w, "BtnZavrit")->isHidden());
    EXPECT_EQ(control<QLabel>(w, "Label4")->text(), "3.7");
    // When the download ends, the gauge is full and its maximum equals the body's 3005 bytes. The
    // label shows 3005 / 1024 = 2 whole KB.
    EXPECT_EQ(control<QProgressBar>(w, "Gauge1")->value(), control<QProgressBar>(w, "Gauge1")->maximum());
    EXPECT_EQ(control<QProgressBar>(w, "Gauge1")->maximum(), kSetup.size());
    EXPECT_EQ(control<QLabel>(w, "Label5")->text(), "2 KB");
}

TEST_F(UpdateCheckTest, SavedMessageWithTheBuiltInTextsHasTwoBlanksAroundTheName) {
    // Without Czech.ini the window falls back to its built-in texts. This test pins the exact
    // spacing those texts produce around the quoted file name.
    QFile::remove(TestEnv::programFolder() + "/Czech.ini");
    publish("3.7");
    m_server->answer("/other/TessaroSetup.exe", HttpAnswer{200, kSetup});
    TFormAktualizace& w = open();
    messages().answer(QMessageBox::Yes);
    messages().answer(QMessageBox::Ok);
    check(w);
    EXPECT_EQ(lastMessage(),
              "Soubor  \"TessaroSetup.exe\"  byl uložen na Vaši plochu. Ukončete program a spusťte "
              "nově uložený instalátor pro aktualizaci.");
}

TEST_F(UpdateCheckTest, UpToDateMessageWithTheBuiltInTextsHasTwoBlanksBeforeTheVersion) {
    // Built-in texts again, with the exact spacing they put before the version number.
    QFile::remove(TestEnv::programFolder() + "/Czech.ini");
    publish("3.6");
    TFormAktualizace& w = open();
    messages().answer(QMessageBox::Ok);
    check(w);
    EXPECT_EQ(lastMessage(), "Na internetu neexistuje novější verze než Vaše  3.6.");
}

TEST_F(UpdateCheckTest, EnglishTexts) {
    // The window takes its texts from the current language when it is built, so the language is
    // set before open().
    setCurrentLanguage(Language::English);
    publish("3.7");
    m_server->answer("/other/TessaroSetup.exe", HttpAnswer{200, kSetup});
    TFormAktualizace& w = open();
    EXPECT_EQ(w.windowTitle(), "Updates");
    EXPECT_EQ(control<QPushButton>(w, "BtnZjistit")->text(), "Check");
    messages().answer(QMessageBox::Yes);
    messages().answer(QMessageBox::Ok);
    check(w);
    EXPECT_EQ(messages().shown().first().title, "New version");
    EXPECT_EQ(lastMessage(),
              "The file \"TessaroSetup.exe\" has been saved in the TessaroSetup folder on your "
              "desktop. Close the program and run the saved setup to update.");
}

HttpAnswer redirect(const QByteArray& location) {
    // A 302 answer with an empty body that points the client to location.
    HttpAnswer answer{302, ""};
    answer.location = location;
    return answer;
}

// Setup downloads that fail: the warning, and nothing of the download is
// left; what the folder held before stays.
struct DownloadFailure {
    const char* name;
    HttpAnswer setup;
};

// In "incomplete" the header declares 100 bytes more than the 3005 sent. In "noContentLength"
// there is no length header at all, so even a whole body cannot be told apart from a cut one and
// the download must fail.
const DownloadFailure kDownloadFailures[] = {
    {"notFound", {404, "<html>Not Found</html>"}},
    {"serverError", {500, kSetup}},
    {"incomplete", {200, kSetup, true, kSetup.size() + 100}},
    // Ended by closing the connection: a cut body would look the same.
    {"noContentLength", {200, kSetup, false}},
    {"emptyBody", {200, ""}},
    {"chunkedCut", chunked(kSetup, true)},
    {"chunkedEmpty", chunked("", false)},
    // Qt refuses to follow a redirect from HTTP to a local file.
    {"redirectToFile", redirect("file:///etc/hostname")},
    {"redirectToMissing", redirect("/missing/TessaroSetup.exe")},
};

class UpdateDownloadFailureTest : public UpdateCheckTest,
                                  public ::testing::WithParamInterface<DownloadFailure> {};

// A download that fails after an earlier one succeeded keeps the earlier
// setup and the user's files beside it; only what it wrote itself goes.
TEST_P(UpdateDownloadFailureTest, WarnsAndKeepsTheEarlierSetup) {
    // The first run saves a good setup beside the user's notes.txt, so the failing run has both an
    // earlier setup and a foreign file to preserve.
    publish("3.7");
    m_server->answer("/other/TessaroSetup.exe", HttpAnswer{200, kSetup});
    writeFileBytes(setupFolder() + "/notes.txt", "mine");
    TFormAktualizace& first = open();
    messages().answer(QMessageBox::Yes);
    messages().answer(QMessageBox::Ok);
    check(first);
    ASSERT_EQ(readFileBytes(setupFile()), kSetup);

    // The same path now gives the failing answer. Clearing the shown boxes makes the count of two
    // cover only this second run: the question and the warning.
    m_server->answer("/other/TessaroSetup.exe", GetParam().setup);
    messages().clearShown();
    TFormAktualizace& w = open();
    messages().answer(QMessageBox::Yes);
    messages().answer(QMessageBox::Ok);
    check(w);
    ASSERT_EQ(messages().shown().size(), 2);
    EXPECT_EQ(messages().shown().last().text, kCorrupted);
    EXPECT_EQ(messages().shown().last().title, "Chyba při stahování");
    EXPECT_EQ(messages().shown().last().icon, QMessageBox::Warning);
    EXPECT_EQ(snapshotTree(setupFolder()),
              (QMap<QString, QByteArray>{{"TessaroSetup.exe", kSetup}, {"notes.txt", "mine"}}));

    // A folder the failed download made for itself goes with it.
    QDir(setupFolder()).removeRecursively();
    // With the folder gone, the failing download has to create it itself, and it must remove that
    // folder again when it fails.
    TFormAktualizace& again = open();
    messages().answer(QMessageBox::Yes);
    messages().answer(QMessageBox::Ok);
    check(again);
    EXPECT_FALSE(QFileInfo::exists(setupFolder()));
    // The desktop itself stays.
    EXPECT_TRUE(QFileInfo(TestEnv::desktop()).isDir());
}

INSTANTIATE_TEST_SUITE_P(Answers, UpdateDownloadFailureTest, ::testing::ValuesIn(kDownloadFailures),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UpdateCheckTest, RefusedSetupConnectionDeletesOnlyTheFolderItMade) {
    // The version comes from one server, the setup from a closed one.
    LocalHttpServer closed;
    // The closed server's URL stays valid, but connections to it are refused.
    closed.close();
    publish("3.7");
    TFormAktualizace& w = open();
    // The hosts are written after open() and still take effect, so they are read when the check
    // runs, not when the window is built.
    setHosts(m_server->url().toString(), closed.url().toString());
    messages().answer(QMessageBox::Yes);
    messages().answer(QMessageBox::Ok);
    check(w);
    EXPECT_EQ(messages().shown().last().text, kCorrupted);
    EXPECT_FALSE(QFileInfo::exists(setupFolder()));

    // An earlier setup stays.
    writeFileBytes(setupFile(), kSetup);
    TFormAktualizace& again = open();
    setHosts(m_server->url().toString(), closed.url().toString());
    messages().answer(QMessageBox::Yes);
    messages().answer(QMessageBox::Ok);
    check(again);
    EXPECT_EQ(messages().shown().last().text, kCorrupted);
    EXPECT_EQ(snapshotTree(setupFolder()), (QMap<QString, QByteArray>{{"TessaroSetup.exe", kSetup}}));
}

TEST_F(UpdateCheckTest, FileInPlaceOfTheFolderFailsTheDownloadAndIsKept) {
    publish("3.7");
    m_server->answer("/other/TessaroSetup.exe", HttpAnswer{200, kSetup});
    // A plain file sits where the folder would go. The download must fail with the warning, and
    // the file must not be replaced or removed.
    writeFileBytes(setupFolder(), "a file of the user");
    TFormAktualizace& w = open();
    messages().answer(QMessageBox::Yes);
    messages().answer(QMessageBox::Ok);
    check(w);
    EXPECT_EQ(messages().shown().last().text, kCorrupted);
    EXPECT_EQ(readFileBytes(setupFolder()), "a file of the user");
}

// One progress signal: total bytes, bytes read so far, and the label text it must produce.
struct ProgressCase {
    qint64 total;
    qint64 readed;
    const char* label;
};

TEST_F(UpdateCheckTest, ProgressShowsWholeKilobytes) {
    // The label shows whole kilobytes, rounded down: 1023 gives 0, 1024 gives 1, 4095 gives 3, and
    // 4000000000 / 1024 gives 3906250 exactly. The 5000000000 total is beyond the int range of
    // QProgressBar.
    const ProgressCase cases[] = {
        {4096, 0, "0 KB"},    {4096, 1023, "0 KB"}, {4096, 1024, "1 KB"},
        {4096, 2048, "2 KB"}, {4096, 4095, "3 KB"}, {5000000000LL, 4000000000LL, "3906250 KB"},
    };
    TFormAktualizace& w = open();
    for (const ProgressCase& c : cases) {
        SCOPED_TRACE(c.readed);
        // The signal is emitted directly on the window's HTTPGet2 child, so no server is involved.
        emit control<HttpDownload>(w, "HTTPGet2")->progress(c.total, c.readed);
        EXPECT_EQ(control<QLabel>(w, "Label5")->text(), c.label);
        EXPECT_EQ(control<QProgressBar>(w, "Gauge1")->minimum(), 0);
        // The gauge's share matches the bytes received.
        EXPECT_NEAR(double(control<QProgressBar>(w, "Gauge1")->value()) /
                        control<QProgressBar>(w, "Gauge1")->maximum(),
                    double(c.readed) / c.total, 1e-6);
    }
}

TEST_F(UpdateCheckTest, CloseButtonAndEscapeCloseTheWaitingWindow) {
    TFormAktualizace& w = open();
    // Closing the waiting window with the button or with Escape sends no request.
    control<QPushButton>(w, "BtnZavrit")->click();
    EXPECT_TRUE(w.isHidden());
    TFormAktualizace& again = open();
    pressKey(&again, Qt::Key_Escape);
    EXPECT_TRUE(again.isHidden());
    EXPECT_TRUE(m_server->requests().isEmpty());
}

TEST_F(UpdateCheckTest, StartActionShowsTheWindowModallyOverTheStartWindow) {
    QWidget start;
    QString shown;
    // The callback runs while the modal window is shown. Clicking Close there is what lets
    // runUpdateCheck return.
    whenModalShown([&shown, &start](QWidget* modal) {
        shown = QLatin1String(modal->metaObject()->className());
        EXPECT_EQ(modal->parentWidget(), &start);
        if (auto* window = qobject_cast<TFormAktualizace*>(modal))
            control<QPushButton>(*window, "BtnZavrit")->click();
    });
    StartActions::runUpdateCheck(&start);
    EXPECT_EQ(shown, "TFormAktualizace");
    // After closing, no update window remains as a child of the start window.
    EXPECT_TRUE(start.findChildren<TFormAktualizace*>().isEmpty());
}

// The start window asks for the check at the program's start when the
// setting is on, and only then; the wiring answers it.
TEST_F(UpdateCheckTest, StartWindowAsksForTheCheckWhenSwitchedOn) {
    // The same settings are written with the update check switched on and off. With it on, show()
    // requests the check once and showOnReturn() does not request it again; with it off, neither
    // does.
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on);
        writeFileBytes(settingsPath(), QByteArray("[Czech]\r\nChecked=1\r\n[CheckUpdates]\r\nChecked=") +
                                           (on ? "1" : "0") + "\r\n");
        TFormStart start;
        int asked = 0;
        QObject::connect(&start, &TFormStart::updateCheckRequested, &start, [&asked] { ++asked; });
        NoModalWindow noModal;
        start.show();
        EXPECT_EQ(asked, on ? 1 : 0);
        start.showOnReturn();
        EXPECT_EQ(asked, on ? 1 : 0);
    }
}

} // namespace

namespace {

// The body is taken in bounded pieces: whatever the server sends, the bytes
// the download holds (its own and the reply's, up to the reply's end) stay
// within the bound, and an oversized version text is cut at its limit.
struct HeldCase {
    // One transfer made directly with HttpDownload, with no window involved. The bytes it held at
    // its peak must stay within kMaxHeld.
    const char* name;
    HttpAnswer answer;
    bool file; // fetched into a file; otherwise as text
    bool done; // ends in the done signal; otherwise in the error signal
};

// An 8 MiB setup (8388608 bytes) that must arrive whole in the file while the held bytes stay
// bounded.
const QByteArray kLargeSetup = QByteArray(8 * 1024 * 1024, 'S');

const HeldCase kHeldCases[] = {
    {"endlessVersion", endless(-1), false, false},
    {"endlessVersionOfOneGigabyte", endless(1LL << 30), false, false},
    {"largeSetup", {200, kLargeSetup}, true, true},
};

class UpdateHeldBytesTest : public UpdateCheckTest, public ::testing::WithParamInterface<HeldCase> {};

TEST_P(UpdateHeldBytesTest, StayWithinTheBound) {
    const HeldCase& c = GetParam();
    m_server->answer("/body", c.answer);
    HttpDownload download;
    bool done = false;
    bool failed = false;
    QObject::connect(&download, &HttpDownload::doneString, [&] { done = true; });
    QObject::connect(&download, &HttpDownload::doneFile, [&] { done = true; });
    QObject::connect(&download, &HttpDownload::error, [&] { failed = true; });
    const QUrl url(m_server->url().toString() + QStringLiteral("/body"));
    if (c.file)
        download.fetchFile(url, TestEnv::home() + QStringLiteral("/body.bin"));
    else
        download.fetchText(url);
    // The transfer must end in exactly one of the two outcomes the case names, within 60 s.
    ASSERT_TRUE(QTest::qWaitFor([&] { return done || failed; }, 60000));
    EXPECT_EQ(done, c.done);
    EXPECT_EQ(failed, !c.done);
    // Until the reply is gone, what reached it counts.
    ASSERT_TRUE(QTest::qWaitFor([&] { return download.findChildren<QNetworkReply*>().isEmpty(); }, 60000));
    // A peak above zero shows that bytes were counted at all, so the upper bound is not met
    // trivially.
    EXPECT_GT(download.peakHeld(), 0);
    EXPECT_LE(download.peakHeld(), HttpDownload::kMaxHeld);
    if (c.file) {
        EXPECT_EQ(QFileInfo(TestEnv::home() + QStringLiteral("/body.bin")).size(), kLargeSetup.size());
    } else {
        // Cut after the first byte beyond the limit, not at the body's end.
        EXPECT_GT(m_server->endlessSent(), HttpDownload::kMaxTextSize);
    }
}

INSTANTIATE_TEST_SUITE_P(Bodies, UpdateHeldBytesTest, ::testing::ValuesIn(kHeldCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UpdateCheckTest, ChunkedSetupWithoutContentLengthIsSaved) {
    // A chunked setup has no length header, yet a whole chunked body is saved. Unlike an unchunked
    // body without a length, its end can be recognised.
    publish("3.7");
    m_server->answer("/other/TessaroSetup.exe", chunked(kSetup, false));
    TFormAktualizace& w = open();
    messages().answer(QMessageBox::Yes);
    messages().answer(QMessageBox::Ok);
    check(w);
    EXPECT_EQ(readFileBytes(setupFile()), kSetup);
    EXPECT_EQ(lastMessage(),
              "Soubor \"TessaroSetup.exe\" byl uložen na Vaši plochu. Ukončete program a spusťte "
              "nově uložený instalátor pro aktualizaci.");
    // Even without a declared total, the finished download shows 2 KB and a full gauge.
    EXPECT_EQ(control<QLabel>(w, "Label5")->text(), "2 KB");
    EXPECT_EQ(control<QProgressBar>(w, "Gauge1")->value(), control<QProgressBar>(w, "Gauge1")->maximum());
}

// A server that sends a byte now and then, never stalling long enough for
// the transfer timeout: the overall deadline ends either transfer.
struct TrickleCase {
    const char* name;
    bool setup; // trickle the setup; otherwise the version text
};

class UpdateTrickleTest : public UpdateCheckTest, public ::testing::WithParamInterface<TrickleCase> {};

TEST_P(UpdateTrickleTest, DeadlineEndsTheTransferWithTheWarning) {
    // The 5000 ms transfer timeout is far above the 50 ms between bytes, so only the 400 ms
    // deadline can end either transfer.
    HttpDownload::setTransferTimeout(5000);
    HttpDownload::setDeadline(400);
    if (GetParam().setup) {
        publish("3.7");
        m_server->answer("/other/TessaroSetup.exe", trickled(kSetup));
        // Yes to the download question is queued before the Ok for the warning, matching the order
        // the boxes appear.
        messages().answer(QMessageBox::Yes);
    } else {
        // 2000 bytes at 50 ms each would take about 100 s, so without the deadline the version
        // text would outlast check()'s 20 s wait.
        m_server->answer("/aktualizace.txt", trickled(QByteArray(2000, '7')));
    }
    TFormAktualizace& w = open();
    messages().answer(QMessageBox::Ok);
    check(w);
    EXPECT_EQ(lastMessage(), kCorrupted);
    EXPECT_EQ(messages().shown().last().icon, QMessageBox::Warning);
    EXPECT_FALSE(QFileInfo::exists(setupFolder()));
}

INSTANTIATE_TEST_SUITE_P(Transfers, UpdateTrickleTest,
                         ::testing::Values(TrickleCase{"version", false}, TrickleCase{"setup", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UpdateCheckTest, CancelButtonShowsOnlyWhileATransferRuns) {
    // The trickled "3.7" keeps the version request running for about 150 ms, long enough to see
    // the Cancel button while it runs.
    m_server->answer("/aktualizace.txt", trickled("3.7"));
    TFormAktualizace& w = open();
    EXPECT_TRUE(control<QPushButton>(w, "BtnStorno")->isHidden());
    EXPECT_EQ(control<QPushButton>(w, "BtnStorno")->text(), "Storno");
    control<QPushButton>(w, "BtnZjistit")->click();
    EXPECT_FALSE(control<QPushButton>(w, "BtnStorno")->isHidden());
    EXPECT_TRUE(control<QPushButton>(w, "BtnStorno")->isEnabled());
    // Answering No ends the check, after which the Cancel button must be hidden again.
    messages().answer(QMessageBox::No);
    EXPECT_TRUE(QTest::qWaitFor([&w] { return w.isHidden(); }, 20000));
    EXPECT_TRUE(control<QPushButton>(w, "BtnStorno")->isHidden());
}

TEST_F(UpdateCheckTest, CancelDuringTheVersionRequestClosesAtOnce) {
    HttpAnswer stalled;
    stalled.stall = true;
    m_server->answer("/aktualizace.txt", stalled);
    TFormAktualizace& w = open();
    control<QPushButton>(w, "BtnZjistit")->click();
    // Waiting until the server has seen the request makes sure the transfer is under way before
    // Cancel is clicked.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !m_server->requests().isEmpty(); }, 20000));
    control<QPushButton>(w, "BtnStorno")->click();
    // No waiting for the server: the click itself closes the window.
    EXPECT_TRUE(w.isHidden());
    // The cancelled request is no longer running. The 50 ms wait gives any late signal time to
    // arrive, so a box it raised would show up.
    EXPECT_FALSE(control<HttpDownload>(w, "HTTPGet1")->isRunning());
    // Nothing arrives later either.
    QTest::qWait(50);
    EXPECT_TRUE(messages().shown().isEmpty());
}

TEST_F(UpdateCheckTest, CancelDuringTheDownloadKeepsTheEarlierSetup) {
    publish("3.7");
    m_server->answer("/other/TessaroSetup.exe", trickled(kSetup));
    writeFileBytes(setupFile(), "old");
    TFormAktualizace& w = open();
    messages().answer(QMessageBox::Yes);
    control<QPushButton>(w, "BtnZjistit")->click();
    // Waiting until the download view shows "0 KB" and the server has seen the setup request
    // places the cancel in the middle of the setup transfer.
    ASSERT_TRUE(QTest::qWaitFor(
        [&w] {
            return !control<QProgressBar>(w, "Gauge1")->isHidden() &&
                   control<QLabel>(w, "Label5")->text() == "0 KB";
        },
        20000));
    ASSERT_TRUE(QTest::qWaitFor([this] { return m_server->requests().size() == 2; }, 20000));
    EXPECT_FALSE(control<QPushButton>(w, "BtnStorno")->isHidden());
    control<QPushButton>(w, "BtnStorno")->click();
    EXPECT_TRUE(w.isHidden());
    EXPECT_FALSE(control<HttpDownload>(w, "HTTPGet2")->isRunning());
    QTest::qWait(50);
    // Only the download question: no warning, and the old setup is kept
    // with no part of the new one beside it.
    EXPECT_EQ(messages().shown().size(), 1);
    // The old setup stays, with no partial new file and no warning box.
    EXPECT_EQ(snapshotTree(setupFolder()), (QMap<QString, QByteArray>{{"TessaroSetup.exe", "old"}}));
}

TEST_F(UpdateCheckTest, CancelledDownloadRemovesTheFolderItMadeWhenEmpty) {
    publish("3.7");
    m_server->answer("/other/TessaroSetup.exe", trickled(kSetup));
    TFormAktualizace& w = open();
    messages().answer(QMessageBox::Yes);
    control<QPushButton>(w, "BtnZjistit")->click();
    ASSERT_TRUE(QTest::qWaitFor([this] { return m_server->requests().size() == 2; }, 20000));
    control<QPushButton>(w, "BtnStorno")->click();
    EXPECT_TRUE(w.isHidden());
    // The folder the cancelled download created is removed, while the desktop holding it stays.
    EXPECT_FALSE(QFileInfo::exists(setupFolder()));
    EXPECT_TRUE(QFileInfo(TestEnv::desktop()).isDir());
}

// The placeholder hosts cannot be reached: the window says that no server is
// set instead of blaming a download, and asks no server.
struct NoServerCase {
    const char* name;
    const char* web;      // nullptr: key missing
    const char* download; // nullptr: key missing; "server": the test server
};

const char* const kNoServer =
    "Adresa serveru s aktualizacemi není nastavena, a proto nelze zjistit, zda "
    "existuje nová verze. Adresy se nastavují v souboru Settings.ini v sekci [Servers].";

// No settings, empty values, an unreachable placeholder host, a host under the .invalid domain,
// and a scheme other than HTTP must all be treated as no server being set.
const NoServerCase kNoServerCases[] = {
    {"noSettings", nullptr, nullptr},
    {"emptyValues", "", ""},
    {"placeholderWeb", "https://www.tessaro.example", "server"},
    {"invalidHost", "http://updates.invalid", "server"},
    {"otherScheme", "ftp://127.0.0.1", "server"},
};

class UpdateNoServerTest : public UpdateCheckTest, public ::testing::WithParamInterface<NoServerCase> {};

TEST_P(UpdateNoServerTest, SaysSoAndClosesWithoutARequest) {
    const NoServerCase& c = GetParam();
    const QString server = m_server->url().toString();
    auto value = [&server](const char* v) {
        return !v ? QString() : QByteArrayView(v) == "server" ? server : QString::fromUtf8(v);
    };
    setHosts(value(c.web), value(c.download));
    // When both keys are missing, the settings file itself is removed.
    if (!c.web && !c.download)
        QFile::remove(settingsPath());
    publish("3.7");
    TFormAktualizace& w = open();
    messages().answer(QMessageBox::Ok);
    control<QPushButton>(w, "BtnZjistit")->click();
    // The click closes the window at once, without waiting for any transfer, and the server
    // receives no request.
    EXPECT_TRUE(w.isHidden());
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_EQ(messages().shown().first().text, kNoServer);
    EXPECT_TRUE(m_server->requests().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Hosts, UpdateNoServerTest, ::testing::ValuesIn(kNoServerCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UpdateCheckTest, PlaceholderDownloadHostIsNamedBeforeAnyDownload) {
    // The version comes from the test server, but the download host is a placeholder with no
    // scheme. After Yes, the no-server note must replace the download, and no folder may be
    // created.
    setHosts(m_server->url().toString(), QStringLiteral("download.tessaro.example"));
    publish("3.7");
    TFormAktualizace& w = open();
    messages().answer(QMessageBox::Yes);
    messages().answer(QMessageBox::Ok);
    check(w);
    ASSERT_EQ(messages().shown().size(), 2);
    EXPECT_EQ(lastMessage(), kNoServer);
    EXPECT_FALSE(QFileInfo::exists(setupFolder()));
    EXPECT_EQ(m_server->paths(), QList<QByteArray>{"/aktualizace.txt"});
}

TEST_F(UpdateCheckTest, HostWithoutSchemeIsPlainHttp) {
    // Hosts without a scheme are fetched over plain HTTP. The trailing slash on the download host
    // still yields the single-slash path /other/TessaroSetup.exe.
    setHosts(QStringLiteral("127.0.0.1:%1").arg(m_server->url().port()),
             QStringLiteral("127.0.0.1:%1/").arg(m_server->url().port()));
    publish("3.7");
    m_server->answer("/other/TessaroSetup.exe", HttpAnswer{200, kSetup});
    TFormAktualizace& w = open();
    messages().answer(QMessageBox::Yes);
    messages().answer(QMessageBox::Ok);
    check(w);
    EXPECT_EQ(readFileBytes(setupFile()), kSetup);
    EXPECT_EQ(m_server->paths(), (QList<QByteArray>{"/aktualizace.txt", "/other/TessaroSetup.exe"}));
}

} // namespace
