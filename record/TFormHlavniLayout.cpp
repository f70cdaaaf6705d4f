// Construction of the main window's controls. Positions follow the
// original layout where given; everything else is laid out by Qt so the
// texts of every language fit.
#include "record/TFormHlavni.h"

#include "core/record/ChoiceLists.h"
#include "record/ColumnHeading.h"
#include "record/MainWindowTexts.h"
#include "record/StatusImages.h"
#include "widgets/PageTabRows.h"
#include "widgets/ReadableText.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {

constexpr int kClientWidth = 995;
const QColor kRecordText(Qt::blue);
const QColor kMaroon(128, 0, 0);
const QColor kGreen(0, 128, 0);
// Disabled record inputs (an opened owner is only shown) keep a text that
// reads well on the greyed background: navy for the record's values, dark
// grey for captions. On a dark palette each becomes a lighter shade.
const QColor kRecordDisabledText(0, 0, 128);
const QColor kCaptionDisabledText(64, 64, 64);

void setBold(QWidget* widget, bool bold, int pixelSize = 0) {
    QFont font = widget->font();
    font.setBold(bold);
    if (pixelSize > 0)
        font.setPixelSize(pixelSize);
    widget->setFont(font);
}

QLabel* makeLabel(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    return label;
}

// A heading of bar-separated column titles over a row of controls.
QLabel* makeHeading(QWidget* parent, const char* name) {
    auto* label = new ColumnHeadingLabel(parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

MemoLine* makeMemoLine(QWidget* parent, const char* name, int limit = 0, bool centred = false) {
    auto* memo = new MemoLine(parent);
    memo->setObjectName(QLatin1String(name));
    memo->setTypingLimit(limit);
    if (centred)
        memo->setAlignment(Qt::AlignCenter);
    ReadableText::setTextColours(memo, kRecordText, kRecordDisabledText);
    return memo;
}

// A memo that keeps line breaks and word wrap; one text line high unless
// given a height.
int lineHeight();

MemoText* makeMemoText(QWidget* parent, const char* name, int height, int limit = 0, bool centred = false) {
    auto* memo = new MemoText(parent);
    memo->setObjectName(QLatin1String(name));
    memo->setTypingLimit(limit);
    memo->setTabChangesFocus(true);
    // A field one line high does not wrap: a second line would show cut in
    // half, with no scroll bar to reach it. It scrolls sideways like a line.
    memo->setLineWrapMode(height > lineHeight() ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->document()->setDocumentMargin(2);
    if (centred) {
        QTextOption option = memo->document()->defaultTextOption();
        option.setAlignment(Qt::AlignHCenter);
        memo->document()->setDefaultTextOption(option);
    }
    memo->setFixedHeight(height);
    ReadableText::setTextColours(memo, kRecordText, kRecordDisabledText);
    return memo;
}

QComboBox* makeCombo(QWidget* parent, const char* name) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    combo->setEditable(false);
    if (const ChoiceList* list = ChoiceLists::listFor(QLatin1String(name)))
        combo->setMaxVisibleItems(list->rows);
    ReadableText::setTextColours(combo, kRecordText, kRecordDisabledText);
    return combo;
}

QPushButton* makeButton(QWidget* parent, const char* name) {
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    return button;
}

QCheckBox* makeCheckBox(QWidget* parent, const char* name) {
    auto* box = new QCheckBox(parent);
    box->setObjectName(QLatin1String(name));
    ReadableText::makeDisabledTextReadable(box, kCaptionDisabledText);
    return box;
}

QWidget* makePage(QTabWidget* tabs, const char* name) {
    auto* page = new QWidget;
    page->setObjectName(QLatin1String(name));
    tabs->addTab(page, QString());
    return page;
}

// A control that lies under another one while that one is shown takes no
// focus meanwhile: the focus would be there but nowhere to be seen.
class CoveredTakesNoFocus : public QObject {
public:
    CoveredTakesNoFocus(QWidget* cover, QWidget* covered)
        : QObject(cover), m_covered(covered), m_policy(covered->focusPolicy()) {
        cover->installEventFilter(this);
        follow(cover);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)
            follow(static_cast<QWidget*>(watched));
        return false;
    }

private:
    void follow(const QWidget* cover) {
        m_covered->setFocusPolicy(cover->isHidden() ? m_policy : Qt::NoFocus);
        if (!cover->isHidden() && m_covered->hasFocus())
            m_covered->clearFocus();
    }
    QWidget* m_covered;
    Qt::FocusPolicy m_policy;
};

QGridLayout* pageGrid(QWidget* page) {
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(14, 12, 14, 12);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(8);
    return grid;
}

// Closes a form grid: a stretching last column and row.
void finishGrid(QGridLayout* grid, int columns) {
    grid->setColumnStretch(columns, 1);
    grid->setRowStretch(grid->rowCount(), 1);
}

int lineHeight() {
    static const int height = QLineEdit().sizeHint().height();
    return height;
}

// A wrapping memo two text lines high: the lines, the document's margins
// and the frame.
int twoLineHeight() {
    static const int height = [] {
        MemoText probe;
        probe.document()->setDocumentMargin(2);
        const int frame = probe.frameWidth();
        return qMax(lineHeight(), 2 * probe.fontMetrics().lineSpacing() + 2 * 2 + 2 * frame + 2);
    }();
    return height;
}

} // namespace

void TFormHlavni::buildMenu() {
    MainMenu1 = menuBar();
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    auto action = [](QMenu* menu, const char* name) {
        auto* item = menu->addAction(QString());
        item->setObjectName(QLatin1String(name));
        return item;
    };
    auto menu = [this](const char* name) {
        auto* m = MainMenu1->addMenu(QString());
        m->setObjectName(QLatin1String(name));
        m->menuAction()->setObjectName(QLatin1String(name) + QLatin1String("Action"));
        m->setToolTipsVisible(false);
        return m;
    };
    // "Konec!" is a command of the menu bar itself.
    Konec3 = MainMenu1->addAction(QString());
    Konec3->setObjectName(QStringLiteral("Konec3"));

    Nstroje1 = menu("Nstroje1");
    TiskSeznamu = action(Nstroje1, "TiskSeznamu");
    Nstroje1->addSeparator();
    oeminfoini1 = action(Nstroje1, "oeminfoini1");
    Zruka1 = action(Nstroje1, "Zruka1");
    Nstroje1->addSeparator();
    Osobndaje1 = action(Nstroje1, "Osobndaje1");
    Vpoetodmny1 = action(Nstroje1, "Vpoetodmny1");
    Nstroje1->addSeparator();
    ExportovatImportovat1 = action(Nstroje1, "ExportovatImportovat1");
    Nstroje1->addSeparator();
    Importovatdetekovandata1 = action(Nstroje1, "Importovatdetekovandata1");
    Nstroje1->addSeparator();
    Smazatve1 = action(Nstroje1, "Smazatve1");
    Nstroje1->addSeparator();
    Nastaven1 = action(Nstroje1, "Nastaven1");

    Dleitodkazy1 = menu("Dleitodkazy1");
    ExportdoPDF1 = action(Dleitodkazy1, "ExportdoPDF1");
    Dleitodkazy1->addSeparator();
    OvladaeIntel1 = action(Dleitodkazy1, "OvladaeIntel1");
    OvladaeVIA1 = action(Dleitodkazy1, "OvladaeVIA1");
    OvladaenVidia1 = action(Dleitodkazy1, "OvladaenVidia1");
    OvladaeASPI1 = action(Dleitodkazy1, "OvladaeASPI1");
    Dleitodkazy1->addSeparator();
    GrafickkartyATI1 = action(Dleitodkazy1, "GrafickkartyATI1");
    Dleitodkazy1->addSeparator();
    WindowsUpdate1 = action(Dleitodkazy1, "WindowsUpdate1");

    Konec1 = menu("Konec1");
    Tematanpovdy1 = action(Konec1, "Tematanpovdy1");
    Konec1->addSeparator();
    Domovskstrnka1 = action(Konec1, "Domovskstrnka1");
    Konec1->addSeparator();
    Aktualizace1 = action(Konec1, "Aktualizace1");
    Konec1->addSeparator();
    Konec2 = action(Konec1, "Konec2");
}

void TFormHlavni::buildOwnerGroup(QWidget* central) {
    GroupBox1 = new QGroupBox(central);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(8, 4, 292, 428);
    auto* box = new QVBoxLayout(GroupBox1);
    box->setContentsMargins(10, 8, 10, 10);
    box->setSpacing(3);

    Label1 = makeLabel(GroupBox1, "Label1");
    MemoMajitel = makeMemoLine(GroupBox1, "MemoMajitel");
    Label2 = makeLabel(GroupBox1, "Label2");
    MemoTelefon = makeMemoLine(GroupBox1, "MemoTelefon", 14);
    Label21 = makeLabel(GroupBox1, "Label21");
    MemoAdresaFirmy = makeMemoText(GroupBox1, "MemoAdresaFirmy", 77);
    MemoAdresaFirmy->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Label22 = makeLabel(GroupBox1, "Label22");
    MemoOddeleni = makeMemoLine(GroupBox1, "MemoOddeleni");
    BtnPoznamky = makeButton(GroupBox1, "BtnPoznamky");
    GroupBox19 = new QGroupBox(GroupBox1);
    GroupBox19->setObjectName(QStringLiteral("GroupBox19"));
    GroupBox19->setFixedHeight(4);
    Label25 = makeLabel(GroupBox1, "Label25");

    // The set button lies over the picker and its cancel button.
    auto* dateRow = new QWidget(GroupBox1);
    BtnNastaveniSestaveni = makeButton(dateRow, "BtnNastaveniSestaveni");
    ReadableText::setTextColours(BtnNastaveniSestaveni, Qt::red, kMaroon);
    DatePickerSestaveno = new QDateEdit(dateRow);
    DatePickerSestaveno->setObjectName(QStringLiteral("DatePickerSestaveno"));
    DatePickerSestaveno->setCalendarPopup(true);
    DatePickerSestaveno->setDisplayFormat(QStringLiteral("d.M.yyyy"));
    ReadableText::makeDisabledTextReadable(DatePickerSestaveno, kCaptionDisabledText);
    BtnNastaveniSestaveniStorno = makeButton(dateRow, "BtnNastaveniSestaveniStorno");
    BtnNastaveniSestaveniStorno->hide();
    ReadableText::makeDisabledTextReadable(BtnNastaveniSestaveniStorno, kCaptionDisabledText);
    dateRow->setFixedHeight(25);
    layoutBuildDate();
    new CoveredTakesNoFocus(BtnNastaveniSestaveni, DatePickerSestaveno);
    new CoveredTakesNoFocus(BtnNastaveniSestaveni, BtnNastaveniSestaveniStorno);

    for (QWidget* w : std::initializer_list<QWidget*>{Label1, MemoMajitel, Label2, MemoTelefon, Label21,
                                                      MemoAdresaFirmy, Label22, MemoOddeleni})
        box->addWidget(w);
    box->addSpacing(6);
    box->addWidget(BtnPoznamky, 0, Qt::AlignLeft);
    box->addSpacing(8);
    box->addWidget(GroupBox19);
    box->addSpacing(6);
    box->addWidget(Label25);
    box->addWidget(dateRow);
    box->addStretch(1);
    BtnPoznamky->setMinimumWidth(120);

    setTabOrder(MemoMajitel, MemoTelefon);
    setTabOrder(MemoTelefon, MemoAdresaFirmy);
    setTabOrder(MemoAdresaFirmy, MemoOddeleni);
    setTabOrder(MemoOddeleni, BtnPoznamky);
    setTabOrder(BtnPoznamky, BtnNastaveniSestaveni);
    setTabOrder(BtnNastaveniSestaveni, DatePickerSestaveno);
    setTabOrder(DatePickerSestaveno, BtnNastaveniSestaveniStorno);
}

QLabel* TFormHlavni::addWarrantyImages(QWidget* page, const char* slotKey) {
    const ComponentSlot* slot = findComponentSlot(QLatin1String(slotKey));
    const int index = int(slot - componentSlots().data());
    const QColor background = palette().color(QPalette::Button);
    const std::array<QString, 3> names{slot->validImage(), slot->expiredImage(), slot->lastDayImage()};
    const std::array<WarrantyStatus, 3> states{WarrantyStatus::Valid, WarrantyStatus::Expired,
                                               WarrantyStatus::LastDay};
    for (int i = 0; i < 3; ++i) {
        auto* image = new QLabel(page);
        image->setObjectName(names[size_t(i)]);
        image->setFixedSize(15, 15);
        image->setPixmap(warrantyStatusPixmap(states[size_t(i)], background));
        image->hide();
        m_warrantyImages[size_t(index)][size_t(i)] = image;
    }
    return m_warrantyImages[size_t(index)][0];
}

namespace {
// Puts a slot's three stacked images into one grid cell.
void placeImages(QGridLayout* grid, const std::array<QLabel*, 3>& images, int row, int column) {
    for (QLabel* image : images)
        grid->addWidget(image, row, column, Qt::AlignLeft | Qt::AlignVCenter);
}
} // namespace

void TFormHlavni::buildPages(QWidget* central) {
    PageControl = new QTabWidget(central);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    PageControl->setFocusPolicy(Qt::NoFocus);
    TabSheetOS = makePage(PageControl, "TabSheetOS");
    TabSheetZakladniDeska = makePage(PageControl, "TabSheetZakladniDeska");
    TabSheetGrafickaKarta = makePage(PageControl, "TabSheetGrafickaKarta");
    TabSheetCDDVD = makePage(PageControl, "TabSheetCDDVD");
    TabSheetHarddisk = makePage(PageControl, "TabSheetHarddisk");
    TabSheetPameti = makePage(PageControl, "TabSheetPameti");
    TabSheetProcesor = makePage(PageControl, "TabSheetProcesor");
    TabSheetSitovaKarta = makePage(PageControl, "TabSheetSitovaKarta");
    TabSheetMultimediaAHry = makePage(PageControl, "TabSheetMultimediaAHry");
    TabSheetPeriferie = makePage(PageControl, "TabSheetPeriferie");
    TabSheetCaseAZdroj = makePage(PageControl, "TabSheetCaseAZdroj");
    TabSheetSW = makePage(PageControl, "TabSheetSW");

    buildPageOS();
    buildPageMotherboard();
    buildPageGraphics();
    buildPageDrives();
    buildPageDisks();
    buildPageMemories();
    buildPageProcessor();
    buildPageNetwork();
    buildPageMultimedia();
    buildPagePeripherals();
    buildPageCase();
    buildPageSoftware();

    m_tabRows = new PageTabRows(PageControl, central);
    m_tabRows->setObjectName(QStringLiteral("PageControlTabs"));
    PageControl->setCurrentWidget(TabSheetOS);
}

void TFormHlavni::buildPageOS() {
    QWidget* page = TabSheetOS;
    auto* grid = pageGrid(page);
    Label3 = makeLabel(page, "Label3");
    CBOS = makeCombo(page, "CBOS");
    CBOS->setFixedWidth(230);
    Label4 = makeLabel(page, "Label4");
    MemoSP = makeMemoLine(page, "MemoSP", 4);
    MemoSP->setFixedWidth(50);
    Label54 = makeLabel(page, "Label54");
    MemoOSSerial = makeMemoText(page, "MemoOSSerial", lineHeight(), 29, true);
    MemoOSSerial->setFixedWidth(250);
    MemoOSSerial->setEnterBreaksLine(false);
    Label20 = makeLabel(page, "Label20");
    CBTypPocitace = makeCombo(page, "CBTypPocitace");
    CBTypPocitace->setFixedWidth(130);
    Label24 = makeLabel(page, "Label24");
    MemoWU = makeMemoText(page, "MemoWU", lineHeight(), 7, true);
    MemoWU->setFixedWidth(70);
    MemoWU->setEnterBreaksLine(false);
    BtnUzivatelskeProfily = makeButton(page, "BtnUzivatelskeProfily");
    BtnUzivatelskeProfily->setMinimumWidth(150);
    Memo1 = new MemoText(page);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->hide();

    grid->addWidget(Label3, 0, 0);
    grid->addWidget(CBOS, 0, 1, Qt::AlignLeft);
    grid->addWidget(Label4, 1, 0);
    grid->addWidget(MemoSP, 1, 1, Qt::AlignLeft);
    grid->addWidget(Label54, 2, 0);
    grid->addWidget(MemoOSSerial, 2, 1, Qt::AlignLeft);
    grid->addWidget(Label20, 3, 0);
    grid->addWidget(CBTypPocitace, 3, 1, Qt::AlignLeft);
    grid->addWidget(Label24, 4, 0);
    grid->addWidget(MemoWU, 4, 1, Qt::AlignLeft);
    grid->setRowMinimumHeight(5, 10);
    grid->addWidget(BtnUzivatelskeProfily, 6, 0, Qt::AlignLeft);
    finishGrid(grid, 2);
}

void TFormHlavni::buildPageMotherboard() {
    QWidget* page = TabSheetZakladniDeska;
    auto* grid = pageGrid(page);
    Label5 = makeLabel(page, "Label5");
    MemoZakladniDeskaJmeno = makeMemoLine(page, "MemoZakladniDeskaJmeno");
    Label6 = makeLabel(page, "Label6");
    MemoZakladniDeskaBIOS = makeMemoLine(page, "MemoZakladniDeskaBIOS");
    Label7 = makeLabel(page, "Label7");
    MemoCipsetJmeno = makeMemoLine(page, "MemoCipsetJmeno");
    Label8 = makeLabel(page, "Label8");
    MemoCipsetVerze = makeMemoLine(page, "MemoCipsetVerze");
    BtnZakladniDeskaDetaily = makeButton(page, "BtnZakladniDeskaDetaily");
    BtnZakladniDeskaDetaily->setMinimumWidth(120);
    addWarrantyImages(page, "ZakladniDeska");

    const std::array<QPair<QLabel*, QWidget*>, 4> rows{{{Label5, MemoZakladniDeskaJmeno},
                                                        {Label6, MemoZakladniDeskaBIOS},
                                                        {Label7, MemoCipsetJmeno},
                                                        {Label8, MemoCipsetVerze}}};
    for (int i = 0; i < 4; ++i) {
        grid->addWidget(rows[size_t(i)].first, i, 0);
        rows[size_t(i)].second->setFixedWidth(330);
        grid->addWidget(rows[size_t(i)].second, i, 1);
    }
    placeImages(grid, m_warrantyImages[0], 0, 2);
    grid->setRowMinimumHeight(4, 10);
    grid->addWidget(BtnZakladniDeskaDetaily, 5, 0, Qt::AlignLeft);
    finishGrid(grid, 3);
}

void TFormHlavni::buildPageGraphics() {
    QWidget* page = TabSheetGrafickaKarta;
    auto* grid = pageGrid(page);
    Label42 = makeLabel(page, "Label42");
    MemoGrafikaJmeno = makeMemoLine(page, "MemoGrafikaJmeno");
    MemoGrafikaJmeno->setFixedWidth(330);
    Label43 = makeLabel(page, "Label43");
    MemoGrafikaVerze = makeMemoLine(page, "MemoGrafikaVerze");
    MemoGrafikaVerze->setFixedWidth(330);
    Label9 = makeLabel(page, "Label9");
    CBGrafickaKartaKonektor = makeCombo(page, "CBGrafickaKartaKonektor");
    CBGrafickaKartaKonektor->setFixedWidth(110);
    Label36 = makeLabel(page, "Label36");
    MemoGrafikaPamet = makeMemoLine(page, "MemoGrafikaPamet", 0, true);
    MemoGrafikaPamet->setFixedWidth(60);
    LabelMB = makeLabel(page, "LabelMB");
    LabelMB->setText(QStringLiteral("MB"));
    addWarrantyImages(page, "GrafickaKarta");

    grid->addWidget(Label42, 0, 0);
    grid->addWidget(MemoGrafikaJmeno, 0, 1, 1, 2);
    placeImages(grid, m_warrantyImages[1], 0, 3);
    grid->addWidget(Label43, 1, 0);
    grid->addWidget(MemoGrafikaVerze, 1, 1, 1, 2);
    grid->addWidget(Label9, 2, 0);
    grid->addWidget(CBGrafickaKartaKonektor, 2, 1, 1, 2, Qt::AlignLeft);
    grid->addWidget(Label36, 3, 0);
    auto* memory = new QHBoxLayout;
    memory->setSpacing(6);
    memory->addWidget(MemoGrafikaPamet);
    memory->addWidget(LabelMB);
    memory->addStretch(1);
    grid->addLayout(memory, 3, 1, 1, 2);
    finishGrid(grid, 4);
}

void TFormHlavni::buildPageDrives() {
    QWidget* page = TabSheetCDDVD;
    auto* grid = pageGrid(page);
    Label11 = makeLabel(page, "Label11");
    MemoCDDVD1Jmeno = makeMemoLine(page, "MemoCDDVD1Jmeno");
    Label13 = makeLabel(page, "Label13");
    MemoCDDVD1FW = makeMemoLine(page, "MemoCDDVD1FW", 0, true);
    Label12 = makeLabel(page, "Label12");
    MemoCDDVD2Jmeno = makeMemoLine(page, "MemoCDDVD2Jmeno");
    Label14 = makeLabel(page, "Label14");
    MemoCDDVD2FW = makeMemoLine(page, "MemoCDDVD2FW", 0, true);
    addWarrantyImages(page, "1CDDVD");
    addWarrantyImages(page, "2CDDVD");

    MemoCDDVD1Jmeno->setFixedWidth(330);
    MemoCDDVD2Jmeno->setFixedWidth(330);
    MemoCDDVD1FW->setFixedWidth(90);
    MemoCDDVD2FW->setFixedWidth(90);
    grid->addWidget(Label11, 0, 0);
    grid->addWidget(MemoCDDVD1Jmeno, 0, 1);
    placeImages(grid, m_warrantyImages[2], 0, 2);
    grid->addWidget(Label13, 1, 0);
    grid->addWidget(MemoCDDVD1FW, 1, 1, Qt::AlignLeft);
    grid->setRowMinimumHeight(2, 12);
    grid->addWidget(Label12, 3, 0);
    grid->addWidget(MemoCDDVD2Jmeno, 3, 1);
    placeImages(grid, m_warrantyImages[3], 3, 2);
    grid->addWidget(Label14, 4, 0);
    grid->addWidget(MemoCDDVD2FW, 4, 1, Qt::AlignLeft);
    finishGrid(grid, 3);
}

void TFormHlavni::buildPageDisks() {
    QWidget* page = TabSheetHarddisk;
    QLabel** headings[] = {&Label44, &Label45, &Label46, &Label47};
    // The fourth disk's name field is a memo of several lines, one line high.
    MemoLine** lines[] = {&Memo1Harddisk, &Memo2Harddisk, &Memo3Harddisk, nullptr};
    QComboBox** rpm[] = {&CBRPM1Harddisk, &CBRPM2Harddisk, &CBRPM3Harddisk, &CBRPM4Harddisk};
    QComboBox** cache[] = {&CBCache1Harddisk, &CBCache2Harddisk, &CBCache3Harddisk, &CBCache4Harddisk};
    QComboBox** plug[] = {&CBKonektor1Harddisk, &CBKonektor2Harddisk, &CBKonektor3Harddisk,
                          &CBKonektor4Harddisk};
    QComboBox** raid[] = {&CBRAID1, &CBRAID2, &CBRAID3, &CBRAID4};
    for (int n = 1; n <= 4; ++n) {
        const int i = n - 1;
        const int y = 12 + i * 56;
        const QByteArray num = QByteArray::number(n);
        QLabel* heading = makeHeading(page, QByteArray("Label" + QByteArray::number(43 + n)).constData());
        *headings[i] = heading;
        heading->setGeometry(14, y, 640, 16);
        const QByteArray memoName = "Memo" + num + "Harddisk";
        QWidget* memo;
        if (lines[i])
            memo = *lines[i] = makeMemoLine(page, memoName.constData());
        else
            memo = Memo4Harddisk = makeMemoText(page, memoName.constData(), lineHeight());
        *rpm[i] = makeCombo(page, QByteArray("CBRPM" + num + "Harddisk").constData());
        *cache[i] = makeCombo(page, QByteArray("CBCache" + num + "Harddisk").constData());
        *plug[i] = makeCombo(page, QByteArray("CBKonektor" + num + "Harddisk").constData());
        *raid[i] = makeCombo(page, QByteArray("CBRAID" + num).constData());
        const QList<QWidget*> columns{memo, *rpm[i], *cache[i], *plug[i], *raid[i]};
        for (QWidget* column : columns)
            column->setGeometry(14, y + 18, 100, lineHeight());
        (*raid[i])->resize(100, lineHeight());
        addWarrantyImages(page, componentSlots()[size_t(5 + i)].key);
        m_headingRows.append({heading, columns, 5 + i});
    }
}

void TFormHlavni::buildPageMemories() {
    QWidget* page = TabSheetPameti;
    QLabel** headings[] = {&Label48, &Label49, &Label50, &Label51};
    MemoLine** memos[] = {&Memo1Pamet, &Memo2Pamet, &Memo3Pamet, &Memo4Pamet};
    QComboBox** type[] = {&CBTyp1Pamet, &CBTyp2Pamet, &CBTyp3Pamet, &CBTyp4Pamet};
    QComboBox** speed[] = {&CBRychlost1Pamet, &CBRychlost2Pamet, &CBRychlost3Pamet, &CBRychlost4Pamet};
    for (int n = 1; n <= 4; ++n) {
        const int i = n - 1;
        const int y = 12 + i * 56;
        const QByteArray num = QByteArray::number(n);
        QLabel* heading = makeHeading(page, QByteArray("Label" + QByteArray::number(47 + n)).constData());
        *headings[i] = heading;
        heading->setGeometry(14, y, 640, 16);
        *memos[i] = makeMemoLine(page, QByteArray("Memo" + num + "Pamet").constData());
        *type[i] = makeCombo(page, QByteArray("CBTyp" + num + "Pamet").constData());
        *speed[i] = makeCombo(page, QByteArray("CBRychlost" + num + "Pamet").constData());
        const QList<QWidget*> columns{*memos[i], *type[i], *speed[i]};
        for (QWidget* column : columns)
            column->setGeometry(14, y + 18, 100, lineHeight());
        (*speed[i])->resize(110, lineHeight());
        addWarrantyImages(page, componentSlots()[size_t(9 + i)].key);
        m_headingRows.append({heading, columns, 9 + i});
    }
}

void TFormHlavni::buildPageProcessor() {
    QWidget* page = TabSheetProcesor;
    auto* grid = pageGrid(page);
    Label37 = makeLabel(page, "Label37");
    CBCPU = makeCombo(page, "CBCPU");
    CBCPU->setFixedWidth(100);
    addWarrantyImages(page, "CPU");
    CBDualCore = makeCheckBox(page, "CBDualCore");
    LabelDualCore = makeLabel(page, "LabelDualCore");
    LabelDualCore->setText(QStringLiteral("Dual Core"));
    LabelDualCore->setBuddy(CBDualCore);
    ReadableText::makeDisabledTextReadable(LabelDualCore, kCaptionDisabledText);
    Label38 = makeLabel(page, "Label38");
    MemoCPUFrekvence = makeMemoLine(page, "MemoCPUFrekvence", 0, true);
    MemoCPUFrekvence->setFixedWidth(60);
    Label39 = makeLabel(page, "Label39");
    Label40 = makeLabel(page, "Label40");
    MemoCPUTyp = makeMemoLine(page, "MemoCPUTyp");
    MemoCPUTyp->setFixedWidth(300);
    LabelL2Cache = makeLabel(page, "LabelL2Cache");
    LabelL2Cache->setText(QStringLiteral("L2 Cache:"));
    CBCPUL2Cache = makeCombo(page, "CBCPUL2Cache");
    CBCPUL2Cache->setFixedWidth(100);
    Label26 = makeLabel(page, "Label26");
    CBCPUPatice = makeCombo(page, "CBCPUPatice");
    CBCPUPatice->setFixedWidth(180);

    grid->addWidget(Label37, 0, 0);
    auto* maker = new QHBoxLayout;
    maker->setSpacing(8);
    maker->addWidget(CBCPU);
    for (QLabel* image : m_warrantyImages[4])
        maker->addWidget(image);
    maker->addStretch(1);
    grid->addLayout(maker, 0, 1);
    auto* dual = new QHBoxLayout;
    dual->setSpacing(4);
    dual->addWidget(CBDualCore);
    dual->addWidget(LabelDualCore);
    dual->addStretch(1);
    grid->addLayout(dual, 1, 1);
    grid->addWidget(Label38, 2, 0);
    auto* frequency = new QHBoxLayout;
    frequency->setSpacing(6);
    frequency->addWidget(MemoCPUFrekvence);
    frequency->addWidget(Label39);
    frequency->addStretch(1);
    grid->addLayout(frequency, 2, 1);
    grid->addWidget(Label40, 3, 0);
    grid->addWidget(MemoCPUTyp, 3, 1, Qt::AlignLeft);
    grid->addWidget(LabelL2Cache, 4, 0);
    grid->addWidget(CBCPUL2Cache, 4, 1, Qt::AlignLeft);
    grid->addWidget(Label26, 5, 0);
    grid->addWidget(CBCPUPatice, 5, 1, Qt::AlignLeft);
    finishGrid(grid, 2);
}

void TFormHlavni::buildPageNetwork() {
    QWidget* page = TabSheetSitovaKarta;
    auto* grid = pageGrid(page);
    Label52 = makeLabel(page, "Label52");
    MemoSitovaKarta = makeMemoLine(page, "MemoSitovaKarta");
    MemoSitovaKarta->setFixedWidth(330);
    addWarrantyImages(page, "SitovaKarta");
    Label53 = makeLabel(page, "Label53");
    MemoMAC = makeMemoLine(page, "MemoMAC", 17, true);
    MemoMAC->setFixedWidth(130);
    Label33 = makeLabel(page, "Label33");
    MemoNazevPocitace = makeMemoLine(page, "MemoNazevPocitace");
    MemoNazevPocitace->setFixedWidth(200);
    Label19 = makeLabel(page, "Label19");
    MemoIPAdresa = makeMemoLine(page, "MemoIPAdresa", 15, true);
    Label23 = makeLabel(page, "Label23");
    MemoMaska = makeMemoLine(page, "MemoMaska", 15, true);
    for (MemoLine* address : {MemoIPAdresa, MemoMaska}) {
        address->setFixedWidth(110);
        // Keep the selection shown when the field loses focus.
        QPalette palette = address->palette();
        palette.setColor(QPalette::Inactive, QPalette::Highlight,
                         palette.color(QPalette::Active, QPalette::Highlight));
        palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                         palette.color(QPalette::Active, QPalette::HighlightedText));
        address->setPalette(palette);
    }
    CBDHCP = makeCheckBox(page, "CBDHCP");
    CBDHCP->setChecked(true);
    RBSkupina = new QRadioButton(page);
    RBSkupina->setObjectName(QStringLiteral("RBSkupina"));
    ReadableText::makeDisabledTextReadable(RBSkupina, kCaptionDisabledText);
    RBSkupina->setChecked(true);
    MemoSkupina = makeMemoLine(page, "MemoSkupina");
    RBDomena = new QRadioButton(page);
    RBDomena->setObjectName(QStringLiteral("RBDomena"));
    ReadableText::makeDisabledTextReadable(RBDomena, kCaptionDisabledText);
    MemoDomena = makeMemoLine(page, "MemoDomena");
    MemoDomena->setEnabled(false);
    MemoSkupina->setFixedWidth(200);
    MemoDomena->setFixedWidth(200);
    MemoIPAdresa->setEnabled(false);
    MemoMaska->setEnabled(false);

    grid->addWidget(Label52, 0, 0);
    grid->addWidget(MemoSitovaKarta, 0, 1, 1, 2, Qt::AlignLeft);
    placeImages(grid, m_warrantyImages[20], 0, 3);
    grid->addWidget(Label53, 1, 0);
    grid->addWidget(MemoMAC, 1, 1, Qt::AlignLeft);
    grid->addWidget(Label33, 2, 0);
    grid->addWidget(MemoNazevPocitace, 2, 1, 1, 2, Qt::AlignLeft);
    grid->setRowMinimumHeight(3, 8);
    grid->addWidget(Label19, 4, 0);
    auto* address = new QHBoxLayout;
    address->setSpacing(16);
    address->addWidget(MemoIPAdresa);
    address->addWidget(CBDHCP);
    address->addStretch(1);
    grid->addLayout(address, 4, 1, 1, 3);
    grid->addWidget(Label23, 5, 0);
    grid->addWidget(MemoMaska, 5, 1, Qt::AlignLeft);
    grid->setRowMinimumHeight(6, 8);
    grid->addWidget(RBSkupina, 7, 0);
    grid->addWidget(MemoSkupina, 7, 1, 1, 2, Qt::AlignLeft);
    grid->addWidget(RBDomena, 8, 0);
    grid->addWidget(MemoDomena, 8, 1, 1, 2, Qt::AlignLeft);
    finishGrid(grid, 4);
}

void TFormHlavni::buildPageMultimedia() {
    QWidget* page = TabSheetMultimediaAHry;
    auto* grid = pageGrid(page);
    Label17 = makeLabel(page, "Label17");
    Memo1AVKarta = makeMemoLine(page, "Memo1AVKarta");
    Label18 = makeLabel(page, "Label18");
    Memo2AVKarta = makeMemoLine(page, "Memo2AVKarta");
    Label29 = makeLabel(page, "Label29");
    MemoHerniZarizeni = makeMemoLine(page, "MemoHerniZarizeni");
    const std::array<QPair<QLabel*, MemoLine*>, 3> rows{
        {{Label17, Memo1AVKarta}, {Label18, Memo2AVKarta}, {Label29, MemoHerniZarizeni}}};
    for (int i = 0; i < 3; ++i) {
        addWarrantyImages(page, componentSlots()[size_t(13 + i)].key);
        rows[size_t(i)].second->setFixedWidth(330);
        grid->addWidget(rows[size_t(i)].first, i, 0);
        grid->addWidget(rows[size_t(i)].second, i, 1);
        placeImages(grid, m_warrantyImages[size_t(13 + i)], i, 2);
    }
    finishGrid(grid, 3);
}

void TFormHlavni::buildPagePeripherals() {
    QWidget* page = TabSheetPeriferie;
    // The names wrap: two whole lines show, never half of a second one.
    const int height = twoLineHeight();
    Label15 = makeHeading(page, "Label15");
    Label15->setGeometry(14, 12, 640, 16);
    MemoMonitor = makeMemoText(page, "MemoMonitor", height);
    CBMonitorKonektor = makeCombo(page, "CBMonitorKonektor");
    const int printerTop = 30 + height + 12;
    Label16 = makeHeading(page, "Label16");
    Label16->setGeometry(14, printerTop, 640, 16);
    MemoTiskarna = makeMemoText(page, "MemoTiskarna", height);
    CBTiskarnaKonektor = makeCombo(page, "CBTiskarnaKonektor");
    MemoMonitor->setGeometry(14, 30, 100, height);
    CBMonitorKonektor->setGeometry(14, 30, 130, lineHeight());
    MemoTiskarna->setGeometry(14, printerTop + 18, 100, height);
    CBTiskarnaKonektor->setGeometry(14, printerTop + 18, 130, lineHeight());
    addWarrantyImages(page, "Monitor");
    addWarrantyImages(page, "Tiskarna");
    m_headingRows.append({Label15, {MemoMonitor, CBMonitorKonektor}, 16});
    m_headingRows.append({Label16, {MemoTiskarna, CBTiskarnaKonektor}, 17});
}

void TFormHlavni::buildPageCase() {
    QWidget* page = TabSheetCaseAZdroj;
    Label34 = makeLabel(page, "Label34");
    Label34->setGeometry(14, 12, 640, 16);
    MemoCase = makeMemoText(page, "MemoCase", lineHeight());
    MemoCase->setGeometry(14, 30, 300, lineHeight());
    Label35 = makeHeading(page, "Label35");
    Label35->setGeometry(14, 68, 640, 16);
    MemoZdroj = makeMemoText(page, "MemoZdroj", lineHeight());
    CBZdrojKabelaz = makeCombo(page, "CBZdrojKabelaz");
    MemoZdroj->setGeometry(14, 86, 100, lineHeight());
    CBZdrojKabelaz->setGeometry(14, 86, 130, lineHeight());
    addWarrantyImages(page, "Case");
    for (QLabel* image : m_warrantyImages[18])
        image->move(MemoCase->geometry().right() + 8, 30 + (lineHeight() - 15) / 2);
    addWarrantyImages(page, "Zdroj");
    m_headingRows.append({Label35, {MemoZdroj, CBZdrojKabelaz}, 19});
}

void TFormHlavni::buildPageSoftware() {
    QWidget* page = TabSheetSW;
    auto* grid = pageGrid(page);
    grid->setVerticalSpacing(5);
    struct Row {
        const char* box;
        const char* memo;
        QCheckBox** boxMember;
        // nullptr: the ASPI row, whose field is a memo of several lines.
        MemoLine** lineMember;
    };
    const Row rows[] = {
        {"CBSouborovyManazer", "MemoSouborovyManazer", &CBSouborovyManazer, &MemoSouborovyManazer},
        {"CBProhlizecObrazku", "MemoProhlizecObrazku", &CBProhlizecObrazku, &MemoProhlizecObrazku},
        {"CBArchivator", "MemoArchivator", &CBArchivator, &MemoArchivator},
        {"CBFirewall", "MemoFirewall", &CBFirewall, &MemoFirewall},
        {"CBAntivirus", "MemoAntivirus", &CBAntivirus, &MemoAntivirus},
        {"CBKancelarskyBalik", "MemoKancelarskyBalik", &CBKancelarskyBalik, &MemoKancelarskyBalik},
        {"CBProhlizec", "MemoProhlizec", &CBProhlizec, &MemoProhlizec},
        {"CBEmailovyKlient", "MemoEmailovyKlient", &CBEmailovyKlient, &MemoEmailovyKlient},
        {"CBKodeky", "MemoKodeky", &CBKodeky, &MemoKodeky},
        {"CBASPI", "MemoASPI", &CBASPI, nullptr},
    };
    for (int i = 0; i < 10; ++i) {
        const Row& row = rows[i];
        QCheckBox* box = makeCheckBox(page, row.box);
        QWidget* memo;
        if (row.lineMember)
            memo = *row.lineMember = makeMemoLine(page, row.memo);
        else
            memo = MemoASPI = makeMemoText(page, row.memo, lineHeight());
        memo->setFixedSize(330, lineHeight());
        memo->hide();
        *row.boxMember = box;
        m_softwareRows[size_t(i)] = {box, memo};
        grid->addWidget(box, i, 0);
        grid->addWidget(memo, i, 1, Qt::AlignLeft);
        grid->setRowMinimumHeight(i, lineHeight());
    }
    BtnSeriovaCisla = makeButton(page, "BtnSeriovaCisla");
    BtnSeriovaCisla->setMinimumWidth(120);
    grid->setRowMinimumHeight(10, 6);
    grid->addWidget(BtnSeriovaCisla, 11, 0, Qt::AlignLeft);
    finishGrid(grid, 2);
}

void TFormHlavni::buildCommands(QWidget* central) {
    GroupBox12 = new QGroupBox(central);
    GroupBox12->setObjectName(QStringLiteral("GroupBox12"));
    GroupBox12->setGeometry(376, 440, 300, 80);
    Label28 = makeLabel(GroupBox12, "Label28");
    Label28->setAlignment(Qt::AlignCenter);
    Label30 = makeLabel(GroupBox12, "Label30");
    Label31 = makeLabel(GroupBox12, "Label31");
    Label32 = makeLabel(GroupBox12, "Label32");
    auto* modeBox = new QGridLayout(GroupBox12);
    modeBox->setContentsMargins(8, 6, 8, 8);
    modeBox->addWidget(Label28, 0, 0);
    const std::array<QPair<QLabel*, QColor>, 3> modes{
        {{Label30, Qt::red}, {Label31, kGreen}, {Label32, kMaroon}}};
    for (const auto& [label, color] : modes) {
        label->setAlignment(Qt::AlignCenter);
        setBold(label, true, 13);
        ReadableText::setTextColours(label, color, color);
        label->hide();
        modeBox->addWidget(label, 1, 0);
    }

    // Add, Save and Edit share one place; Delete lies under it.
    BtnPridat = makeButton(central, "BtnPridat");
    BtnUlozit = makeButton(central, "BtnUlozit");
    BtnUpravit = makeButton(central, "BtnUpravit");
    BtnSmazat = makeButton(central, "BtnSmazat");
    BtnNovyMajitel = makeButton(central, "BtnNovyMajitel");
    BtnUvodniPanel = makeButton(central, "BtnUvodniPanel");
    for (QPushButton* b : {BtnPridat, BtnUlozit, BtnUpravit})
        b->setGeometry(744, 446, 84, 25);
    BtnSmazat->setGeometry(744, 484, 84, 25);
    BtnNovyMajitel->setGeometry(852, 446, 120, 25);
    BtnUvodniPanel->setGeometry(852, 484, 120, 25);
    BtnPridat->hide();
    BtnUlozit->hide();

    Panel1 = makeLabel(central, "Panel1");
    Panel1->setAlignment(Qt::AlignCenter);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setLineWidth(2);
    Panel1->setAutoFillBackground(true);
    setBold(Panel1, true, 13);
    ReadableText::setTextColours(Panel1, Qt::red, Qt::red);
    Panel1->setGeometry((kClientWidth - 420) / 2, 220, 420, 60);
    Panel1->hide();
}

// "Nový majitel" and "Úvodní panel" are as wide as their longer caption
// needs (at least 120 pixels) and keep to the window's right margin.
void TFormHlavni::layoutCommandButtons() {
    constexpr int kRightMargin = 8;
    int width = 120;
    for (const QPushButton* button : {BtnNovyMajitel, BtnUvodniPanel})
        width = qMax(width, button->fontMetrics().horizontalAdvance(button->text()) + 20);
    const int x = kClientWidth - kRightMargin - width;
    BtnNovyMajitel->setGeometry(x, BtnNovyMajitel->y(), width, BtnNovyMajitel->height());
    BtnUvodniPanel->setGeometry(x, BtnUvodniPanel->y(), width, BtnUvodniPanel->height());
}

void TFormHlavni::layoutBuildDate() {
    // The set button covers the picker and the cancel button, whatever the
    // length of the cancel button's caption.
    const int pickerWidth = qMax(81, fontMetrics().horizontalAdvance(QStringLiteral("28.12.2010")) + 34);
    const int cancelWidth = qMax(57, BtnNastaveniSestaveniStorno->fontMetrics().horizontalAdvance(
                                         BtnNastaveniSestaveniStorno->text()) +
                                         14);
    DatePickerSestaveno->setGeometry(0, 2, pickerWidth, 21);
    BtnNastaveniSestaveniStorno->setGeometry(pickerWidth + 4, 2, cancelWidth, 21);
    BtnNastaveniSestaveni->setGeometry(0, 0, qMax(137, pickerWidth + 4 + cancelWidth), 25);
    BtnNastaveniSestaveni->raise();
}

void TFormHlavni::alignHeadingRows() {
    // Room kept right of a row: its status images and the page's margin.
    constexpr int kRowEnd = 42;
    for (const HeadingRow& row : m_headingRows) {
        // The first column (a name) takes the room the row leaves empty.
        auto* heading = static_cast<ColumnHeadingLabel*>(row.heading);
        heading->setWidening(0);
        alignColumnsToHeading(row.heading, row.columns);
        const int spare = PageControl->width() - kRowEnd - row.columns.last()->geometry().right();
        heading->setWidening(spare);
        heading->resize(qMax(heading->width(), heading->sizeHint().width()), heading->height());
        alignColumnsToHeading(row.heading, row.columns);
        // The slot's images stand at the right end of the row.
        const QWidget* last = row.columns.last();
        for (QLabel* image : m_warrantyImages[size_t(row.slot)])
            image->move(last->geometry().right() + 8, last->y() + (last->height() - 15) / 2);
    }
}
