// What the main window's Designer form cannot hold: colours read against
// the desktop's palette, pictures drawn here, heights that follow the
// font, and the places the texts of a language decide.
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

void setBold(QWidget* widget, int pixelSize) {
    QFont font = widget->font();
    font.setBold(true);
    font.setPixelSize(pixelSize);
    widget->setFont(font);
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

// The height of a line field in the application's font.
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

void TFormHlavni::setUpControls() {
    for (QMenu* menu : {Nstroje1, Dleitodkazy1, Konec1})
        menu->menuAction()->setObjectName(menu->objectName() + QLatin1String("Action"));

    // The record's values in blue, its captions readable when disabled.
    for (MemoLine* memo : findChildren<MemoLine*>())
        ReadableText::setTextColours(memo, kRecordText, kRecordDisabledText);
    for (MemoText* memo : findChildren<MemoText*>())
        if (memo != Memo1)
            ReadableText::setTextColours(memo, kRecordText, kRecordDisabledText);
    for (QComboBox* combo : findChildren<QComboBox*>()) {
        if (const ChoiceList* list = ChoiceLists::listFor(combo->objectName()))
            combo->setMaxVisibleItems(list->rows);
        ReadableText::setTextColours(combo, kRecordText, kRecordDisabledText);
    }
    for (QCheckBox* box : findChildren<QCheckBox*>())
        ReadableText::makeDisabledTextReadable(box, kCaptionDisabledText);
    for (QWidget* caption : std::initializer_list<QWidget*>{RBSkupina, RBDomena, DatePickerSestaveno,
                                                            BtnNastaveniSestaveniStorno, LabelDualCore})
        ReadableText::makeDisabledTextReadable(caption, kCaptionDisabledText);
    ReadableText::setTextColours(BtnNastaveniSestaveni, Qt::red, kMaroon);
    for (MemoLine* address : {MemoIPAdresa, MemoMaska}) {
        // Keep the selection shown when the field loses focus.
        QPalette palette = address->palette();
        palette.setColor(QPalette::Inactive, QPalette::Highlight,
                         palette.color(QPalette::Active, QPalette::Highlight));
        palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                         palette.color(QPalette::Active, QPalette::HighlightedText));
        address->setPalette(palette);
    }
    const std::array<QPair<QLabel*, QColor>, 3> modes{
        {{Label30, Qt::red}, {Label31, kGreen}, {Label32, kMaroon}}};
    for (const auto& [label, color] : modes) {
        setBold(label, 13);
        ReadableText::setTextColours(label, color, color);
    }
    setBold(Panel1, 13);
    ReadableText::setTextColours(Panel1, Qt::red, Qt::red);

    // Fields one text line high are as high as a line field in the
    // application's font; the names of the monitor and the printer wrap
    // over two whole lines.
    for (MemoText* memo : findChildren<MemoText*>())
        if (memo->lineWrapMode() == QPlainTextEdit::NoWrap)
            memo->setFixedHeight(lineHeight());
    for (MemoText* memo : {MemoMonitor, MemoTiskarna})
        memo->setFixedHeight(twoLineHeight());
    for (QWidget* memo : std::initializer_list<QWidget*>{
             MemoSouborovyManazer, MemoProhlizecObrazku, MemoArchivator, MemoFirewall, MemoAntivirus,
             MemoKancelarskyBalik, MemoProhlizec, MemoEmailovyKlient, MemoKodeky, MemoASPI})
        memo->setFixedHeight(lineHeight());
    for (int row = 0; row < 10; ++row)
        softwareLayout->setRowMinimumHeight(row, lineHeight());
    m_softwareRows = {{{CBSouborovyManazer, MemoSouborovyManazer},
                       {CBProhlizecObrazku, MemoProhlizecObrazku},
                       {CBArchivator, MemoArchivator},
                       {CBFirewall, MemoFirewall},
                       {CBAntivirus, MemoAntivirus},
                       {CBKancelarskyBalik, MemoKancelarskyBalik},
                       {CBProhlizec, MemoProhlizec},
                       {CBEmailovyKlient, MemoEmailovyKlient},
                       {CBKodeky, MemoKodeky},
                       {CBASPI, MemoASPI}}};

    // The rows under a heading of bar-separated column titles; their
    // columns are placed by the heading's text (alignHeadingRows).
    m_headingRows = {
        {Label44,
         {Memo1Harddisk, CBRPM1Harddisk, CBCache1Harddisk, CBKonektor1Harddisk, CBRAID1},
         WarrantyImages1Harddisk},
        {Label45,
         {Memo2Harddisk, CBRPM2Harddisk, CBCache2Harddisk, CBKonektor2Harddisk, CBRAID2},
         WarrantyImages2Harddisk},
        {Label46,
         {Memo3Harddisk, CBRPM3Harddisk, CBCache3Harddisk, CBKonektor3Harddisk, CBRAID3},
         WarrantyImages3Harddisk},
        {Label47,
         {Memo4Harddisk, CBRPM4Harddisk, CBCache4Harddisk, CBKonektor4Harddisk, CBRAID4},
         WarrantyImages4Harddisk},
        {Label48, {Memo1Pamet, CBTyp1Pamet, CBRychlost1Pamet}, WarrantyImages1Pamet},
        {Label49, {Memo2Pamet, CBTyp2Pamet, CBRychlost2Pamet}, WarrantyImages2Pamet},
        {Label50, {Memo3Pamet, CBTyp3Pamet, CBRychlost3Pamet}, WarrantyImages3Pamet},
        {Label51, {Memo4Pamet, CBTyp4Pamet, CBRychlost4Pamet}, WarrantyImages4Pamet},
        {Label15, {MemoMonitor, CBMonitorKonektor}, WarrantyImagesMonitor},
        {Label16, {MemoTiskarna, CBTiskarnaKonektor}, WarrantyImagesTiskarna},
        {Label35, {MemoZdroj, CBZdrojKabelaz}, WarrantyImagesZdroj},
    };
    // The printer's row lies under the monitor's two lines.
    Label16->move(Label16->x(), MemoMonitor->y() + MemoMonitor->height() + 12);
    for (const HeadingRow& row : m_headingRows)
        for (QWidget* column : row.columns)
            column->setGeometry(column->x(), row.heading->y() + 18, column->width(),
                                column->minimumHeight() == column->maximumHeight() ? column->height()
                                                                                   : lineHeight());

    // Each slot's three status pictures, one over the other in the place
    // the form keeps for them.
    const QColor background = palette().color(QPalette::Button);
    const std::array<WarrantyStatus, 3> states{WarrantyStatus::Valid, WarrantyStatus::Expired,
                                               WarrantyStatus::LastDay};
    for (size_t index = 0; index < componentSlots().size(); ++index) {
        const ComponentSlot& slot = componentSlots()[index];
        auto* place = findChild<QWidget*>(QLatin1String("WarrantyImages") + QLatin1String(slot.key));
        const std::array<QString, 3> names{slot.validImage(), slot.expiredImage(), slot.lastDayImage()};
        for (size_t i = 0; i < 3; ++i) {
            auto* image = new QLabel(place);
            image->setObjectName(names[i]);
            image->setFixedSize(15, 15);
            image->setPixmap(warrantyStatusPixmap(states[i], background));
            image->hide();
            m_warrantyImages[index][i] = image;
        }
    }
    WarrantyImagesCase->move(MemoCase->geometry().right() + 8, MemoCase->y() + (lineHeight() - 15) / 2);

    new CoveredTakesNoFocus(BtnNastaveniSestaveni, DatePickerSestaveno);
    new CoveredTakesNoFocus(BtnNastaveniSestaveni, BtnNastaveniSestaveniStorno);

    m_tabRows = new PageTabRows(PageControl, centralWidget());
    m_tabRows->setObjectName(QStringLiteral("PageControlTabs"));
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
        row.images->move(last->geometry().right() + 8, last->y() + (last->height() - 15) / 2);
    }
}
