/*
 * Runs the serial-number list window of one owner. The constructor builds the form and installs
 * the window as event filter on the memo and both buttons, so INS pressed in any of them reaches
 * FormKeyDown. It then calls FormCreate, which records the list file in m_written, loads it and
 * sets the mode from the editable flag. Each show the program asks for applies the current
 * language and centres the window over the start window. OK stores the text under the writer lock
 * once m_written.confirm agrees, emits detailFileChanged, closes, and only then emits
 * returningToRecord.
 */
#include "details/TFormSeriovaCisla.h"

#include "common/LanguageFile.h"
#include "common/TextTableRegistry.h"
#include "common/WriterLock.h"
#include "core/details/DetailFile.h"
#include "details/OwnerDetailLink.h"
#include "details/ui_TFormSeriovaCisla.h"
#include "widgets/DesignTexts.h"
#include "widgets/Memo.h"
#include "widgets/MessageService.h"
#include "widgets/ReadableText.h"
#include "widgets/TextTableApply.h"
#include "widgets/WindowPlacement.h"

#include <QKeyEvent>
#include <QShowEvent>
#include <QTextCursor>

namespace {

// The suffix passed to ownerFilePath and loadMemo, and the value that detailFileChanged carries.
const QString kListFile = QStringLiteral("_SeriovaCisla.ext");

const TextEntry kTexts[] = {
    {"FormSeriovaCisla", "FormCaption", "Sériová čísla", "", TextProperty::Caption},
    {"FormSeriovaCisla", "Title",
     "Názvy produktů a jejich sériová čísla. Jednotlivé záznamy od sebe oddělíte stiskem klávesy INS.",
     "Label1", TextProperty::Caption},
    {"FormSeriovaCisla", "ButtonOK", "OK", "BtnOK", TextProperty::Caption},
    {"FormSeriovaCisla", "ButtonClose", "Zavřít", "BtnZavrit", TextProperty::Caption},
    {"FormSeriovaCisla", "ButtonOKHint", "Klikněte na toto tlačítko pro uložení sériových čísel", "BtnOK",
     TextProperty::Hint},
    {"FormSeriovaCisla", "ButtonCloseHint", "Klikněte na toto tlačítko pro zavření dialogu", "BtnZavrit",
     TextProperty::Hint},
};

} // namespace

TextTable TFormSeriovaCisla::texts() {
    return kTexts;
}

// Registers this table under the class name.
static const TextTableRegistry::Registration registration("TFormSeriovaCisla", &TFormSeriovaCisla::texts);

QString TFormSeriovaCisla::separator() {
    return QString(151, QLatin1Char('-'));
}

// CustomizeWindowHint with only the title hint leaves the title bar without system buttons.
TFormSeriovaCisla::TFormSeriovaCisla(QWidget* parent, const QString& owner, bool editable)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui(std::make_unique<Ui::TFormSeriovaCisla>()) {
    // The window font before the controls, which are made in it.
    OwnerDetailLink::applyWindowFont(this);
    ui->setupUi(this);
    // Both must be set before FormCreate, which reads them.
    m_owner = owner;
    m_ownerEditable = editable;
    ReadableText::setTextColours(ui->MemoSeriovaCisla, Qt::blue, Qt::blue);
    applyDesignTexts(this, kTexts);

    for (QWidget* control : {static_cast<QWidget*>(ui->MemoSeriovaCisla), static_cast<QWidget*>(ui->BtnOK),
                             static_cast<QWidget*>(ui->BtnZavrit)})
        control->installEventFilter(this);
    connect(ui->BtnOK, &QPushButton::clicked, this, &TFormSeriovaCisla::BtnOKClick);
    connect(ui->BtnZavrit, &QPushButton::clicked, this, &TFormSeriovaCisla::BtnZavritClick);
    FormCreate();
}

TFormSeriovaCisla::~TFormSeriovaCisla() = default;

void TFormSeriovaCisla::FormCreate() {
    // The path goes into m_written before loading, and any failure reported here sets
    // m_loadFailed.
    m_loadFailed = !reportErrors(this, [this]() -> Status {
        const Result<QString> path = OwnerDetailLink::ownerFilePath(m_owner, kListFile);
        if (!path)
            return path.failure();
        m_written.take({*path});
        return OwnerDetailLink::loadMemo(ui->MemoSeriovaCisla, m_owner, kListFile);
    });
    // The mode follows the flag even after a failed load. The memo is then editable and OK is
    // visible but disabled, so nothing can be stored.
    m_editing = m_ownerEditable;
    ui->MemoSeriovaCisla->setReadOnly(!m_editing);
    ui->BtnOK->setVisible(m_editing);
    ui->BtnOK->setEnabled(!m_loadFailed);
    ui->MemoSeriovaCisla->setFocus();
}

// Qt sends a non-spontaneous show event when the program shows the window, and spontaneous ones
// from the window system. Only the program's own show applies the texts and recentres the window.
void TFormSeriovaCisla::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    FormShow();
    WindowPlacement::centreOver(this, startWindow());
    ui->MemoSeriovaCisla->setFocus();
}

void TFormSeriovaCisla::FormShow() {
    applyTextTable(this, kTexts, LanguageFile::current());
}

// FormKeyDown only looks at the key. Whether the control still receives it is left to the base
// class filter.
bool TFormSeriovaCisla::eventFilter(QObject* watched, QEvent* event) {
    // Each control is a direct child of the window, so a key that one of
    // them passes on comes here only once.
    if (event->type() == QEvent::KeyPress)
        FormKeyDown(static_cast<QKeyEvent*>(event)->key());
    return QDialog::eventFilter(watched, event);
}

void TFormSeriovaCisla::keyPressEvent(QKeyEvent* event) {
    // The window's own keys, when no control has the focus; a key that a
    // control passed on was seen by the filter already.
    if (!focusWidget() || focusWidget() == this)
        FormKeyDown(event->key());
    // Neither button is the cancel button: Esc must not drop the edits.
    if (event->matches(QKeySequence::Cancel)) {
        // Accepting without calling the base class keeps QDialog from turning Esc into reject().
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Appends at the end, wherever the cursor is, and only in an editable opening. Example: the text
// "disk 123" becomes "disk 123\n", the separator and "\n", leaving the caret on the line right
// below the separator. An empty memo, or one ending in a line break, gets the separator and
// "\n\n", so a blank line lies between the separator and the caret.
void TFormSeriovaCisla::FormKeyDown(int key) {
    if (key != Qt::Key_Insert || !m_ownerEditable)
        return;
    const QString text = ui->MemoSeriovaCisla->text();
    const QString line = separator();
    const QString added = text.isEmpty() || text.endsWith(QLatin1Char('\n'))
                              ? line + QLatin1String("\n\n")
                              : QLatin1Char('\n') + line + QLatin1Char('\n');
    // Inserting through the text cursor keeps the memo's undo history, and setTextCursor leaves
    // the caret after the inserted text.
    QTextCursor cursor = ui->MemoSeriovaCisla->textCursor();
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(added);
    ui->MemoSeriovaCisla->setTextCursor(cursor);
}

void TFormSeriovaCisla::BtnOKClick() {
    // m_editing is false in a read-only opening, where OK is hidden.
    if (!ui->BtnOK->isEnabled() || !m_editing)
        return;
    // Lets returningToRecord go out after reportErrors has returned, and only when the text was
    // stored.
    bool stored = false;
    reportErrors(this, [this, &stored]() -> Status {
        const Result<QString> pathNamed = OwnerDetailLink::ownerFilePath(m_owner, kListFile);
        if (!pathNamed)
            return pathNamed.failure();
        const QString& path = *pathNamed;
        // Held from the check for another writer to the last rename.
        const WriterLock lock;
        if (const Status held = lock.require(); !held)
            return held.failure();
        // A refusal writes nothing, and the window stays open.
        if (!m_written.confirm(this))
            return {};
        const QString list = ui->MemoSeriovaCisla->text();
        if (const Status written = DetailFile::storeMemo(path, list); !written)
            return written.failure();
        if (list.isEmpty())
            ui->MemoSeriovaCisla->clear();
        // Sent before done(), while the dialog is still open.
        emit detailFileChanged(kListFile);
        done(QDialog::Accepted);
        stored = true;
        return {};
    });
    if (stored)
        emit returningToRecord();
}

// Drops the edits and, unlike OK, emits no returningToRecord.
void TFormSeriovaCisla::BtnZavritClick() {
    done(QDialog::Rejected);
}

// Window close requests arrive here. Esc does not, because keyPressEvent swallows it.
void TFormSeriovaCisla::reject() {
    BtnZavritClick();
}
