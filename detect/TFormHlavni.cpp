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
// Placement: three columns of caption + value rows.
constexpr int kRow = 38;
constexpr int kTop = 6;
constexpr int kCaptionHeight = 14;
constexpr int kFieldHeight = 19;
constexpr int kLeft = 8, kLeftWidth = 232;
constexpr int kMiddle = 250, kMiddleWidth = 226;
constexpr int kRight = 486, kRightWidth = 233;

int rowY(int row) {
    return kTop + row * kRow;
}
int fieldY(int row) {
    return rowY(row) + kCaptionHeight + 1;
}

const QColor kLightBlue(166, 202, 240);
const char* const kOrdinals[] = {"1st", "2nd", "3rd", "4th"};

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
    setObjectName(QStringLiteral("FormHlavni"));
    setWindowTitle(QStringLiteral("Tessaro Detect 3.6"));
    setFixedSize(727, 614);
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    setFont(font);
    buildControls();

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

QLabel* TFormHlavni::caption(const QString& text, int x, int y, int width) {
    auto* label = new QLabel(text, this);
    label->setTextFormat(Qt::PlainText);
    label->move(x, y);
    if (width > 0)
        label->resize(width, kCaptionHeight);
    else
        label->adjustSize();
    return label;
}

QLabel* TFormHlavni::valueField(const char* name, int x, int y, int width) {
    auto* field = new QLabel(this);
    field->setObjectName(QLatin1String(name));
    field->setTextFormat(Qt::PlainText);
    field->setFrameStyle(QFrame::Box | QFrame::Plain); // flat bevel
    field->setLineWidth(1);
    field->setIndent(2);
    field->setAutoFillBackground(true);
    field->setGeometry(x, y, width, kFieldHeight);
    setTint(field, DetectedValues::Tint::Face);
    return field;
}

void TFormHlavni::buildControls() {
    // Left column.
    caption(QStringLiteral("Owner`s Name:"), kLeft, rowY(0));
    STJmenoMajitelePC = valueField("STJmenoMajitelePC", kLeft, fieldY(0), kLeftWidth);
    caption(QStringLiteral("Company:"), kLeft, rowY(1));
    STOrganizace = valueField("STOrganizace", kLeft, fieldY(1), kLeftWidth);
    caption(QStringLiteral("Operating System:"), kLeft, rowY(2));
    STOS = valueField("STOS", kLeft, fieldY(2), kLeftWidth);
    caption(QStringLiteral("Service Pack:"), kLeft, rowY(3));
    STServicePack = valueField("STServicePack", kLeft, fieldY(3), 72);
    caption(QStringLiteral("Build Date (DD.MM.YYYY):"), kLeft + 82, rowY(3));
    STDatumInstalace = valueField("STDatumInstalace", kLeft + 82, fieldY(3), kLeftWidth - 82);
    caption(QStringLiteral("Windows Product Key:"), kLeft, rowY(4));
    STOSSerial = valueField("STOSSerial", kLeft, fieldY(4), kLeftWidth);
    caption(QStringLiteral("Motherboard:"), kLeft, rowY(5));
    STZakladniDeskaJmeno = valueField("STZakladniDeskaJmeno", kLeft, fieldY(5), kLeftWidth);
    caption(QStringLiteral("BIOS Version:"), kLeft, rowY(6));
    STZakladniDeskaBIOS = valueField("STZakladniDeskaBIOS", kLeft, fieldY(6), kLeftWidth);
    caption(QStringLiteral("Graphic Card:"), kLeft, rowY(7));
    STGrafickaKarta = valueField("STGrafickaKarta", kLeft, fieldY(7), kLeftWidth);
    caption(QStringLiteral("Drivers Version Of Graphic Card:"), kLeft, rowY(8));
    STGrafickaKartaVerzeOvladacu = valueField("STGrafickaKartaVerzeOvladacu", kLeft, fieldY(8), kLeftWidth);
    caption(QStringLiteral("1st CD/DVD:"), kLeft, rowY(9));
    ST1CDDVD = valueField("ST1CDDVD", kLeft, fieldY(9), kLeftWidth);
    caption(QStringLiteral("FW Of 1st CD/DVD:"), kLeft, rowY(10));
    STFW1CDDVD = valueField("STFW1CDDVD", kLeft, fieldY(10), kLeftWidth);
    caption(QStringLiteral("2nd CD/DVD:"), kLeft, rowY(11));
    ST2CDDVD = valueField("ST2CDDVD", kLeft, fieldY(11), kLeftWidth);
    caption(QStringLiteral("FW Of 2nd CD/DVD:"), kLeft, rowY(12));
    STFW2CDDVD = valueField("STFW2CDDVD", kLeft, fieldY(12), kLeftWidth);
    caption(QStringLiteral("CPU:"), kLeft, rowY(13));
    Label14 = caption(QStringLiteral("Dual Core"), kLeft + 60, rowY(13));
    Label14->setObjectName(QStringLiteral("Label14"));
    setTextColour(Label14, Qt::red);
    Label14->hide();
    STCPU = valueField("STCPU", kLeft, fieldY(13), kLeftWidth);
    caption(QStringLiteral("CPU Type:"), kLeft, rowY(14));
    STTypCPU = valueField("STTypCPU", kLeft, fieldY(14), kLeftWidth);

    // Middle column.
    for (int i = 0; i < 4; ++i) {
        const QString n = QLatin1String(kOrdinals[i]);
        caption(QStringLiteral("*Size And Name Of %1 Drive:").arg(n), kMiddle, rowY(2 * i));
        STHarddisk[i] = valueField(qPrintable(QStringLiteral("ST%1Harddisk").arg(i + 1)), kMiddle,
                                   fieldY(2 * i), kMiddleWidth);
        caption(QStringLiteral("Interface Of %1 Drive:").arg(n), kMiddle, rowY(2 * i + 1));
        STHarddiskInterface[i] = valueField(qPrintable(QStringLiteral("ST%1HarddiskInterface").arg(i + 1)),
                                            kMiddle, fieldY(2 * i + 1), 80);
        STHarddiskInterface[i]->setAlignment(Qt::AlignCenter);
    }
    caption(QStringLiteral("Computer Name:"), kMiddle, rowY(8));
    STJmenoPC = valueField("STJmenoPC", kMiddle, fieldY(8), kMiddleWidth);
    const int half = (kMiddleWidth - 8) / 2;
    caption(QStringLiteral("Domain:"), kMiddle, rowY(9));
    STDomena = valueField("STDomena", kMiddle, fieldY(9), half);
    caption(QStringLiteral("Group:"), kMiddle + half + 8, rowY(9));
    STSkupina = valueField("STSkupina", kMiddle + half + 8, fieldY(9), kMiddleWidth - half - 8);
    Label28 = caption(QStringLiteral("Network Card:"), kMiddle, rowY(10), 170);
    Label28->setObjectName(QStringLiteral("Label28"));
    Label15 = caption(QStringLiteral("DHCP"), kMiddle + 180, rowY(10));
    Label15->setObjectName(QStringLiteral("Label15"));
    setTextColour(Label15, Qt::red);
    Label15->hide();
    STSitovaKarta = valueField("STSitovaKarta", kMiddle, fieldY(10), kMiddleWidth);
    CBSitovaKarta = new QComboBox(this);
    CBSitovaKarta->setObjectName(QStringLiteral("CBSitovaKarta"));
    CBSitovaKarta->setGeometry(STSitovaKarta->geometry().adjusted(0, -1, 0, 1));
    CBSitovaKarta->setMaxVisibleItems(20);
    caption(QStringLiteral("IP Address:"), kMiddle, rowY(11));
    STIPAdresa = valueField("STIPAdresa", kMiddle, fieldY(11), kMiddleWidth);
    caption(QStringLiteral("Mask:"), kMiddle, rowY(12));
    STMaska = valueField("STMaska", kMiddle, fieldY(12), kMiddleWidth);
    caption(QStringLiteral("MAC Address:"), kMiddle, rowY(13));
    STMACAdresa = valueField("STMACAdresa", kMiddle, fieldY(13), kMiddleWidth);

    // Right column.
    for (int i = 0; i < 4; ++i) {
        caption(QStringLiteral("%1 Memory Size:").arg(QLatin1String(kOrdinals[i])), kRight, rowY(i));
        STVelikostPameti[i] = valueField(qPrintable(QStringLiteral("STVelikost%1Pameti").arg(i + 1)), kRight,
                                         fieldY(i), kRightWidth);
    }
    caption(QStringLiteral("Monitor:"), kRight, rowY(4));
    STMonitor = valueField("STMonitor", kRight, fieldY(4), kRightWidth);
    Label27 = caption(QStringLiteral("Printer:"), kRight, rowY(5), kRightWidth);
    Label27->setObjectName(QStringLiteral("Label27"));
    STTiskarna = valueField("STTiskarna", kRight, fieldY(5), kRightWidth);
    CBTiskarna = new QComboBox(this);
    CBTiskarna->setObjectName(QStringLiteral("CBTiskarna"));
    CBTiskarna->setGeometry(STTiskarna->geometry().adjusted(0, -1, 0, 1));
    for (QComboBox* list : {CBSitovaKarta, CBTiskarna}) {
        list->setEditable(false);
        list->setEnabled(false);
        list->hide();
        setBackground(list, QPalette::Base, faceColour());
    }

    const int pictureTop = fieldY(5) + kFieldHeight + 12;
    const QSize pictureSize(kRightWidth, 536 - pictureTop - 10);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(QRect(QPoint(kRight, pictureTop), pictureSize));
    Image1->setPixmap(computerPicture(QSize(pictureSize.width(), pictureSize.width())));
    Image1->setAlignment(Qt::AlignCenter);

    BtnDetekovat = new QPushButton(QStringLiteral("Detect"), this);
    BtnDetekovat->setObjectName(QStringLiteral("BtnDetekovat"));
    BtnExportovat = new QPushButton(QStringLiteral("Export"), this);
    BtnExportovat->setObjectName(QStringLiteral("BtnExportovat"));
    BtnExportovat->setEnabled(false);
    BtnKonec = new QPushButton(QStringLiteral("Exit"), this);
    BtnKonec->setObjectName(QStringLiteral("BtnKonec"));
    int x = kRight;
    for (QPushButton* button : {BtnDetekovat, BtnExportovat, BtnKonec}) {
        button->setGeometry(x, 536, 75, 25);
        x += 79;
    }

    Label42 = new QLabel(QStringLiteral("*Drives with more partitions isn`t supported yet"), this);
    Label42->setObjectName(QStringLiteral("Label42"));
    Label42->setTextFormat(Qt::PlainText);
    Label42->setWordWrap(true);
    QFont bold = font();
    bold.setBold(true);
    bold.setPixelSize(10);
    Label42->setFont(bold);
    Label42->setGeometry(kRight, 568, kRightWidth, 36);

    // The detection panel covers every other control.
    Panel = new QFrame(this);
    Panel->setObjectName(QStringLiteral("Panel"));
    Panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel->setAutoFillBackground(true);
    Panel->setGeometry(rect().adjusted(4, 4, -4, -4));
    auto* panelCaption = new QLabel(QStringLiteral("Detecting In Progress. Please, Wait..."), Panel);
    panelCaption->setTextFormat(Qt::PlainText);
    QFont big(QStringLiteral("Tahoma"));
    big.setPixelSize(27);
    big.setBold(true);
    panelCaption->setFont(big);
    setTextColour(panelCaption, Qt::red);
    panelCaption->setAlignment(Qt::AlignCenter);
    panelCaption->setGeometry(10, 200, Panel->width() - 20, 40);
    Gauge1 = makeGauge(Panel, Qt::red);
    Gauge1->setGeometry(80, 270, Panel->width() - 160, 28);
    Label43 = new QLabel(Panel);
    Label43->setObjectName(QStringLiteral("Label43"));
    Label43->setTextFormat(Qt::PlainText);
    Label43->setAlignment(Qt::AlignCenter);
    Label43->setFont(bold);
    Label43->setGeometry(80, 306, Panel->width() - 160, 18);
    Panel->hide();

    BtnDetekovat->setFocus();
    setTabOrder(BtnDetekovat, BtnExportovat);
    setTabOrder(BtnExportovat, BtnKonec);

    connect(BtnDetekovat, &QPushButton::clicked, this, &TFormHlavni::BtnDetekovatClick);
    connect(BtnExportovat, &QPushButton::clicked, this, &TFormHlavni::BtnExportovatClick);
    connect(BtnKonec, &QPushButton::clicked, this, &TFormHlavni::BtnKonecClick);
    connect(CBSitovaKarta, &QComboBox::activated, this, &TFormHlavni::CBSitovaKartaChange);
    connect(CBTiskarna, &QComboBox::activated, this, &TFormHlavni::CBTiskarnaChange);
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
