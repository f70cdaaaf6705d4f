// Qt's own file dialog speaks the program's language: sizes, dates and its
// type words, whatever the system's locale, in columns that show them whole.
#include "widgets/LocalFileDialog.h"
#include "common/Language.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QTreeView>
#include <QtTest/QTest>

namespace {

// Adds nothing to TessaroTest; it exists so the tests get their own suite name.
class LocalFileDialogTest : public TessaroTest {};

// The texts of the view's row whose name is given.
QStringList rowTexts(const QTreeView* view, const QString& name) {
    const QAbstractItemModel* model = view->model();
    const QModelIndex root = view->rootIndex();
    // Rows are matched on column 0's text under the view's root. The first four columns are
    // returned, and an empty list means no such row, so value(2) is "" until the model has loaded.
    for (int row = 0; row < model->rowCount(root); ++row) {
        if (model->index(row, 0, root).data().toString() != name)
            continue;
        QStringList texts;
        for (int column = 0; column < 4; ++column)
            texts << model->index(row, column, root).data().toString();
        return texts;
    }
    return {};
}

TEST_F(LocalFileDialogTest, SizesDatesAndTypesInTheChosenLanguage) {
    const QString folder = TestEnv::home() + QStringLiteral("/owners");
    const QString file = folder + QStringLiteral("/Jan_Majitel.maj");
    // Seventeen bytes keeps the size below 1 KiB, so the column shows a count with its plural
    // word.
    writeFileBytes(file, QByteArray(17, 'x'));
    // The Archiv subfolder supplies a row whose type column shows the folder word.
    QDir().mkpath(folder + QStringLiteral("/Archiv"));
    struct Case {
        Language language;
        const char* folderType;
        const char* size;
    };
    const Case cases[] = {
        {Language::Czech, "Složka", "17 bajtů"},
        {Language::Dutch, "Map", "17 bytes"},
        {Language::English, "Folder", "17 bytes"},
        {Language::French, "Dossier", "17 octets"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(languageName(c.language).toStdString());
        setCurrentLanguage(c.language);
        QLocale::setDefault(languageLocale(c.language));
        QFileDialog dialog(nullptr, QString(), folder);
        // Without the native dialog, Qt builds its own widgets, so a QTreeView named treeView can
        // be found.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        LocalFileDialog::apply(dialog);
        dialog.setViewMode(QFileDialog::Detail);
        dialog.resize(760, 420);
        dialog.show();
        auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
        ASSERT_NE(view, nullptr);
        QElapsedTimer clock;
        clock.start();
        // The model fills in type texts later. Events are processed in 10 ms steps for up to 5 s
        // until both rows have them, then 50 ms more so column widths settle.
        while ((rowTexts(view, QStringLiteral("Archiv")).value(2).isEmpty() ||
                rowTexts(view, QStringLiteral("Jan_Majitel.maj")).value(2).isEmpty()) &&
               clock.elapsed() < 5000)
            QTest::qWait(10);
        QTest::qWait(50);
        const QStringList owner = rowTexts(view, QStringLiteral("Jan_Majitel.maj"));
        ASSERT_EQ(owner.size(), 4);
        EXPECT_EQ(owner[1], QString::fromUtf8(c.size));
        EXPECT_FALSE(owner[2].isEmpty());
        // The expected date is the file's modification time in the language locale's short format.
        EXPECT_EQ(owner[3],
                  languageLocale(c.language).toString(QFileInfo(file).lastModified(), QLocale::ShortFormat));
        EXPECT_EQ(rowTexts(view, QStringLiteral("Archiv")).value(2), QString::fromUtf8(c.folderType));
        // The size, type and date columns are as wide as their texts; the
        // name column takes the rest.
        const QHeaderView* header = view->header();
        // The widths together must fill the viewport, with one pixel of slack at each end for
        // rounding.
        int used = 0;
        for (int column = 0; column < 4; ++column) {
            if (column > 0) {
                EXPECT_GE(header->sectionSize(column),
                          static_cast<const QAbstractItemView*>(view)->sizeHintForColumn(column))
                    << column;
            }
            used += header->sectionSize(column);
        }
        EXPECT_GE(used, view->viewport()->width() - 1);
        EXPECT_LE(header->sectionPosition(3) + header->sectionSize(3), view->viewport()->width() + 1);
    }
}

// A count of bytes takes the form of the word its number asks for: Czech
// 1 bajt, 2 to 4 bajty, 0 and 5 on bajtů; French 0 and 1 octet; English and
// Dutch 1 byte. From 1 KiB on the sizes are Qt's.
TEST_F(LocalFileDialogTest, ByteCountsInTheirPluralForm) {
    struct Case {
        Language language;
        qint64 bytes;
        const char* text;
    };
    // Czech uses bajt for 1, bajty for 2 to 4, and bajtů for 0 and 5 upward. Its 1023 also carries
    // a no-break space as the group separator. French uses the singular for 0 and 1.
    const Case cases[] = {
        {Language::Czech, 0, "0 bajtů"},   {Language::Czech, 1, "1 bajt"},
        {Language::Czech, 2, "2 bajty"},   {Language::Czech, 4, "4 bajty"},
        {Language::Czech, 5, "5 bajtů"},   {Language::Czech, 9, "9 bajtů"},
        {Language::Czech, 22, "22 bajtů"}, {Language::Czech, 1023, "1\u00a0023 bajtů"},
        {Language::Dutch, 1, "1 byte"},    {Language::Dutch, 9, "9 bytes"},
        {Language::English, 0, "0 bytes"}, {Language::English, 1, "1 byte"},
        {Language::English, 9, "9 bytes"}, {Language::French, 0, "0 octet"},
        {Language::French, 1, "1 octet"},  {Language::French, 2, "2 octets"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(languageName(c.language).toStdString() + " " + std::to_string(c.bytes));
        EXPECT_EQ(LocalFileDialog::sizeText(languageLocale(c.language), c.bytes), QString::fromUtf8(c.text));
    }
    // 1536 bytes is above 1 KiB, so every language must give exactly Qt's formattedDataSize text.
    for (const Language language : allLanguages)
        EXPECT_EQ(LocalFileDialog::sizeText(languageLocale(language), 1536),
                  languageLocale(language).formattedDataSize(1536));
}

// Owners whose names share a long beginning: the name column shows every
// name whole where the view is wide enough for them, and never grows wider
// than the view.
TEST_F(LocalFileDialogTest, NameColumnShowsLongNamesWhole) {
    const QString folder = TestEnv::home() + QStringLiteral("/owners");
    const QString prefix = QStringLiteral("Zákazník Číslo Servisní Smlouvy Firmy Novák a spol. pobočka ");
    // Numbers are zero-padded to four digits, so 7 becomes "0007" and the names sort in numeric
    // order.
    for (int i = 1; i <= 120; ++i)
        writeFileBytes(
            folder + QStringLiteral("/%1%2_Majitel.maj").arg(prefix).arg(i, 4, 10, QLatin1Char('0')), "x");
    // The longest name sorts among the others.
    writeFileBytes(folder + QLatin1Char('/') + prefix + QStringLiteral("0060 a dcera_Majitel.maj"), "x");
    struct Case {
        const char* name;
        int dialogWidth;
        bool wideEnough;
    };
    // The longest name fits in views of width 1200 and 760, but not in one of width 420.
    for (const Case& c : {Case{"wide", 1200, true}, Case{"usual", 760, true}, Case{"narrow", 420, false}}) {
        SCOPED_TRACE(c.name);
        QFileDialog dialog(nullptr, QString(), folder);
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        LocalFileDialog::apply(dialog);
        dialog.setViewMode(QFileDialog::Detail);
        dialog.resize(c.dialogWidth, 420);
        dialog.show();
        auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
        ASSERT_NE(view, nullptr);
        const QAbstractItemModel* model = view->model();
        QElapsedTimer clock;
        clock.start();
        // Waits for all 121 rows and for the first row's type text before measuring.
        while ((model->rowCount(view->rootIndex()) < 121 ||
                model->index(0, 2, view->rootIndex()).data().toString().isEmpty()) &&
               clock.elapsed() < 5000)
            QTest::qWait(10);
        QTest::qWait(50);
        ASSERT_EQ(model->rowCount(view->rootIndex()), 121);
        const int column = view->header()->sectionSize(0);
        const int viewWidth = view->viewport()->width();
        int widest = 0;
        // widest is the largest size hint of any name cell.
        for (int row = 0; row < model->rowCount(view->rootIndex()); ++row)
            widest = qMax(widest, view->sizeHintForIndex(model->index(row, 0, view->rootIndex())).width());
        // When the names fit, the column must be at least as wide as the widest. Otherwise it must
        // equal the viewport width exactly, never more.
        if (c.wideEnough) {
            ASSERT_LE(widest, viewWidth);
            EXPECT_GE(column, widest);
        } else {
            ASSERT_GT(widest, viewWidth);
            EXPECT_EQ(column, viewWidth);
        }
    }
}

} // namespace
