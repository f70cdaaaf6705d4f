/*
 * Shows the About window: a picture drawn in code, the program version, links to the maker's page
 * and mail address, smaller credit lines, and buttons for the translator list and the change list.
 * Every text but the caption is read once at creation, and the two translation texts are kept for
 * the translators message; the caption is reapplied whenever FormShow runs. An event filter on the
 * two link labels and the picture turns hover into a hand cursor, a left-button release into
 * opening the link, and a double click on the picture into a short message.
 */
#include "app/TFormOProgramu.h"

#include "app/ProgramVersion.h"
#include "app/ui_TFormOProgramu.h"
#include "common/Folders.h"
#include "common/Language.h"
#include "common/TextFile.h"
#include "common/TextTableRegistry.h"
#include "widgets/DesignTexts.h"
#include "widgets/DesktopOpen.h"
#include "widgets/Links.h"
#include "widgets/MessageService.h"
#include "widgets/ReadableText.h"
#include "widgets/TextTableApply.h"
#include "widgets/WindowPlacement.h"
#include "widgets/platform/Connectivity.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

namespace {

// "%1" in Translation1 stands for the maker's contact mail address.
const TextEntry kTexts[] = {
    {"FormOProgramu", "FormCaption", "O programu Tessaro", "", TextProperty::Caption},
    {"FormOProgramu", "Title1", "Aplikace pro snadnou správu Vámi nainstalovaných", "Label1",
     TextProperty::Caption},
    {"FormOProgramu", "Title2", "počítačů a programového vybavení. Program je freeware.", "Label2",
     TextProperty::Caption},
    {"FormOProgramu", "Version", "Verze:", "Label7", TextProperty::Caption},
    {"FormOProgramu", "Web", "Stránka výrobce", "Label8", TextProperty::Caption},
    {"FormOProgramu", "EMail", "E-mail", "Label9", TextProperty::Caption},
    {"FormOProgramu", "WebHint",
     "Kliknutím na tento odkaz se otevře nové okno prohlížeče pro otevření domovské stránky", "Label8",
     TextProperty::Hint},
    {"FormOProgramu", "EMailHint",
     "Kliknutím na tento odkaz se otevře nové okno e-mailového klienta pro odeslání e-mailu", "Label9",
     TextProperty::Hint},
    {"FormOProgramu", "ButtonTranslators", "Překladatelé", "BtnPrekladatele", TextProperty::Caption},
    {"FormOProgramu", "ButtonTranslatorsHint", "Klikněte na toto tlačítko pro zobrazení seznamu překladatelů",
     "BtnPrekladatele", TextProperty::Hint},
    {"FormOProgramu", "ButtonChanges", "Seznam změn", "BtnSeznamZmen", TextProperty::Caption},
    {"FormOProgramu", "ButtonChangesHint", "Klikněte na toto tlačítko pro zobrazení seznamu změn",
     "BtnSeznamZmen", TextProperty::Hint},
    {"FormOProgramu", "ButtonClose", "Zavřít", "BtnZavrit", TextProperty::Caption},
    {"FormOProgramu", "ButtonCloseHint", "Klikněte na toto tlačítko pro zavření tohoto dialogu", "BtnZavrit",
     TextProperty::Hint},
    {"FormOProgramu", "Translation1",
     "Pokud chcete program Tessaro přeložit do jiného jazyka, pošlete mi e-mail na %1.", "",
     TextProperty::Held},
    {"FormOProgramu", "Translation2", "Překladatelé:", "", TextProperty::Held},
    {"FormOProgramu", "CreditCopyright", "Copyright © 2007 tým Tessaro", "Label6", TextProperty::Caption},
    {"FormOProgramu", "CreditProgram", "Program: tým Tessaro", "Label10", TextProperty::Caption},
    {"FormOProgramu", "CreditPictures", "Obrázky: kreslí je program sám, bez souborů s obrázky", "Label11",
     TextProperty::Caption},
    {"FormOProgramu", "CreditFlags", "Vlajky a ikony: rovněž kreslené programem", "Label13",
     TextProperty::Caption},
};

// The caption is read on every showing, the rest once at creation.
const TextTable kCaption = TextTable(kTexts).first(1);
// Both spans cut the same array, so the caption must stay the first entry; every other entry falls
// into kCreationTexts.
const TextTable kCreationTexts = TextTable(kTexts).subspan(1);

// A desktop computer with a checked list on its screen.
QPixmap programPicture() {
    // 96 by 96 with a transparent fill, so only the drawn shapes show over the window's
    // background.
    QPixmap pixmap(96, 96);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Monitor.
    p.setPen(QPen(QColor(70, 70, 80), 2));
    p.setBrush(QColor(215, 215, 220));
    p.drawRoundedRect(QRectF(8, 8, 80, 58), 5, 5);
    p.setBrush(QColor(40, 90, 170));
    p.drawRect(QRectF(15, 14, 66, 44));
    // Stand and keyboard.
    p.setBrush(QColor(185, 185, 190));
    // The stand fills the gap from the monitor's bottom edge at 66 down to 74, just above the
    // keyboard at 76.
    p.drawRect(QRectF(40, 66, 16, 8));
    p.drawRoundedRect(QRectF(14, 76, 68, 12), 3, 3);
    p.setPen(QPen(QColor(120, 120, 130), 1));
    // Key strokes at x 20, 28 and so on up to 76, eight in all, within the keyboard's span from 14
    // to 82.
    for (int x = 20; x <= 76; x += 8)
        p.drawLine(QPointF(x, 79), QPointF(x, 85));
    // The list on the screen: ticks and lines.
    for (int row = 0; row < 3; ++row) {
        // Rows fall at y 22, 34 and 46, all inside the screen area from 14 to 58.
        const qreal y = 22 + row * 12;
        p.setPen(QPen(QColor(120, 220, 120), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPainterPath tick;
        tick.moveTo(21, y);
        tick.lineTo(24, y + 3);
        tick.lineTo(29, y - 3);
        p.drawPath(tick);
        p.setPen(QPen(QColor(230, 235, 245), 2, Qt::SolidLine, Qt::RoundCap));
        // The middle row's line ends at 62, the other two at 72.
        p.drawLine(QPointF(34, y), QPointF(row == 1 ? 62 : 72, y));
    }
    return pixmap;
}

} // namespace

TextTable TFormOProgramu::texts() {
    return kTexts;
}

static const TextTableRegistry::Registration registration("TFormOProgramu", &TFormOProgramu::texts);

QStringList TFormOProgramu::translatorCredits() {
    // One line for each language in allLanguages, in the form "<language name>: Tessaro team
    // (<contact mail>)".
    const QString mail = Links::contactMail();
    QStringList credits;
    for (Language language : allLanguages)
        credits << languageName(language) + QStringLiteral(": Tessaro team (") + mail + QLatin1Char(')');
    return credits;
}

TFormOProgramu::TFormOProgramu(QWidget* parent)
    : ToolWindow(parent), ui(std::make_unique<Ui::TFormOProgramu>()) {
    ui->setupUi(this);
    ui->Image1->setPixmap(programPicture());
    ui->Label12->setText(programVersion());
    for (QLabel* link : {ui->Label8, ui->Label9})
        ReadableText::setTextColours(link, Qt::blue, Qt::blue);
    // Credits of the maker and of the pictures, which the program draws,
    // smaller than the window's font.
    for (QLabel* credit : {ui->Label6, ui->Label10, ui->Label11, ui->Label13}) {
        QFont font = credit->font();
        // 0.85 of the inherited point size; for example, 9 pt becomes 7.65 pt.
        font.setPointSizeF(font.pointSizeF() * 0.85);
        credit->setFont(font);
    }
    // Only the creation texts are applied here; the caption is left to FormShow.
    applyDesignTexts(this, kCreationTexts);

    // QLabel has no click signal, so these filters are what bring hover and clicks on the links
    // and the picture to eventFilter.
    for (QLabel* label : {ui->Label8, ui->Label9, ui->Image1})
        label->installEventFilter(this);
    connect(ui->BtnPrekladatele, &QPushButton::clicked, this, &TFormOProgramu::BtnPrekladateleClick);
    connect(ui->BtnSeznamZmen, &QPushButton::clicked, this, &TFormOProgramu::BtnSeznamZmenClick);
    connect(ui->BtnZavrit, &QPushButton::clicked, this, &TFormOProgramu::BtnZavritClick);
    // Runs after the filters and connections are in place.
    FormCreate();
}

TFormOProgramu::~TFormOProgramu() = default;

void TFormOProgramu::FormCreate() {
    // No links offline; going online later does not bring them back.
    if (!IsInternetConnected()) {
        ui->Label8->hide();
        ui->Label9->hide();
    }
    ui->BtnZavrit->setFocus();
    // The returned hash also holds the Held texts; only the two translation texts are kept from
    // it.
    const QHash<QString, QString> read = applyTextTable(this, kCreationTexts, LanguageFile::current());
    m_translation1 = read.value(QStringLiteral("Translation1"));
    // Every "%1" is replaced, not just the first one.
    m_translation1.replace(QLatin1String("%1"), Links::contactMail());
    m_translation2 = read.value(QStringLiteral("Translation2"));
}

void TFormOProgramu::FormShow() {
    applyTextTable(this, kCaption, LanguageFile::current());
}

bool TFormOProgramu::eventFilter(QObject* watched, QEvent* event) {
    // A release of the left button, not a press, counts as a click on a link.
    const bool leftClick = event->type() == QEvent::MouseButtonRelease &&
                           static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
    if (watched == ui->Label8 || watched == ui->Label9) {
        if (event->type() == QEvent::Enter)
            watched == ui->Label8 ? Label8MouseEnter() : Label9MouseEnter();
        else if (leftClick)
            watched == ui->Label8 ? Label8Click() : Label9Click();
    } else if (watched == ui->Image1 && event->type() == QEvent::MouseButtonDblClick) {
        Image1DblClick();
        // Only the picture's double click is consumed; link events and all other events go on to
        // ToolWindow's filter.
        return true;
    }
    return ToolWindow::eventFilter(watched, event);
}

void TFormOProgramu::Label8Click() {
    DesktopOpen::openUrl(this, Links::productHomePage());
}

void TFormOProgramu::Label9Click() {
    DesktopOpen::openUrl(this, Links::feedbackMail());
}

void TFormOProgramu::Label8MouseEnter() {
    ui->Label8->setCursor(Qt::PointingHandCursor);
}

void TFormOProgramu::Label9MouseEnter() {
    ui->Label9->setCursor(Qt::PointingHandCursor);
}

void TFormOProgramu::BtnSeznamZmenClick() {
    // Every language but Czech gets the English change list.
    const QString name = currentLanguage() == Language::Czech ? QStringLiteral("Changes_CZ.txt")
                                                              : QStringLiteral("Changes_EN.txt");
    const QString path = Folders::programFolder() + name;
    // A missing change list is passed over without a message.
    if (TextFile::exists(path))
        DesktopOpen::openFile(this, path);
}

void TFormOProgramu::BtnPrekladateleClick() {
    // The message is joined with carriage returns: the invitation, a blank line, the Translation2
    // heading, then one credit per line.
    const QString cr(QLatin1Char('\r'));
    showInfo(this, m_translation1 + cr + cr + m_translation2 + cr + translatorCredits().join(cr));
}

void TFormOProgramu::Image1DblClick() {
    showInfo(this, QStringLiteral("Every computer has its story. Thank you for keeping track of them."));
}
