#include "details/TFormSeriovaCisla.h"

#include "common/LanguageFile.h"
#include "common/TextTableRegistry.h"
#include "common/WriterLock.h"
#include "core/details/DetailFile.h"
#include "details/OwnerDetailLink.h"
#include "widgets/DesignTexts.h"
#include "widgets/MessageService.h"
#include "widgets/ReadableText.h"
#include "widgets/TextTableApply.h"
#include "widgets/Widgets.h"
#include "widgets/WindowPlacement.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTextCursor>

namespace {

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

static const TextTableRegistry::Registration registration("TFormSeriovaCisla", &TFormSeriovaCisla::texts);

QString TFormSeriovaCisla::separator() {
    return QString(151, QLatin1Char('-'));
}

TFormSeriovaCisla::TFormSeriovaCisla(QWidget* parent, const QString& owner, bool editable)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    m_owner = owner;
    m_ownerEditable = editable;
    setObjectName(QStringLiteral("FormSeriovaCisla"));
    OwnerDetailLink::applyWindowFont(this);

    Label1 = named(new QLabel(this), "Label1");
    Label1->setTextFormat(Qt::PlainText);
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label1->setWordWrap(true);
    Label1->setFont(tahomaFont(true));
    MemoSeriovaCisla = named(new MemoText(this), "MemoSeriovaCisla");
    ReadableText::setTextColours(MemoSeriovaCisla, Qt::blue, Qt::blue);
    // Both scroll bars, so lines do not wrap; Tab types a tab character.
    MemoSeriovaCisla->setLineWrapMode(QPlainTextEdit::NoWrap);
    MemoSeriovaCisla->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MemoSeriovaCisla->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MemoSeriovaCisla->setTabChangesFocus(false);
    BtnOK = named(new QPushButton(this), "BtnOK");
    BtnOK->setDefault(true);
    BtnZavrit = named(new QPushButton(this), "BtnZavrit");
    applyDesignTexts(this, kTexts);

    Label1->setGeometry(32, 24, 633, 25);
    MemoSeriovaCisla->setGeometry(30, 56, 633, 425);
    BtnOK->setGeometry(511, 496, 75, 25);
    BtnZavrit->setGeometry(590, 496, 75, 25);
    setFixedSize(692, 533);
    setTabOrder(MemoSeriovaCisla, BtnZavrit);
    setTabOrder(BtnZavrit, BtnOK);

    for (QWidget* control : {static_cast<QWidget*>(MemoSeriovaCisla), static_cast<QWidget*>(BtnOK),
                             static_cast<QWidget*>(BtnZavrit)})
        control->installEventFilter(this);
    connect(BtnOK, &QPushButton::clicked, this, &TFormSeriovaCisla::BtnOKClick);
    connect(BtnZavrit, &QPushButton::clicked, this, &TFormSeriovaCisla::BtnZavritClick);
    FormCreate();
}

void TFormSeriovaCisla::FormCreate() {
    m_loadFailed = !reportErrors(this, [this]() -> Status {
        const Result<QString> path = OwnerDetailLink::ownerFilePath(m_owner, kListFile);
        if (!path)
            return path.failure();
        m_written.take({*path});
        return OwnerDetailLink::loadMemo(MemoSeriovaCisla, m_owner, kListFile);
    });
    m_editing = m_ownerEditable;
    MemoSeriovaCisla->setReadOnly(!m_editing);
    BtnOK->setVisible(m_editing);
    BtnOK->setEnabled(!m_loadFailed);
    MemoSeriovaCisla->setFocus();
}

void TFormSeriovaCisla::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    FormShow();
    WindowPlacement::centreOver(this, startWindow());
    MemoSeriovaCisla->setFocus();
}

void TFormSeriovaCisla::FormShow() {
    applyTextTable(this, kTexts, LanguageFile::current());
}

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
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFormSeriovaCisla::FormKeyDown(int key) {
    if (key != Qt::Key_Insert || !m_ownerEditable)
        return;
    const QString text = MemoSeriovaCisla->text();
    const QString line = separator();
    const QString added = text.isEmpty() || text.endsWith(QLatin1Char('\n'))
                              ? line + QLatin1String("\n\n")
                              : QLatin1Char('\n') + line + QLatin1Char('\n');
    QTextCursor cursor = MemoSeriovaCisla->textCursor();
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(added);
    MemoSeriovaCisla->setTextCursor(cursor);
}

void TFormSeriovaCisla::BtnOKClick() {
    if (!BtnOK->isEnabled() || !m_editing)
        return;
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
        if (!m_written.confirm(this))
            return {};
        const QString list = MemoSeriovaCisla->text();
        if (const Status written = DetailFile::storeMemo(path, list); !written)
            return written.failure();
        if (list.isEmpty())
            MemoSeriovaCisla->clear();
        emit detailFileChanged(kListFile);
        done(QDialog::Accepted);
        stored = true;
        return {};
    });
    if (stored)
        emit returningToRecord();
}

void TFormSeriovaCisla::BtnZavritClick() {
    done(QDialog::Rejected);
}

void TFormSeriovaCisla::reject() {
    BtnZavritClick();
}
