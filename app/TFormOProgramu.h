#pragma once

#include "app/ToolWindow.h"
#include "common/TextTable.h"

#include <memory>

namespace Ui {
class TFormOProgramu;
}

// The about window: what the program is, its version, links to the home
// page and to the maker's mail, the change list and the translators. Its
// version label shows programVersion(), as the update window does.
class TFormOProgramu : public ToolWindow {
    Q_OBJECT
public:
    explicit TFormOProgramu(QWidget* parent = nullptr);
    ~TFormOProgramu() override;

    // Every text the window reads from the language file.
    static TextTable texts();
    // The credit lines of the translators message, one per language.
    static QStringList translatorCredits();

private slots:
    void FormShow() override;
    void Label8Click();
    void Label9Click();
    void Label8MouseEnter();
    void Label9MouseEnter();
    void BtnSeznamZmenClick();
    void BtnPrekladateleClick();
    void Image1DblClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();

    QString m_translation1;
    QString m_translation2;
    std::unique_ptr<Ui::TFormOProgramu> ui;
};
