#include "record/OpenDialogView.h"

#include <QFileDialog>
#include <QListView>

namespace {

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

void prepareRecordFileDialog(QFileDialog& dialog, bool resizable) {
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setSidebarUrls({});
    if (auto* sidebar = dialog.findChild<QWidget*>(QStringLiteral("sidebar")))
        sidebar->hide();
    dialog.setSizeGripEnabled(resizable);
    if (!resizable)
        dialog.setFixedSize(dialog.sizeHint());
}
