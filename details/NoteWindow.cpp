#include "details/NoteWindow.h"

#include "widgets/Memo.h"
#include "widgets/ReadableText.h"
#include "widgets/Widgets.h"
#include "widgets/WindowPlacement.h"

#include <QLabel>
#include <QShowEvent>

NoteWindow::NoteWindow(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags) {}

void NoteWindow::createNoteControls(const QString& memoName, int memoHeight) {
    Label1 = named(new QLabel(this), "Label1");
    Label2 = named(new QLabel(this), "Label2");
    for (QLabel* label : {Label1, Label2}) {
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        label->setFont(tahomaFont(true));
    }
    MemoPoznamky = new MemoText(this);
    MemoPoznamky->setObjectName(memoName);
    ReadableText::setTextColours(MemoPoznamky, Qt::blue, Qt::blue);
    MemoPoznamky->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    MemoPoznamky->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MemoPoznamky->setTabChangesFocus(true);

    Label1->setGeometry(8, 5, 465, 14);
    Label2->setGeometry(8, 21, 465, 14);
    MemoPoznamky->setGeometry(8, 40, 465, memoHeight);
}

void NoteWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    FormShow();
    WindowPlacement::centreOver(this, placedOver());
    firstControl()->setFocus();
}
