/*
 * Edits the program's settings. The constructor loads each option from Settings into a check box
 * or radio button, and OK writes them all back in a fixed order, closing the dialog only when
 * every write succeeds. The Today box controls whether the circle box can be used, and that
 * enabled state is itself stored as an option. Texts are applied in design form once and from the
 * current language file on each show the program asks for, after which the window is centred over
 * the start window.
 */
#include "app/TFormNastaveni.h"

#include "app/ui_TFormNastaveni.h"
#include "common/Settings.h"
#include "common/TextTable.h"
#include "common/TextTableRegistry.h"
#include "widgets/DesignTexts.h"
#include "widgets/EnterMovesFocus.h"
#include "widgets/MessageService.h"
#include "widgets/TextTableApply.h"
#include "widgets/WindowPlacement.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QStyle>

namespace {

const TextEntry kTexts[] = {
    {"FormNastaveni", "FormCaption", "Nastavení", "", TextProperty::Caption},
    {"FormNastaveni", "CalendarAppereance", "Vzhled kalendáře Záruka", "GroupBox1", TextProperty::Caption},
    {"FormNastaveni", "DisplayType", "Typ zobrazení při otevírání majitele", "GroupBox2",
     TextProperty::Caption},
    {"FormNastaveni", "Other", "Ostatní", "GroupBox3", TextProperty::Caption},
    {"FormNastaveni", "ShowWeeks", "Zobrazovat čísla týdnů", "CBCislaTydnu", TextProperty::Caption},
    {"FormNastaveni", "ShowToday", "Zobrazovat údaj \"Dnes:\"", "CBDnes", TextProperty::Caption},
    {"FormNastaveni", "ShowCircle", "Zobrazovat zaškrtávací kolečko", "CBKolecko", TextProperty::Caption},
    {"FormNastaveni", "LargeIcon", "Velké ikony", "RBVelkeIkony", TextProperty::Caption},
    {"FormNastaveni", "SmallIcon", "Malé ikony", "RBMaleIkony", TextProperty::Caption},
    {"FormNastaveni", "List", "Seznam", "RBSeznam", TextProperty::Caption},
    {"FormNastaveni", "Report", "Detaily", "RBDetaily", TextProperty::Caption},
    {"FormNastaveni", "Thumbnails", "Miniatury", "RBMiniatury", TextProperty::Caption},
    {"FormNastaveni", "Tile", "Pod sebou", "RBPodSebou", TextProperty::Caption},
    {"FormNastaveni", "StartUpdate", "Kontrolovat aktualizace při spuštění programu",
     "CBAktualizacePriStartu", TextProperty::Caption},
    {"FormNastaveni", "ShowHint", "Zobrazovat plovoucí nápovědu", "CBZobrazovatNapovedu",
     TextProperty::Caption},
    {"FormNastaveni", "SaveNotes", "Vložit poznámky do vytisknutého seznamu", "CBUlozitPoznamky",
     TextProperty::Caption},
    {"FormNastaveni", "ButtonOK", "OK", "BtnOK", TextProperty::Caption},
    {"FormNastaveni", "ButtonOKHint", "Klikněte na toto tlačítko pro uložení nastavení", "BtnOK",
     TextProperty::Hint},
    {"FormNastaveni", "ButtonCancel", "Storno", "BtnStorno", TextProperty::Caption},
    {"FormNastaveni", "ButtonCancelHint", "Klikněte na toto tlačítko pro zavření dialogu beze změn",
     "BtnStorno", TextProperty::Hint},
};

} // namespace

TextTable TFormNastaveni::texts() {
    return kTexts;
}

static const TextTableRegistry::Registration registration("TFormNastaveni", &TFormNastaveni::texts);

TFormNastaveni::TFormNastaveni(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui(std::make_unique<Ui::TFormNastaveni>()) {
    ui->setupUi(this);
    // The circle's box sits under the text of the box above it.
    ui->circleIndent->changeSize(style()->pixelMetric(QStyle::PM_IndicatorWidth) + 6, 0, QSizePolicy::Fixed,
                                 QSizePolicy::Minimum);
    // Changing a spacer's size does not tell its layout by itself, so the row is invalidated to
    // take up the new indent.
    ui->circleRow->invalidate();
    applyDesignTexts(this, kTexts);

    connect(ui->CBDnes, &QCheckBox::toggled, this, &TFormNastaveni::CBDnesClick);
    connect(ui->BtnOK, &QPushButton::clicked, this, &TFormNastaveni::BtnOKClick);
    connect(ui->BtnStorno, &QPushButton::clicked, this, &TFormNastaveni::BtnStornoClick);
    EnterMovesFocus::install(this);
    // Options are read only here, at construction, so a dialog shown again keeps the values it was
    // left with rather than reading them anew.
    FormCreate();
}

TFormNastaveni::~TFormNastaveni() = default;

void TFormNastaveni::FormCreate() {
    ui->CBCislaTydnu->setChecked(Settings::read(SettingsOption::ShowWeekNumbers));
    ui->CBDnes->setChecked(Settings::read(SettingsOption::ShowToday));
    ui->CBKolecko->setChecked(Settings::read(SettingsOption::ShowCircle));
    // Set after ShowToday on purpose: toggled is connected before FormCreate runs, so checking
    // CBDnes above already calls CBDnesClick, and this line then replaces that result with the
    // stored enabled state.
    ui->CBKolecko->setEnabled(Settings::read(SettingsOption::ShowCircleEnabled));
    // A 1 selects its button; a 0 clears only its own, so the last 1 wins
    // and all 0 leave none selected.
    const QList<QPair<SettingsOption, QRadioButton*>> views{
        {SettingsOption::LargeIcon, ui->RBVelkeIkony}, {SettingsOption::SmallIcon, ui->RBMaleIkony},
        {SettingsOption::List, ui->RBSeznam},          {SettingsOption::Report, ui->RBDetaily},
        {SettingsOption::Thumbnail, ui->RBMiniatury},  {SettingsOption::Tile, ui->RBPodSebou}};
    // Example: with List and Report both 1, RBSeznam is checked first, then RBDetaily, and
    // auto-exclusivity clears RBSeznam, so Report is shown.
    for (const auto& [option, button] : views) {
        if (Settings::read(option)) {
            button->setChecked(true);
        } else if (button->isChecked()) {
            // A checked auto-exclusive radio button refuses setChecked(false), so exclusivity is
            // turned off for the change and then turned back on.
            button->setAutoExclusive(false);
            button->setChecked(false);
            button->setAutoExclusive(true);
        }
    }
    ui->CBAktualizacePriStartu->setChecked(Settings::read(SettingsOption::CheckUpdates));
    ui->CBZobrazovatNapovedu->setChecked(Settings::read(SettingsOption::ShowHint));
    ui->CBUlozitPoznamky->setChecked(Settings::read(SettingsOption::IncludeNotes));
}

void TFormNastaveni::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFormNastaveni::FormShow() {
    applyTextTable(this, kTexts, LanguageFile::current());
    // A new caption of the circle's box reaches the group's layout but not
    // the row inside it, which would keep the old width for the window's
    // minimum.
    ui->circleRow->invalidate();
    // Centred only after the texts and the row's layout have settled, so the new size is used.
    WindowPlacement::centreOver(this, startWindow());
}

void TFormNastaveni::CBDnesClick() {
    // Unchecking Today disables the circle box but keeps its check mark, which OK still saves as
    // ShowCircle.
    ui->CBKolecko->setEnabled(ui->CBDnes->isChecked());
}

void TFormNastaveni::BtnOKClick() {
    reportErrors(this, [this]() -> Status {
        // isEnabledTo(this) reads the box's own enabled state within the dialog, so it stores what
        // CBDnesClick or FormCreate last set, whether or not the dialog itself is enabled.
        const QList<QPair<SettingsOption, bool>> values{
            {SettingsOption::ShowWeekNumbers, ui->CBCislaTydnu->isChecked()},
            {SettingsOption::ShowToday, ui->CBDnes->isChecked()},
            {SettingsOption::ShowCircle, ui->CBKolecko->isChecked()},
            {SettingsOption::ShowCircleEnabled, ui->CBKolecko->isEnabledTo(this)},
            {SettingsOption::LargeIcon, ui->RBVelkeIkony->isChecked()},
            {SettingsOption::SmallIcon, ui->RBMaleIkony->isChecked()},
            {SettingsOption::List, ui->RBSeznam->isChecked()},
            {SettingsOption::Report, ui->RBDetaily->isChecked()},
            {SettingsOption::Thumbnail, ui->RBMiniatury->isChecked()},
            {SettingsOption::Tile, ui->RBPodSebou->isChecked()},
            {SettingsOption::CheckUpdates, ui->CBAktualizacePriStartu->isChecked()},
            {SettingsOption::ShowHint, ui->CBZobrazovatNapovedu->isChecked()},
            {SettingsOption::IncludeNotes, ui->CBUlozitPoznamky->isChecked()},
        };
        // Writing stops at the first failure: options before it are already saved, later ones keep
        // their old values, and the dialog stays open with the failure returned to reportErrors.
        for (const auto& [option, value] : values)
            if (const Status written = Settings::write(option, value); !written)
                return written.failure();
        // Accepted only after every option has been written.
        accept();
        return {};
    });
}

void TFormNastaveni::BtnStornoClick() {
    reject();
}
