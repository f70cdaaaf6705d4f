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
      m_sources(sources), m_worker(new DetectionWorker(sources)) {
    setupUi(this);
    STHarddisk = {ST1Harddisk, ST2Harddisk, ST3Harddisk, ST4Harddisk};
    STHarddiskInterface = {ST1HarddiskInterface, ST2HarddiskInterface, ST3HarddiskInterface,
                           ST4HarddiskInterface};
    STVelikostPameti = {STVelikost1Pameti, STVelikost2Pameti, STVelikost3Pameti, STVelikost4Pameti};
    applyLook();

    Label14->hide();
    Label15->hide();
    for (QComboBox* list : {CBSitovaKarta, CBTiskarna})
        list->hide();
    Panel->hide();
    BtnDetekovat->setFocus();

    connect(BtnDetekovat, &QPushButton::clicked, this, &TFormHlavni::BtnDetekovatClick);
    connect(BtnExportovat, &QPushButton::clicked, this, &TFormHlavni::BtnExportovatClick);
    connect(BtnKonec, &QPushButton::clicked, this, &TFormHlavni::BtnKonecClick);
    connect(CBSitovaKarta, &QComboBox::activated, this, &TFormHlavni::CBSitovaKartaChange);
    connect(CBTiskarna, &QComboBox::activated, this, &TFormHlavni::CBTiskarnaChange);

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
    Label42->setFont(bold);
    Label43->setFont(bold);
    QFont big(QStringLiteral("Tahoma"));
    big.setPixelSize(27);
    big.setBold(true);
    Label41->setFont(big);

    for (QLabel* field : findChildren<QLabel*>()) {
        if (field->objectName().startsWith(QLatin1String("ST")))
            setTint(field, DetectedValues::Tint::Face);
    }
    for (QLabel* mark : {Label14, Label15, Label41})
        setTextColour(mark, Qt::red);
    for (QComboBox* list : {CBSitovaKarta, CBTiskarna})
        setBackground(list, QPalette::Base, faceColour());
    styleGauge(Gauge1, Qt::red);
    Image1->setPixmap(computerPicture(QSize(Image1->width(), Image1->width())));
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
        {STJmenoMajitelePC, &v.owner},
        {STOrganizace, &v.organization},
        {STOS, &v.os},
        {STServicePack, &v.servicePack},
        {STDatumInstalace, &v.installDate},
        {STOSSerial, &v.productKey},
        {STZakladniDeskaJmeno, &v.board},
        {STZakladniDeskaBIOS, &v.bios},
        {STGrafickaKarta, &v.graphicCard},
        {STGrafickaKartaVerzeOvladacu, &v.graphicDriver},
        {ST1CDDVD, &v.cd1},
        {STFW1CDDVD, &v.cd1Firmware},
        {ST2CDDVD, &v.cd2},
        {STFW2CDDVD, &v.cd2Firmware},
        {STCPU, &v.cpu},
        {STTypCPU, &v.cpuType},
        {STJmenoPC, &v.computerName},
        {STDomena, &v.domain},
        {STSkupina, &v.group},
        {STIPAdresa, &v.ipAddress},
        {STMaska, &v.mask},
        {STMACAdresa, &v.macAddress},
        {STMonitor, &v.monitor},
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
    Label14->setVisible(v.dualCore);
    Label15->setVisible(v.dhcp);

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
    showChoice(v.network, Label28, STSitovaKarta, CBSitovaKarta);
    showChoice(v.printer, Label27, STTiskarna, CBTiskarna);
}

void TFormHlavni::BtnDetekovatClick() {
    if (working())
        return;
    m_detecting = true;
    Panel->show();
    Panel->raise();
    Panel->setCursor(Qt::WaitCursor);
    Gauge1->setMinimum(0);
    // What a detection found is offered for export on exit, also when it
    // stopped half way.
    m_detected = true;
    m_worker->allowToRun();
    QMetaObject::invokeMethod(
        m_worker, [worker = m_worker, values = m_values] { worker->detect(values); }, Qt::QueuedConnection);
}

void TFormHlavni::detectionStepped(int percent, const QString& status, const DetectedValues& values) {
    Gauge1->setValue(percent);
    if (status.isNull())
        return;
    Label43->setText(status);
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
    Panel->unsetCursor();
    Panel->hide();
    BtnDetekovat->setEnabled(STZakladniDeskaJmeno->text().isEmpty());
    BtnExportovat->setEnabled(true);
    m_detecting = false;
    if (m_closeAfterDetection) {
        m_closeAfterDetection = false;
        close();
    }
}

void TFormHlavni::CBSitovaKartaChange(int index) {
    if (working()) { // the sources are the worker's meanwhile
        CBSitovaKarta->setCurrentIndex(m_values.network.current);
        return;
    }
    BtnExportovat->setEnabled(true);
    DetectionSequence(m_sources).chooseNetworkAdapter(m_values, index);
    showValues();
}

void TFormHlavni::CBTiskarnaChange(int index) {
    if (working()) {
        CBTiskarna->setCurrentIndex(m_values.printer.current);
        return;
    }
    BtnExportovat->setEnabled(true);
    m_values.printer.current = index;
}

QString TFormHlavni::exportFileName() const {
    return HardwareList::fileName(STJmenoMajitelePC->text());
}

HardwareListValues TFormHlavni::exportValues() {
    HardwareListValues v;
    v.owner = STJmenoMajitelePC->text();
    v.company = STOrganizace->text();
    v.servicePack = STServicePack->text();
    v.buildDate = STDatumInstalace->text();
    v.productKey = STOSSerial->text();
    v.motherboard = STZakladniDeskaJmeno->text();
    v.bios = STZakladniDeskaBIOS->text();
    v.graphicCard = STGrafickaKarta->text();
    v.graphicDriver = STGrafickaKartaVerzeOvladacu->text();
    v.cd1 = ST1CDDVD->text();
    v.cd1Firmware = STFW1CDDVD->text();
    v.cd2 = ST2CDDVD->text();
    v.cd2Firmware = STFW2CDDVD->text();
    for (int i = 0; i < 4; ++i) {
        v.disk[i] = STHarddisk[i]->text();
        v.diskInterface[i] = STHarddiskInterface[i]->text();
        v.memory[i] = STVelikostPameti[i]->text();
    }
    v.cpu = STCPU->text(); // its clock speed is read anew by the worker
    v.dualCore = !Label14->isHidden();
    v.cpuType = STTypCPU->text();
    v.computerName = STJmenoPC->text();
    v.domain = STDomena->text();
    v.group = STSkupina->text();
    v.networkChosen = CBSitovaKarta->currentText();
    v.networkSingle = STSitovaKarta->text();
    v.dhcp = !Label15->isHidden();
    v.ipAddress = STIPAdresa->text();
    v.mask = STMaska->text();
    v.macAddress = STMACAdresa->text();
    v.monitor = STMonitor->text();
    // The list's choice; a single printer is written from its field.
    v.printer = CBTiskarna->currentText();
    if (v.printer.isEmpty())
        v.printer = STTiskarna->text();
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
    BtnExportovat->setEnabled(false);
    if (m_prubeh) {
        m_prubeh->setProgress(0);
        m_prubeh->showOver(this);
    }
    QMetaObject::invokeMethod(
        m_worker,
        [worker = m_worker, values = exportValues(), path = QDir::current().filePath(name),
         readFrequency = !STCPU->text().isEmpty()] { worker->exportList(values, path, readFrequency); },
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
        BtnExportovat->setEnabled(true);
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
