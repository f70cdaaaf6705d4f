#include "detect/TFormHlavni.h"

#include "detect/ComputerPicture.h"
#include "detect/DetectionWorker.h"
#include "detect/Gauge.h"
#include "detect/MessageBoxes.h"
#include "detect/OsVersionSource.h"
#include "detect/ReadableColour.h"
#include "detect/TFormPrubeh.h"
#include "detect/Termination.h"
#include "detect/ValueRules.h"
#include "ui_TFormHlavni.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace detect {

namespace {
const QColor kLightBlue(166, 202, 240);

void setBackground(QWidget* widget, QPalette::ColorRole role, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

QColor faceColour() {
    return QApplication::palette().color(QPalette::Window);
}

// The background of a list, as the desktop's palette gives it.
QColor windowColour() {
    return QApplication::palette().color(QPalette::Base);
}

// The preferred text colour where it reads on the widget's background, a
// shade of it that does where not (a dark palette).
void setTextColour(QWidget* widget, const QColor& preferred) {
    setBackground(widget, QPalette::WindowText,
                  ReadableColour::readableOn(preferred, widget->palette().color(QPalette::Window)));
}

// A value field's background and its text: the desktop's own on the window
// colour, black on a drive's sky blue (whatever the desktop's text is).
void setTint(QWidget* field, DetectedValues::Tint tint) {
    const bool face = tint == DetectedValues::Tint::Face;
    setBackground(field, QPalette::Window, face ? faceColour() : kLightBlue);
    setTextColour(field, face ? QApplication::palette().color(QPalette::WindowText) : QColor(Qt::black));
}
} // namespace

TFormHlavni::TFormHlavni(const DetectionSources& sources, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      m_sources(sources), m_worker(new DetectionWorker(sources)), ui(std::make_unique<Ui::TFormHlavni>()) {
    ui->setupUi(this);
    STHarddisk = {ui->ST1Harddisk, ui->ST2Harddisk, ui->ST3Harddisk, ui->ST4Harddisk};
    STHarddiskInterface = {ui->ST1HarddiskInterface, ui->ST2HarddiskInterface, ui->ST3HarddiskInterface,
                           ui->ST4HarddiskInterface};
    STVelikostPameti = {ui->STVelikost1Pameti, ui->STVelikost2Pameti, ui->STVelikost3Pameti,
                        ui->STVelikost4Pameti};
    applyLook();

    ui->Label14->hide();
    ui->Label15->hide();
    for (QComboBox* list : {ui->CBSitovaKarta, ui->CBTiskarna})
        list->hide();
    ui->Panel->hide();
    ui->BtnDetekovat->setFocus();

    connect(ui->BtnDetekovat, &QPushButton::clicked, this, &TFormHlavni::BtnDetekovatClick);
    connect(ui->BtnExportovat, &QPushButton::clicked, this, &TFormHlavni::BtnExportovatClick);
    connect(ui->BtnKonec, &QPushButton::clicked, this, &TFormHlavni::BtnKonecClick);
    connect(ui->CBSitovaKarta, &QComboBox::activated, this, &TFormHlavni::CBSitovaKartaChange);
    connect(ui->CBTiskarna, &QComboBox::activated, this, &TFormHlavni::CBTiskarnaChange);

    m_thread.setObjectName(QStringLiteral("Detection"));
    m_worker->moveToThread(&m_thread);
    connect(&m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    connect(m_worker, &DetectionWorker::stepped, this, &TFormHlavni::detectionStepped);
    connect(m_worker, &DetectionWorker::notice, this, &TFormHlavni::noticeShown);
    connect(m_worker, &DetectionWorker::detected, this, &TFormHlavni::detectionEnded);
    connect(m_worker, &DetectionWorker::exportStepped, this, &TFormHlavni::exportStepped);
    connect(m_worker, &DetectionWorker::exported, this, &TFormHlavni::exportEnded);
    m_thread.start();

    FormCreate();
}

TFormHlavni::~TFormHlavni() {
    // A detection ends at its next step (a source answers within its time
    // limit); an export's file is finished.
    m_worker->stop();
    m_thread.quit();
    m_thread.wait();
}

// What the form cannot hold: fonts in pixels (a form sizes fonts in
// points), the colours taken from the desktop's palette, the picture.
void TFormHlavni::applyLook() {
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    setFont(font);
    QFont bold = font;
    bold.setBold(true);
    bold.setPixelSize(10);
    ui->Label42->setFont(bold);
    ui->Label43->setFont(bold);
    QFont big(QStringLiteral("Tahoma"));
    big.setPixelSize(27);
    big.setBold(true);
    ui->Label41->setFont(big);

    for (QLabel* field : findChildren<QLabel*>()) {
        if (field->objectName().startsWith(QLatin1String("ST")))
            setTint(field, DetectedValues::Tint::Face);
    }
    for (QLabel* mark : {ui->Label14, ui->Label15, ui->Label41})
        setTextColour(mark, Qt::red);
    for (QComboBox* list : {ui->CBSitovaKarta, ui->CBTiskarna})
        setBackground(list, QPalette::Base, faceColour());
    styleGauge(ui->Gauge1, Qt::red);
    ui->Image1->setPixmap(computerPicture(QSize(ui->Image1->width(), ui->Image1->width())));
}

void TFormHlavni::FormCreate() {
    if (!m_sources.osVersion || !isRefusedVersion(m_sources.osVersion->current().version))
        return;
    showPlain(this,
              QStringLiteral("Sorry, this operating system is not supported. Supported operating systems are "
                             "Windows ME and later."));
    Termination::request();
}

void TFormHlavni::showValues() {
    const DetectedValues& v = m_values;
    const std::pair<QLabel*, const QString*> texts[] = {
        {ui->STJmenoMajitelePC, &v.owner},
        {ui->STOrganizace, &v.organization},
        {ui->STOS, &v.os},
        {ui->STServicePack, &v.servicePack},
        {ui->STDatumInstalace, &v.installDate},
        {ui->STOSSerial, &v.productKey},
        {ui->STZakladniDeskaJmeno, &v.board},
        {ui->STZakladniDeskaBIOS, &v.bios},
        {ui->STGrafickaKarta, &v.graphicCard},
        {ui->STGrafickaKartaVerzeOvladacu, &v.graphicDriver},
        {ui->ST1CDDVD, &v.cd1},
        {ui->STFW1CDDVD, &v.cd1Firmware},
        {ui->ST2CDDVD, &v.cd2},
        {ui->STFW2CDDVD, &v.cd2Firmware},
        {ui->STCPU, &v.cpu},
        {ui->STTypCPU, &v.cpuType},
        {ui->STJmenoPC, &v.computerName},
        {ui->STDomena, &v.domain},
        {ui->STSkupina, &v.group},
        {ui->STIPAdresa, &v.ipAddress},
        {ui->STMaska, &v.mask},
        {ui->STMACAdresa, &v.macAddress},
        {ui->STMonitor, &v.monitor},
    };
    for (const auto& [field, text] : texts)
        field->setText(*text);
    for (int i = 0; i < 4; ++i) {
        STHarddisk[i]->setText(v.disk[i]);
        STHarddiskInterface[i]->setText(v.diskInterface[i]);
        setTint(STHarddisk[i], v.diskTint[i]);
        setTint(STHarddiskInterface[i], v.diskTint[i]);
        STVelikostPameti[i]->setText(v.memory[i]);
    }
    ui->Label14->setVisible(v.dualCore);
    ui->Label15->setVisible(v.dhcp);

    auto showChoice = [](const DetectedValues::Choice& choice, QLabel* label, QLabel* single,
                         QComboBox* list) {
        label->setText(choice.caption);
        single->setText(choice.single);
        single->setVisible(choice.singleShown);
        if (list->count() != choice.items.size()) {
            list->clear();
            list->addItems(choice.items);
        }
        list->setCurrentIndex(choice.current);
        list->setEnabled(choice.listEnabled);
        list->setVisible(choice.listShown);
        setBackground(list, QPalette::Base, choice.listWindowColour ? windowColour() : faceColour());
    };
    showChoice(v.network, ui->Label28, ui->STSitovaKarta, ui->CBSitovaKarta);
    showChoice(v.printer, ui->Label27, ui->STTiskarna, ui->CBTiskarna);
}

void TFormHlavni::BtnDetekovatClick() {
    if (working())
        return;
    m_detecting = true;
    ui->Panel->show();
    ui->Panel->raise();
    ui->Panel->setCursor(Qt::WaitCursor);
    ui->Gauge1->setMinimum(0);
    // What a detection found is offered for export on exit, also when it
    // stopped half way.
    m_detected = true;
    m_worker->allowToRun();
    QMetaObject::invokeMethod(
        m_worker, [worker = m_worker, values = m_values] { worker->detect(values); }, Qt::QueuedConnection);
}

void TFormHlavni::detectionStepped(int percent, const QString& status, const DetectedValues& values) {
    ui->Gauge1->setValue(percent);
    if (status.isNull())
        return;
    ui->Label43->setText(status);
    m_values = values;
    showValues();
}

void TFormHlavni::noticeShown(const QString& text) {
    showPlain(this, text);
    m_worker->noticeRead();
}

void TFormHlavni::detectionEnded(const DetectedValues& values) {
    m_values = values;
    showValues();
    ui->Panel->unsetCursor();
    ui->Panel->hide();
    ui->BtnDetekovat->setEnabled(ui->STZakladniDeskaJmeno->text().isEmpty());
    ui->BtnExportovat->setEnabled(true);
    m_detecting = false;
    if (m_closeAfterDetection) {
        m_closeAfterDetection = false;
        close();
    }
}

void TFormHlavni::CBSitovaKartaChange(int index) {
    if (working()) { // the sources are the worker's meanwhile
        ui->CBSitovaKarta->setCurrentIndex(m_values.network.current);
        return;
    }
    ui->BtnExportovat->setEnabled(true);
    DetectionSequence(m_sources).chooseNetworkAdapter(m_values, index);
    showValues();
}

void TFormHlavni::CBTiskarnaChange(int index) {
    if (working()) {
        ui->CBTiskarna->setCurrentIndex(m_values.printer.current);
        return;
    }
    ui->BtnExportovat->setEnabled(true);
    m_values.printer.current = index;
}

QString TFormHlavni::exportFileName() const {
    return HardwareList::fileName(ui->STJmenoMajitelePC->text());
}

HardwareListValues TFormHlavni::exportValues() {
    HardwareListValues v;
    v.owner = ui->STJmenoMajitelePC->text();
    v.company = ui->STOrganizace->text();
    v.servicePack = ui->STServicePack->text();
    v.buildDate = ui->STDatumInstalace->text();
    v.productKey = ui->STOSSerial->text();
    v.motherboard = ui->STZakladniDeskaJmeno->text();
    v.bios = ui->STZakladniDeskaBIOS->text();
    v.graphicCard = ui->STGrafickaKarta->text();
    v.graphicDriver = ui->STGrafickaKartaVerzeOvladacu->text();
    v.cd1 = ui->ST1CDDVD->text();
    v.cd1Firmware = ui->STFW1CDDVD->text();
    v.cd2 = ui->ST2CDDVD->text();
    v.cd2Firmware = ui->STFW2CDDVD->text();
    for (int i = 0; i < 4; ++i) {
        v.disk[i] = STHarddisk[i]->text();
        v.diskInterface[i] = STHarddiskInterface[i]->text();
        v.memory[i] = STVelikostPameti[i]->text();
    }
    v.cpu = ui->STCPU->text(); // its clock speed is read anew by the worker
    v.dualCore = !ui->Label14->isHidden();
    v.cpuType = ui->STTypCPU->text();
    v.computerName = ui->STJmenoPC->text();
    v.domain = ui->STDomena->text();
    v.group = ui->STSkupina->text();
    v.networkChosen = ui->CBSitovaKarta->currentText();
    v.networkSingle = ui->STSitovaKarta->text();
    v.dhcp = !ui->Label15->isHidden();
    v.ipAddress = ui->STIPAdresa->text();
    v.mask = ui->STMaska->text();
    v.macAddress = ui->STMACAdresa->text();
    v.monitor = ui->STMonitor->text();
    // The list's choice; a single printer is written from its field.
    v.printer = ui->CBTiskarna->currentText();
    if (v.printer.isEmpty())
        v.printer = ui->STTiskarna->text();
    return v;
}

bool TFormHlavni::exportList() {
    const QString name = exportFileName();
    if (QFileInfo::exists(name) &&
        !askYesNo(this, QStringLiteral("File Exists"),
                  QStringLiteral("File already exists. Do you want to overwrite it?"), QMessageBox::No))
        return false;

    m_exporting = true;
    m_exportName = name;
    ui->BtnExportovat->setEnabled(false);
    if (m_prubeh) {
        m_prubeh->setProgress(0);
        m_prubeh->showOver(this);
    }
    QMetaObject::invokeMethod(
        m_worker,
        [worker = m_worker, values = exportValues(), path = QDir::current().filePath(name),
         readFrequency = !ui->STCPU->text().isEmpty()] { worker->exportList(values, path, readFrequency); },
        Qt::QueuedConnection);
    return true;
}

void TFormHlavni::exportStepped(int percent) {
    if (m_prubeh)
        m_prubeh->setProgress(percent);
}

void TFormHlavni::exportEnded(bool saved, const QString& error) {
    m_exporting = false;
    if (m_prubeh)
        m_prubeh->hide();
    if (!saved) {
        // Nothing was written; the user may try again.
        ui->BtnExportovat->setEnabled(true);
        showFailure(this, QStringLiteral("Cannot create file \"%1\". %2").arg(m_exportName, error));
        return;
    }
    if (QFileInfo::exists(m_exportName))
        showPlain(this, QStringLiteral("List of hardware was succesfully saved as \"%1\"").arg(m_exportName));
    Termination::request();
}

void TFormHlavni::BtnExportovatClick() {
    if (!working())
        exportList();
}

bool TFormHlavni::offerExport() {
    // Any finished detection counts, also on a machine without a graphics
    // card whose field stays empty.
    if (QFileInfo::exists(exportFileName()) || !m_detected)
        return true;
    if (!askYesNo(this, QStringLiteral("Not Exported Values"),
                  QStringLiteral("Detected values was not exported now. Do you want to export them now?")))
        return true;
    return !exportList();
}

void TFormHlavni::BtnKonecClick() {
    if (!working() && offerExport())
        Termination::request();
}

void TFormHlavni::closeEvent(QCloseEvent* event) {
    if (Termination::requested()) {
        event->accept();
        return;
    }
    event->ignore();
    if (m_detecting) {
        // Closed once what the detection found so far is shown.
        m_closeAfterDetection = true;
        m_worker->stop();
        return;
    }
    // An export ends the utility once its file is written; a failed one
    // keeps the window and what was detected.
    if (!m_exporting && offerExport())
        event->accept();
}

} // namespace detect
