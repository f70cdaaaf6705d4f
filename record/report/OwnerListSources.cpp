#include "record/report/OwnerListSources.h"
#include "common/ErrorTexts.h"

#include "common/AppError.h"
#include "common/Folders.h"
#include "common/OwnerRecord.h"
#include "common/Settings.h"
#include "common/TextFile.h"
#include "core/OwnerListValues.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWidget>

namespace {

// A control of the root's own window: windows it owns may use the same names.
const QWidget* findControl(const QWidget* root, const QString& name) {
    if (root->objectName() == name)
        return root;
    for (const QWidget* widget : root->findChildren<QWidget*>(name))
        if (widget->window() == root->window())
            return widget;
    return nullptr;
}

QString controlText(const QWidget* root, const QString& name) {
    const QWidget* widget = findControl(root, name);
    if (auto* line = qobject_cast<const QLineEdit*>(widget))
        return line->text();
    if (auto* memo = qobject_cast<const QPlainTextEdit*>(widget))
        return memo->toPlainText();
    if (auto* combo = qobject_cast<const QComboBox*>(widget))
        return combo->currentText();
    return QString();
}

// A file's text as a memo shows it after loading it: "\n" between lines.
std::optional<QString> fileText(const QString& path) {
    if (!TextFile::exists(path))
        return std::nullopt;
    const auto text = TextFile::readText(path);
    if (!text)
        throw AppError(ErrorTexts::text("ErrorFileNotRead").arg(path));
    return TextFile::splitLines(*text).join(QLatin1Char('\n'));
}

} // namespace

namespace OwnerListSources {

void readControls(const QWidget* root, OwnerListInput& input) {
    for (const QString& name : OwnerListValues::controlNames())
        input.controls.insert(name, controlText(root, name));
    const auto* dhcp = qobject_cast<const QAbstractButton*>(findControl(root, QStringLiteral("CBDHCP")));
    input.dhcpChecked = dhcp && dhcp->isChecked();
}

void readFiles(const QString& owner, OwnerListInput& input) {
    for (const QString& suffix : OwnerListValues::fileSuffixes())
        if (TextFile::exists(OwnerRecord::dataPath(owner, suffix)))
            input.existingFiles.insert(suffix);

    const QString data = Folders::dataFolder();
    input.adminName = fileText(data + QStringLiteral("OsobniJmeno.ext"));
    input.adminPhone = fileText(data + QStringLiteral("OsobniTelefon.ext"));
    input.adminEmail = fileText(data + QStringLiteral("OsobniEmail.ext"));
    input.adminWeb = fileText(data + QStringLiteral("OsobniWeb.ext"));

    input.notes = fileText(OwnerRecord::dataPath(owner, QStringLiteral("_Poznamky.ext")));
    // The setting matters only for an owner who has notes.
    input.includeNotes = input.notes && Settings::read(SettingsOption::IncludeNotes);
    input.accounts = fileText(OwnerRecord::dataPath(owner, QStringLiteral("_Profily.ext")));
    input.mainAdminPassword = fileText(OwnerRecord::dataPath(owner, QStringLiteral("_HlavniAdmin.ext")));
}

OwnerListInput gather(const QWidget* mainWindow) {
    OwnerListInput input;
    readControls(mainWindow, input);
    readFiles(input.controls.value(QStringLiteral("MemoMajitel")), input);
    return input;
}

} // namespace OwnerListSources
