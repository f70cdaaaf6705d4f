#pragma once

#include "detect/DetectedValues.h"
#include "detect/DetectionSequence.h"
#include "detect/HardwareList.h"

#include <QThread>
#include <QWidget>
#include <array>
#include <memory>

class QLabel;

namespace detect {

namespace Ui {
class TFormHlavni;
}

class DetectionWorker;
class TFormPrubeh;

// The utility's main window: the detected values in three columns, Detect,
// Export and Exit, and the panel that covers it all while detecting. Its
// controls stand in its form (TFormHlavni.ui) and are its own; tests find
// them by their object names. The
// detection and the export's file run on its worker thread; a running
// detection is stopped and waited for when the window goes.
class TFormHlavni : public QWidget {
    Q_OBJECT
public:
    explicit TFormHlavni(const DetectionSources& sources, QWidget* parent = nullptr);
    ~TFormHlavni() override;

    // The export's progress window, shown while the file is written.
    void setProgressWindow(TFormPrubeh* window) { m_prubeh = window; }
    const DetectedValues& values() const { return m_values; }
    // A detection or an export is under way.
    bool working() const { return m_detecting || m_exporting; }

protected:
    void closeEvent(QCloseEvent* event) override;

private slots:
    void FormCreate();
    void BtnDetekovatClick();
    void BtnExportovatClick();
    void BtnKonecClick();
    void CBSitovaKartaChange(int index);
    void CBTiskarnaChange(int index);

private:
    // The export; reached by the button and by the offer on leaving. False
    // when the user declined to write over the earlier file.
    bool exportList();
    // What the worker reports.
    void detectionStepped(int percent, const QString& status, const DetectedValues& values);
    void noticeShown(const QString& text);
    void detectionEnded(const DetectedValues& values);
    void exportStepped(int percent);
    void exportEnded(bool saved, const QString& error);

    // The repeated rows of the form, by position.
    std::array<QLabel*, 4> STHarddisk{};
    std::array<QLabel*, 4> STHarddiskInterface{};
    std::array<QLabel*, 4> STVelikostPameti{};

    void applyLook();
    void showValues();
    // Asks to export what was detected and not saved yet; false when an
    // export was started, which ends the utility once the file is written.
    bool offerExport();
    HardwareListValues exportValues();
    QString exportFileName() const;

    DetectionSources m_sources;
    DetectedValues m_values;
    TFormPrubeh* m_prubeh = nullptr;
    bool m_detecting = false;
    bool m_exporting = false;
    bool m_detected = false;
    bool m_closeAfterDetection = false; // closed while detecting
    QString m_exportName;
    QThread m_thread;
    DetectionWorker* m_worker; // lives on m_thread, deleted when it ends
    std::unique_ptr<Ui::TFormHlavni> ui;
};

} // namespace detect
