// The detection and the export run on the main window's worker thread: the
// window keeps answering, the steps arrive in order, no second job starts,
// and a window closed or destroyed meanwhile ends cleanly.
#include "DetectTest.h"
#include "support/Controls.h"

#include "detect/Termination.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

using namespace detect;

namespace {

// The fixture's classes, one of which does not answer until the test lets it.
class SlowWmi : public WmiSource {
public:
    SlowWmi(const FixtureFile& file, const QString& slowClass) : m_fixture(file), m_slowClass(slowClass) {}

    WmiTable list(const QString& className) override {
        ++m_calls;
        if (className == m_slowClass) {
            std::unique_lock lock(m_mutex);
            m_waiting = true;
            // A bound against a hang only: the test releases it.
            m_released.wait_for(lock, std::chrono::seconds(60), [this] { return m_free; });
            m_waiting = false;
        }
        return m_fixture.list(className);
    }
    void release() {
        std::lock_guard lock(m_mutex);
        m_free = true;
        m_released.notify_all();
    }
    void hold() {
        std::lock_guard lock(m_mutex);
        m_free = false;
    }
    bool waiting() {
        std::lock_guard lock(m_mutex);
        return m_waiting;
    }
    int calls() const { return m_calls; }

private:
    FixtureWmi m_fixture;
    QString m_slowClass;
    std::mutex m_mutex;
    std::condition_variable m_released;
    bool m_waiting = false;
    bool m_free = false;
    std::atomic<int> m_calls{0};
};

QProgressBar* panelGauge(const TFormHlavni& window) {
    return control<QProgressBar>(*control<QFrame>(window, "Panel"), "Gauge1");
}

void waitUntilWaiting(SlowWmi& wmi) {
    ASSERT_TRUE(QTest::qWaitFor([&wmi] { return wmi.waiting(); }, 60000)) << "the slow source was not asked";
}

} // namespace

class DetectionWorkerTest : public DetectTest {
protected:
    QString exported() const { return workFolder() + QStringLiteral("/HWList_Jan Novák.det"); }
};

TEST_F(DetectionWorkerTest, TheGaugesStepsArriveInOrder) {
    Utility u(janNovak());
    QList<int> detection, exporting;
    QStringList statuses;
    QObject::connect(panelGauge(u.hlavni), &QProgressBar::valueChanged, [&](int value) {
        detection << value;
        statuses << control<QLabel>(u.hlavni, "Label43")->text(); // the step before's text
    });
    QObject::connect(control<QProgressBar>(u.prubeh, "Gauge1"), &QProgressBar::valueChanged,
                     [&](int value) { exporting << value; });
    clickAndFinish(u.hlavni, "BtnDetekovat");
    EXPECT_EQ(detection,
              QList<int>({5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60, 65, 70, 75, 80, 85, 90, 95, 100}));
    EXPECT_EQ(statuses.mid(1, 4),
              QStringList({QStringLiteral("Owner`s Name"), QStringLiteral("Organization"),
                           QStringLiteral("Operating system"), QStringLiteral("Service Pack Version")}));
    // 80 moves the gauge only; the status stays until 85.
    EXPECT_EQ(statuses.mid(15, 3), QStringList({QStringLiteral("Domain"), QStringLiteral("Domain"),
                                                QStringLiteral("Netowrk Card")}));
    EXPECT_EQ(control<QLabel>(u.hlavni, "Label43")->text(), QStringLiteral("Printer"));

    boxes().answer(QMessageBox::Ok);
    clickAndFinish(u.hlavni, "BtnExportovat");
    EXPECT_EQ(exporting, QList<int>({3,  6,  9,  12, 13, 15, 18, 21, 24, 27, 30, 33, 36, 39, 42, 45, 48, 51,
                                     54, 57, 60, 63, 66, 69, 72, 75, 78, 81, 84, 87, 90, 93, 96, 98, 100}));
    EXPECT_EQ(terminations(), 1);
}

// A drive without medium is named in a box between the processor's step
// and the drives' one; the detection goes on once the box is read.
TEST_F(DetectionWorkerTest, TheDriveNoticeComesInItsPlace) {
    QString text = QString::fromUtf8(readFileBytes(fixturePath(QStringLiteral("HWList_Jan Novak.wmi"))));
    text.replace(QStringLiteral("Size=500105249280"), QStringLiteral("Size=NULL"));
    Utility u(FixtureFile::fromText(text));
    int gaugeAtNotice = -1;
    useRealBoxes();
    whenMessageBoxShown([&](QMessageBox& box) {
        gaugeAtNotice = panelGauge(u.hlavni)->value();
        EXPECT_EQ(box.text(), QStringLiteral("It seems, that 2nd drive isn`t hard disk."));
        QTest::qWait(100); // the detection waits for the box meanwhile
        EXPECT_EQ(panelGauge(u.hlavni)->value(), 60);
        EXPECT_FALSE(control<QFrame>(u.hlavni, "Panel")->isHidden());
        box.button(QMessageBox::Ok)->click();
    });
    clickAndFinish(u.hlavni, "BtnDetekovat");
    EXPECT_EQ(gaugeAtNotice, 60);
    EXPECT_EQ(panelGauge(u.hlavni)->value(), 100);
    EXPECT_EQ(control<QLabel>(u.hlavni, "ST1Harddisk")->text(),
              QStringLiteral("250GB, WDC WD2500AAKS-00VSA0"));
    EXPECT_EQ(control<QLabel>(u.hlavni, "ST2Harddisk")->text(), QString());
    EXPECT_EQ(control<QLabel>(u.hlavni, "ST2HarddiskInterface")->text(), QStringLiteral("USB"));
}

// While a source has not answered, the window runs queued calls, the panel
// covers it, and neither a second detection, an export nor Exit starts.
TEST_F(DetectionWorkerTest, TheWindowAnswersWhileASourceIsSlow) {
    SlowWmi slow(janNovak(), QStringLiteral("Win32_DiskDrive"));
    Utility u(janNovak(), &slow);
    control<QPushButton>(u.hlavni, "BtnDetekovat")->click();
    waitUntilWaiting(slow);
    bool ran = false;
    QMetaObject::invokeMethod(
        &u.hlavni, [&ran] { ran = true; }, Qt::QueuedConnection);
    EXPECT_TRUE(QTest::qWaitFor([&ran] { return ran; }, 60000));
    EXPECT_TRUE(slow.waiting());
    EXPECT_TRUE(u.hlavni.working());
    EXPECT_FALSE(control<QFrame>(u.hlavni, "Panel")->isHidden());
    EXPECT_EQ(panelGauge(u.hlavni)->value(), 60);
    EXPECT_EQ(control<QLabel>(u.hlavni, "STCPU")->text(),
              QStringLiteral("Intel(R) Core(TM)2 Duo CPU     E6750  @ 2.66GHz"));

    const int calls = slow.calls();
    for (const char* button : {"BtnDetekovat", "BtnExportovat", "BtnKonec"})
        control<QPushButton>(u.hlavni, button)->click();
    EXPECT_EQ(slow.calls(), calls);
    EXPECT_TRUE(boxes().shown().isEmpty());
    EXPECT_EQ(terminations(), 0);

    slow.release();
    finishWork(u.hlavni);
    EXPECT_TRUE(control<QFrame>(u.hlavni, "Panel")->isHidden());
    EXPECT_FALSE(control<QPushButton>(u.hlavni, "BtnDetekovat")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(u.hlavni, "BtnExportovat")->isEnabled());
    EXPECT_EQ(control<QLabel>(u.hlavni, "ST2Harddisk")->text(),
              QStringLiteral("500GB, WD 5000AAV External USB Device"));
}

// The export reads the processor anew on the worker: meanwhile Export is
// disabled, the progress window shows, and neither Exit nor a choice in a
// list starts anything.
TEST_F(DetectionWorkerTest, NothingElseStartsDuringTheExport) {
    QString text = QString::fromUtf8(readFileBytes(fixturePath(QStringLiteral("HWList_Jan Novak.wmi"))));
    text += QStringLiteral("\n[Win32_Printer]\nCaption=Laser\n[Win32_Printer]\nCaption=Inkjet\n");
    SlowWmi slow(FixtureFile::fromText(text), QStringLiteral("Win32_Processor"));
    Utility u(FixtureFile::fromText(text), &slow);
    slow.release();
    clickAndFinish(u.hlavni, "BtnDetekovat");
    auto* printers = control<QComboBox>(u.hlavni, "CBTiskarna");
    ASSERT_GE(printers->count(), 2);
    const QString first = printers->itemText(0);

    slow.hold();
    boxes().answer(QMessageBox::Ok); // the success message
    control<QPushButton>(u.hlavni, "BtnExportovat")->click();
    waitUntilWaiting(slow);
    EXPECT_TRUE(u.hlavni.working());
    EXPECT_FALSE(control<QPushButton>(u.hlavni, "BtnExportovat")->isEnabled());
    EXPECT_FALSE(u.prubeh.isHidden());
    const int calls = slow.calls();
    control<QPushButton>(u.hlavni, "BtnKonec")->click();
    printers->setCurrentIndex(1);
    emit printers->activated(1);
    EXPECT_EQ(printers->currentIndex(), 0);
    EXPECT_FALSE(control<QPushButton>(u.hlavni, "BtnExportovat")->isEnabled());
    EXPECT_EQ(slow.calls(), calls);
    EXPECT_TRUE(boxes().shown().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(exported()));

    slow.release();
    finishWork(u.hlavni);
    EXPECT_TRUE(u.prubeh.isHidden());
    EXPECT_TRUE(readFileBytes(exported()).contains(("[Printer]\r\nPrinter=" + first + "\r\n").toUtf8()));
    EXPECT_TRUE(readFileBytes(exported()).contains("[CPU Frequency]\r\nCPU Frequency=2.666\r\n"));
    EXPECT_EQ(terminations(), 1);
}

// Closed while a source is slow: the detection stops after the step under
// way, shows what it found, and the usual offer to export follows.
TEST_F(DetectionWorkerTest, ClosingDuringTheDetectionStopsItThenOffersTheExport) {
    SlowWmi slow(janNovak(), QStringLiteral("Win32_Processor"));
    Utility u(janNovak(), &slow);
    u.hlavni.show();
    control<QPushButton>(u.hlavni, "BtnDetekovat")->click();
    waitUntilWaiting(slow);
    QCloseEvent close;
    QCoreApplication::sendEvent(&u.hlavni, &close);
    EXPECT_FALSE(close.isAccepted());
    EXPECT_TRUE(boxes().shown().isEmpty());

    boxes().answer(QMessageBox::No);
    slow.release();
    finishWork(u.hlavni);
    EXPECT_EQ(control<QLabel>(u.hlavni, "STCPU")->text(),
              QStringLiteral("Intel(R) Core(TM)2 Duo CPU     E6750  @ 2.66GHz"));
    EXPECT_EQ(control<QLabel>(u.hlavni, "ST1Harddisk")->text(), QString()); // not read any more
    EXPECT_EQ(panelGauge(u.hlavni)->value(), 60);
    ASSERT_EQ(boxes().shown().size(), 1);
    EXPECT_EQ(boxes().shown().first().title, QStringLiteral("Not Exported Values"));
    EXPECT_TRUE(u.hlavni.isHidden());
    EXPECT_FALSE(QFileInfo::exists(exported()));
}

// The window destroyed while its worker detects: the worker is stopped and
// waited for; nothing of it reaches the gone window.
TEST_F(DetectionWorkerTest, DestroyingTheWindowDuringTheDetectionEndsCleanly) {
    for (const char* slowClass : {"Win32_BaseBoard", "Win32_NetworkAdapterConfiguration", "Win32_Printer"}) {
        SCOPED_TRACE(slowClass);
        SlowWmi slow(janNovak(), QLatin1String(slowClass));
        auto u = std::make_unique<Utility>(janNovak(), &slow);
        control<QPushButton>(u->hlavni, "BtnDetekovat")->click();
        waitUntilWaiting(slow);
        slow.release();
        u.reset();
        QCoreApplication::processEvents(); // whatever was queued for it is dropped
        EXPECT_TRUE(boxes().shown().isEmpty());
        EXPECT_EQ(terminations(), 0);
    }
}
