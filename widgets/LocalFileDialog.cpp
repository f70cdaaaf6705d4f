#include "widgets/LocalFileDialog.h"

#include "common/TextTableRegistry.h"

#include <QEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QTreeView>
#include <algorithm>

namespace {

// clang-format off
const TextEntry kTexts[] = {
    {"Dialogs", "FileTypeFolder", "Složka", "", TextProperty::Held},
};
// clang-format on

// The file system model's columns.
enum Column { Name, Size, Type, Modified };

class LocaleProxy : public QIdentityProxyModel {
public:
    explicit LocaleProxy(QObject* parent) : QIdentityProxyModel(parent) {
        m_folder = tableText(kTexts, "FileTypeFolder");
    }

    QVariant data(const QModelIndex& index, int role) const override {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || !files || !index.isValid())
            return QIdentityProxyModel::data(index, role);
        const QModelIndex source = mapToSource(index);
        const QLocale locale;
        switch (index.column()) {
        case Size:
            return files->isDir(source) ? QString() : LocalFileDialog::sizeText(locale, files->size(source));
        case Type:
            return typeText(files, source);
        case Modified:
            return locale.toString(files->lastModified(source), QLocale::ShortFormat);
        default:
            return QIdentityProxyModel::data(index, role);
        }
    }

private:
    // Qt's word for a folder is missing from some of its translations; the
    // program's own stands in. A file's type is its MIME comment, which
    // already follows the default locale.
    QString typeText(const QFileSystemModel* files, const QModelIndex& source) const {
        return files->isDir(source) ? m_folder : files->type(source);
    }

    QString m_folder;
};

// Gives the size, type and date columns the room their texts take, once a
// folder is read, and the name column the room its names take, up to the
// view's width, or the rest of the view's width where that is more; also
// when the dialog is resized. Names that share a long beginning are then
// told apart by their ends; the other columns are a scroll away.
class ColumnFitter : public QObject {
public:
    explicit ColumnFitter(QTreeView* view) : QObject(view), m_view(view) {
        view->header()->setStretchLastSection(false);
        view->viewport()->installEventFilter(this);
    }

    void fitToContents() {
        for (const int column : {Size, Type, Modified})
            m_view->resizeColumnToContents(column);
        // Every name is measured, not only the thousand rows nearest the view.
        QHeaderView* header = m_view->header();
        const int precision = header->resizeContentsPrecision();
        header->setResizeContentsPrecision(-1);
        m_names = static_cast<const QAbstractItemView*>(m_view)->sizeHintForColumn(Name);
        header->setResizeContentsPrecision(precision);
        fitName();
    }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize)
            fitName();
        return false;
    }

private:
    void fitName() {
        QHeaderView* header = m_view->header();
        int others = 0;
        for (const int column : {Size, Type, Modified})
            others += header->sectionSize(column);
        const int width = m_view->viewport()->width();
        header->resizeSection(
            Name, std::max({header->sectionSizeHint(Name), width - others, qMin(m_names, width)}));
    }

    QTreeView* m_view;
    int m_names = 0; // what the names take
};

} // namespace

namespace LocalFileDialog {

TextTable texts() {
    return kTexts;
}

QString sizeText(const QLocale& locale, qint64 bytes) {
    // Qt has one word for every count of bytes ("9 bajty", "1 bytes"); the
    // program's languages inflect it.
    if (bytes < 0 || bytes >= 1024)
        return locale.formattedDataSize(bytes);
    const char* word = nullptr;
    switch (locale.language()) {
    case QLocale::Czech:
        word = bytes == 1 ? "bajt" : (bytes >= 2 && bytes <= 4 ? "bajty" : "bajtů");
        break;
    case QLocale::Dutch:
    case QLocale::English:
        word = bytes == 1 ? "byte" : "bytes";
        break;
    case QLocale::French:
        word = bytes <= 1 ? "octet" : "octets";
        break;
    default:
        return locale.formattedDataSize(bytes);
    }
    return locale.toString(bytes) + QLatin1Char(' ') + QString::fromUtf8(word);
}

void apply(QFileDialog& dialog) {
    dialog.setProxyModel(new LocaleProxy(&dialog));
    auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    auto* files = dialog.findChild<QFileSystemModel*>();
    if (!view || !files)
        return;
    auto* fitter = new ColumnFitter(view);
    QObject::connect(files, &QFileSystemModel::directoryLoaded, fitter,
                     [fitter] { fitter->fitToContents(); });
}

} // namespace LocalFileDialog

static const TextTableRegistry::Registration registration("LocalFileDialog", &LocalFileDialog::texts);
