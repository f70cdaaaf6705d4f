#include "record/OpenDialogView.h"

#include "common/IniFile.h"
#include "common/Settings.h"

#include <QFileDialog>
#include <QFileIconProvider>
#include <QHash>
#include <QListView>
#include <QMutex>
#include <array>
#include <utility>

namespace {

// Qt's provider finds each file's icon and type from its MIME type, which it
// guesses from the file's contents: it opens and reads every file of the
// folder on the dialog's thread, so a folder of ten thousand owner files took
// seconds to fill. This one asks once per extension and gives every file with
// that extension the same icon and type, as the Windows shell does; folders
// and files without an extension are still asked one by one.
class EndingIconProvider : public QFileIconProvider {
public:
    using QFileIconProvider::icon;
    QIcon icon(const QFileInfo& info) const override {
        const QString key = extension(info);
        if (key.isEmpty())
            return QFileIconProvider::icon(info);
        const QMutexLocker lock(&m_mutex);
        auto found = m_icons.constFind(key);
        if (found == m_icons.constEnd())
            found = m_icons.insert(key, QFileIconProvider::icon(info));
        return *found;
    }
    QString type(const QFileInfo& info) const override {
        const QString key = extension(info);
        if (key.isEmpty())
            return QFileIconProvider::type(info);
        const QMutexLocker lock(&m_mutex);
        auto found = m_types.constFind(key);
        if (found == m_types.constEnd())
            found = m_types.insert(key, QFileIconProvider::type(info));
        return *found;
    }

private:
    // After the last dot: an owner's name may hold dots of its own.
    static QString extension(const QFileInfo& info) {
        return info.isFile() ? info.suffix().toLower() : QString();
    }

    mutable QMutex m_mutex;
    mutable QHash<QString, QIcon> m_icons;
    mutable QHash<QString, QString> m_types;
};

// Keeps the provider exactly as long as the dialog that uses it.
class IconProviderHolder : public QObject {
public:
    explicit IconProviderHolder(QObject* parent) : QObject(parent) {}
    EndingIconProvider provider;
};

void setIcons(QListView* view, QListView::ViewMode mode, QListView::Flow flow, int size) {
    view->setViewMode(mode);
    view->setFlow(flow);
    view->setWrapping(true);
    view->setIconSize(QSize(size, size));
    view->setGridSize(QSize());
}

} // namespace

void applyFileViewStyle(QFileDialog& dialog, FileViewStyle style) {
    if (style == FileViewStyle::Report) {
        dialog.setViewMode(QFileDialog::Detail);
        return;
    }
    dialog.setViewMode(QFileDialog::List);
    auto* view = dialog.findChild<QListView*>(QStringLiteral("listView"));
    if (!view)
        return;
    switch (style) {
    case FileViewStyle::LargeIcon:
        setIcons(view, QListView::IconMode, QListView::LeftToRight, 32);
        break;
    case FileViewStyle::SmallIcon:
        setIcons(view, QListView::ListMode, QListView::LeftToRight, 16);
        break;
    case FileViewStyle::List:
        setIcons(view, QListView::ListMode, QListView::TopToBottom, 16);
        break;
    case FileViewStyle::Thumbnail:
        setIcons(view, QListView::IconMode, QListView::LeftToRight, 96);
        break;
    case FileViewStyle::Tile:
        setIcons(view, QListView::ListMode, QListView::LeftToRight, 48);
        view->setGridSize(QSize(220, 56));
        break;
    case FileViewStyle::Report:
        break;
    }
}

void applySettingsFileViewStyle(QFileDialog& dialog) {
    const IniFile settings = Settings::file();
    const std::array<std::pair<SettingsOption, FileViewStyle>, 6> styles{{
        {SettingsOption::LargeIcon, FileViewStyle::LargeIcon},
        {SettingsOption::SmallIcon, FileViewStyle::SmallIcon},
        {SettingsOption::List, FileViewStyle::List},
        {SettingsOption::Report, FileViewStyle::Report},
        {SettingsOption::Thumbnail, FileViewStyle::Thumbnail},
        {SettingsOption::Tile, FileViewStyle::Tile},
    }};
    for (const auto& [option, style] : styles) {
        const SettingsEntry entry(option);
        if (settings.readBool(entry.section, entry.key, entry.defaultValue))
            applyFileViewStyle(dialog, style);
    }
}

void prepareRecordFileDialog(QFileDialog& dialog, bool resizable) {
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setIconProvider(&(new IconProviderHolder(&dialog))->provider);
    dialog.setSidebarUrls({});
    if (auto* sidebar = dialog.findChild<QWidget*>(QStringLiteral("sidebar")))
        sidebar->hide();
    dialog.setSizeGripEnabled(resizable);
    if (!resizable)
        dialog.setFixedSize(dialog.sizeHint());
}
