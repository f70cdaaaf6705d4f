/*
 * Builds the start window, its language menu and the choice of language at start-up. The
 * constructor adds one checkable item per language to an exclusive group, wires toggled to
 * followLanguageItems and triggered to languageClick, applies the design texts, then runs
 * FormCreate, which picks a first-run locale language and then the stored one. chooseLanguage
 * checks the item, stores the choice and applies the language file, keeping four texts for other
 * windows. FormShow asks for the password and requests the update check only on the first show,
 * not on showOnReturn. The buttons only emit signals.
 */
#include "app/TFormStart.h"

#include "app/AppPictures.h"
#include "app/GlyphButton.h"
#include "app/TFormHeslo.h"
#include "app/ui_TFormStart.h"
#include "common/AppExit.h"
#include "common/Folders.h"
#include "common/Settings.h"
#include "common/TextTable.h"
#include "common/TextTableRegistry.h"
#include "core/start/LanguageSelection.h"
#include "core/start/StartPassword.h"
#include "widgets/DesignTexts.h"
#include "widgets/HintFilter.h"
#include "widgets/MessageService.h"
#include "widgets/QtTranslations.h"
#include "widgets/TextTableApply.h"
#include "widgets/WindowPlacement.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QScopedValueRollback>
#include <QShowEvent>

namespace {

// The start window's texts in the order they are applied, then the texts it
// loads for other windows.
const TextEntry kTexts[] = {
    {"FormStart", "MenuLanguage", "Jazyk", "Jazyk1", TextProperty::Caption},
    {"FormStart", "TextToDo", "Co chcete udělat?", "StaticText1", TextProperty::Caption},
    {"FormStart", "ButtonSelectOwner", "Vybrat majitele...", "BtnVybratMajitele", TextProperty::Caption},
    {"FormStart", "ButtonSelectOwnerHint",
     "Klikněte na toto tlačítko, pokud chcete vybrat již uloženého majitele", "BtnVybratMajitele",
     TextProperty::Hint},
    {"FormStart", "ButtonAddNewOwner", "Přidat nového majitele...", "BtnPridatNovehoMajitele",
     TextProperty::Caption},
    {"FormStart", "ButtonAddNewOwnerHint", "Klikněte na toto tlačítko, pokud chcete přidat nového majitele",
     "BtnPridatNovehoMajitele", TextProperty::Hint},
    {"FormStart", "ButtonImport", "Importovat...", "BtnImport", TextProperty::Caption},
    {"FormStart", "ButtonImportHint", "Klikněte na toto tlačítko, pokud chcete importovat soubor se zálohou",
     "BtnImport", TextProperty::Hint},
    {"FormStart", "ButtonExit", "Konec", "BtnKonec", TextProperty::Caption},
    {"FormStart", "ButtonExitHint", "Klikněte na toto tlačítko, pokud chcete ukončit program", "BtnKonec",
     TextProperty::Hint},
    {"FormHlavniCaption", "OpenedOwner", "Otevřený majitel:", "", TextProperty::Held},
    {"FormHlavniCaption", "FormCaptionAddingOwner", "Nyní přidáváte majitele", "", TextProperty::Held},
    {"Dialogs", "SelectOwner", "Vybrat majitele", "", TextProperty::Held},
    {"Dialogs", "Mask", "Soubor majitele (*.maj)|*.maj", "", TextProperty::Held},
};

// The import button's design hint differs from its translated default.
constexpr const char* kImportDesignHint = "Klikněte na toto tlačítko, pokud chcete importovat seznam";

} // namespace

TextTable TFormStart::texts() {
    return kTexts;
}

static const TextTableRegistry::Registration registration("TFormStart", &TFormStart::texts);

TFormStart::TFormStart(QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowCloseButtonHint),
      ui(std::make_unique<Ui::TFormStart>()) {
    ui->setupUi(this);
    // Where Tahoma is missing, the platform's own family rather than
    // whatever the font system finds in its place.
    QFont windowFont = ui->StartClient->font();
    // Tahoma comes first; the window's own family is the fallback when Tahoma is missing.
    windowFont.setFamilies({QStringLiteral("Tahoma"), font().family()});
    ui->StartClient->setFont(windowFont);
    // Recorded before any translation, so fitHeading always starts from the design size and the
    // heading grows back when a shorter translation follows a longer one.
    m_headingPointSize = ui->StaticText1->font().pointSize();
    ui->BtnVybratMajitele->setIcon(AppPictures::glyph(AppPictures::Glyph::SelectOwner));
    ui->BtnPridatNovehoMajitele->setIcon(AppPictures::glyph(AppPictures::Glyph::AddOwner));
    ui->BtnImport->setIcon(AppPictures::glyph(AppPictures::Glyph::Import));
    ui->BtnKonec->setIcon(AppPictures::glyph(AppPictures::Glyph::Exit));

    m_languages = new QActionGroup(this);
    // Checking one item unchecks the previous one, and both emit toggled, so followLanguageItems
    // runs twice; it scans all items, and m_followed stops the second run from reinstalling
    // translations.
    m_languages->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    for (Language language : allLanguages) {
        // The item captions are never translated.
        QAction* item = ui->Jazyk1->addAction(AppPictures::flag(language), languageName(language));
        // languageItem finds items by this name, so changing the pattern breaks every lookup.
        item->setObjectName(languageName(language) + QLatin1Char('1'));
        item->setCheckable(true);
        m_languages->addAction(item);
        connect(item, &QAction::toggled, this, &TFormStart::followLanguageItems);
        // triggered fires only on user activation, not on setChecked, so the setChecked calls in
        // chooseLanguage and Jazyk1Click do not loop back into chooseLanguage.
        connect(item, &QAction::triggered, this, [this, language] { languageClick(language); });
    }
    applyDesignTexts(this, kTexts);
    fitHeading();
    // Set after applyDesignTexts so the design hint replaces the translated default in both the
    // tooltip and the status bar.
    ui->BtnImport->setToolTip(QString::fromUtf8(kImportDesignHint));
    ui->BtnImport->setStatusTip(QString::fromUtf8(kImportDesignHint));
    // The toggled connection is already in place, so this check alone runs followLanguageItems for
    // the default language.
    languageItem(defaultLanguage)->setChecked(true);
    followLanguageItems();
    // The window takes its layout's size and cannot be resized; it resizes itself when a
    // translation changes the texts.
    QMainWindow::layout()->setSizeConstraint(QLayout::SetFixedSize);

    connect(ui->BtnVybratMajitele, &QPushButton::clicked, this, &TFormStart::BtnVybratMajiteleClick);
    connect(ui->BtnPridatNovehoMajitele, &QPushButton::clicked, this,
            &TFormStart::BtnPridatNovehoMajiteleClick);
    connect(ui->BtnImport, &QPushButton::clicked, this, &TFormStart::BtnImportClick);
    connect(ui->BtnKonec, &QPushButton::clicked, this, &TFormStart::BtnKonecClick);
    connect(ui->Jazyk1, &QMenu::aboutToShow, this, &TFormStart::Jazyk1Click);

    // A failure to store the first-run language is shown, and the window is still built.
    reportErrors(this, [this] { return FormCreate(); });
}

TFormStart::~TFormStart() = default;

QAction* TFormStart::languageItem(Language language) const {
    return ui->Jazyk1->findChild<QAction*>(languageName(language) + QLatin1Char('1'),
                                           Qt::FindDirectChildrenOnly);
}

Status TFormStart::FormCreate() {
    // Not told by itself: a first run's language choice fails writing
    // Settings.ini into it, and a start that only reads goes on.
    static_cast<void>(Folders::ensureFolder(Folders::dataFolder()));
    return setUpLanguage();
}

Status TFormStart::setUpLanguage() {
    // First run: the language of the user's locale, when it is one of ours.
    if (!Settings::exists()) {
        // No Settings file means a first run; the locale's language, when it maps to one of ours,
        // is stored here, and the loop below then finds it stored.
        if (const auto language = LanguageSelection::languageForId(LanguageSelection::userLanguageId()))
            if (const Status chosen = chooseLanguage(*language); !chosen)
                return chosen.failure();
    }
    // The stored language; each choice rewrites every language's section, so the
    // first one found checked is the one that stays.
    bool chosen = false;
    // chooseLanguage rewrites the stored checks inside the loop, so later storedCheck calls see
    // the state after each choice.
    for (Language language : allLanguages) {
        if (LanguageSelection::storedCheck(language)) {
            if (const Status stored = chooseLanguage(language); !stored)
                return stored.failure();
            chosen = true;
        }
    }
    if (chosen)
        return {}; // its file gave the menu its title as well
    // With nothing stored, only the menu title is read from the checked item's file; the other
    // texts stay as designed.
    for (Language language : allLanguages) {
        if (!languageItem(language)->isChecked())
            continue;
        const LanguageFile file(language);
        if (file.fileExists())
            ui->Jazyk1->setTitle(file.text(QStringLiteral("FormStart"), QStringLiteral("MenuLanguage"),
                                           QString::fromUtf8(kTexts[0].czech)));
    }
    return {};
}

Status TFormStart::chooseLanguage(Language language) {
    // Checking the item first runs followLanguageItems, so the current language and Qt's
    // translations already follow the choice before it is stored.
    languageItem(language)->setChecked(true);
    if (const Status stored = LanguageSelection::store(language); !stored)
        return stored.failure();
    const LanguageFile file(language);
    // Without a file, the choice is still stored, but the texts and the four kept captions keep
    // their earlier values, which are empty before any file is read.
    if (!file.fileExists())
        return {};
    // The returned hash holds texts by key, including the Held entries that set no widget; a key
    // missing from it yields an empty QString below.
    const QHash<QString, QString> texts = applyTextTable(this, kTexts, file);
    // Runs again after the texts change, because the new heading text may be wider or narrower.
    fitHeading();
    m_openedOwner = texts.value(QStringLiteral("OpenedOwner"));
    m_addingOwner = texts.value(QStringLiteral("FormCaptionAddingOwner"));
    m_selectOwner = texts.value(QStringLiteral("SelectOwner"));
    m_mask = texts.value(QStringLiteral("Mask"));
    return {};
}

void TFormStart::fitHeading() {
    // The heading keeps its large font unless a translation is too wide.
    QFont font = ui->StaticText1->font();
    font.setPointSize(m_headingPointSize);
    const QMargins margins = ui->clientRows->contentsMargins();
    // For example, with a minimum width of 400, margins of 10 and 10, and a frame width of 1: 400
    // - 20 - 2 - 8 = 370 pixels of room.
    const int room = ui->StartClient->minimumWidth() - margins.left() - margins.right() -
                     2 * ui->StaticText1->frameWidth() - 8;
    // Shrinks one point at a time and never below 8, so a text too wide even at 8 points is set at
    // 8.
    while (font.pointSize() > 8 && QFontMetrics(font).horizontalAdvance(ui->StaticText1->text()) > room)
        font.setPointSize(font.pointSize() - 1);
    ui->StaticText1->setFont(font);
}

void TFormStart::languageClick(Language language) {
    reportErrors(this, [this, language] { return chooseLanguage(language); });
}

void TFormStart::Jazyk1Click() {
    // Each time the menu opens, the checks are reset from the stored settings, so the menu shows
    // what is stored rather than what was last clicked; each change runs followLanguageItems.
    const auto checks = LanguageSelection::storedChecks();
    for (size_t i = 0; i < allLanguages.size(); ++i)
        languageItem(allLanguages[i])->setChecked(checks[i]);
}

void TFormStart::followLanguageItems() {
    // With no item checked the windows read no file and show their
    // built-in Czech texts.
    Language current = defaultLanguage;
    // The last checked item in allLanguages order wins; with none checked the default language is
    // used.
    for (Language language : allLanguages) {
        if (languageItem(language)->isChecked())
            current = language;
    }
    setCurrentLanguage(current);
    // m_followed starts empty, so the first call always installs the translations and the locale.
    if (m_followed != current) {
        m_followed = current;
        installQtTranslations(current);
        useLanguageLocale(current);
    }
}

void TFormStart::showEvent(QShowEvent* event) {
    // Centred only on the first show, so later returns keep wherever the user moved the window.
    if (!m_placed) {
        m_placed = true;
        WindowPlacement::centreOnScreen(this);
    }
    QMainWindow::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFormStart::FormShow() {
    // On a return from the main window only the hint setting is applied
    // again.
    const bool atStart = !m_returning;
    // On the first show with a stored password, a refused or cancelled password question ends the
    // program before hints or the update check are touched.
    if (atStart && StartPassword::isSet() && !TFormHeslo::ask(this)) {
        AppExit::terminate();
        return;
    }
    // Applied on every show, including returns, so a change made in the main window takes effect
    // here.
    Hints::setEnabled(Settings::read(SettingsOption::ShowHint));
    if (atStart && Settings::read(SettingsOption::CheckUpdates))
        emit updateCheckRequested();
}

void TFormStart::offerOwnerSelection(bool offered) {
    ui->BtnVybratMajitele->setEnabled(offered);
}

void TFormStart::showOnReturn() {
    {
        // A hidden window's show() runs FormShow before it returns.
        const QScopedValueRollback<bool> returning(m_returning, true);
        // show() on a window that is already visible sends no show event, so FormShow runs only if
        // the window was hidden; raise() brings it to the front either way.
        show();
    }
    raise();
}

void TFormStart::BtnVybratMajiteleClick() {
    emit ownerSelectionRequested();
}

void TFormStart::BtnPridatNovehoMajiteleClick() {
    emit newOwnerRequested();
}

void TFormStart::BtnImportClick() {
    emit backupImportRequested();
}

void TFormStart::BtnKonecClick() {
    // Emitted before terminate so the receivers run while the windows still exist.
    emit programEnding();
    AppExit::terminate();
}

void TFormStart::closeEvent(QCloseEvent* event) {
    // The close is accepted and the program ends, whatever other windows are open.
    event->accept();
    AppExit::terminate();
}

void TFormStart::keyPressEvent(QKeyEvent* event) {
    // Any modifier other than the keypad passes the key on, so Ctrl+Enter is not a shortcut while
    // the keypad's Enter is.
    if (event->modifiers() & ~Qt::KeypadModifier) {
        QMainWindow::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Escape:
        // Esc is consumed even when the button is disabled; it never reaches the base class.
        if (ui->BtnPridatNovehoMajitele->isEnabled())
            ui->BtnPridatNovehoMajitele->click();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Return and Enter open a stored owner only while that button is enabled; otherwise the
        // key is consumed.
        if (ui->BtnVybratMajitele->isEnabled())
            ui->BtnVybratMajitele->click();
        break;
    default:
        QMainWindow::keyPressEvent(event);
    }
}
