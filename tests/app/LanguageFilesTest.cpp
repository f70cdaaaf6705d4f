// The shipped language files against every text table the program reads.
#include "AppTest.h"

#include "common/IniFile.h"
#include "common/TextTableRegistry.h"

#include "widgets/TextTableApply.h"

#include <QAction>
#include <QFile>
#include <QPushButton>
#include <QSet>
#include <QTextDocument>

namespace {

QString shippedFile(Language language) {
    return QStringLiteral(TESSARO_LANG_DIR "/") + languageFileName(language);
}

// Every key of every table, as the program reads it in each language, is in
// that language's file, not empty; the Czech file holds exactly the built-in
// defaults (blanks at the ends of a value do not survive an INI file); and a
// text keeps the default's bars, which split column headings and file masks.
TEST(LanguageFiles, EveryKeyOfEveryTableIsShipped) {
    for (Language language : allLanguages) {
        const IniFile file(shippedFile(language));
        ASSERT_TRUE(file.fileExists()) << languageFileName(language).toStdString();
        for (const TextTableRegistry::Table& table : TextTableRegistry::tables(language)) {
            for (const TextEntry& entry : table.entries) {
                SCOPED_TRACE(languageName(language).toStdString() + " " + table.name.toStdString() + " " +
                             entry.section + "/" + entry.key);
                const QString czech = QString::fromUtf8(entry.czech);
                const QString value =
                    file.readString(QString::fromUtf8(entry.section), QString::fromUtf8(entry.key),
                                    QStringLiteral("<missing>"));
                EXPECT_FALSE(value.isEmpty() || value == QLatin1String("<missing>"));
                if (language == Language::Czech) {
                    EXPECT_EQ(value, czech.trimmed());
                }
                EXPECT_EQ(value.count(QLatin1Char('|')), czech.count(QLatin1Char('|')));
            }
        }
    }
}

// A key stands once in its section, however often the section's heading
// is repeated: the first copy is the one read, so a second one would be a
// text that no translation change ever reaches.
TEST(LanguageFiles, NoKeyStandsTwiceInASection) {
    for (Language language : allLanguages) {
        QFile file(shippedFile(language));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QString section;
        QSet<QString> seen;
        int lineNumber = 0;
        for (const QByteArray& raw : file.readAll().split('\n')) {
            ++lineNumber;
            const QString line = QString::fromUtf8(raw).trimmed();
            if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
                section = line.mid(1, line.size() - 2).toLower();
                continue;
            }
            const qsizetype equals = line.indexOf(QLatin1Char('='));
            if (line.startsWith(QLatin1Char(';')) || equals <= 0)
                continue;
            const QString key = section + QLatin1Char('/') + line.left(equals).trimmed().toLower();
            EXPECT_FALSE(seen.contains(key))
                << languageFileName(language).toStdString() << ":" << lineNumber << " " << key.toStdString();
            seen.insert(key);
        }
    }
}

// One style of quotation marks in each language around a quoted value or
// caption: French « » with a space inside, as its typography has it; the
// others straight double quotes.
TEST(LanguageFiles, EachLanguageQuotesInOneStyle) {
    struct Case {
        Language language;
        QString foreign; // marks of another style
    };
    const Case cases[] = {
        {Language::Czech, QStringLiteral("«»„“”")},
        {Language::Dutch, QStringLiteral("«»„“”")},
        {Language::English, QStringLiteral("«»„“”")},
        {Language::French, QStringLiteral("\"„“”")},
    };
    for (const Case& c : cases) {
        const IniFile file(shippedFile(c.language));
        for (const TextTableRegistry::Table& table : TextTableRegistry::tables(c.language)) {
            for (const TextEntry& entry : table.entries) {
                const QString value = file.readString(QString::fromUtf8(entry.section),
                                                      QString::fromUtf8(entry.key), QString());
                SCOPED_TRACE(languageName(c.language).toStdString() + " " + entry.section + "/" + entry.key +
                             ": " + value.toStdString());
                for (const QChar mark : c.foreign)
                    EXPECT_FALSE(value.contains(mark)) << QString(mark).toStdString();
                EXPECT_EQ(value.count(QStringLiteral("« ")), value.count(QStringLiteral("«")));
                EXPECT_EQ(value.count(QStringLiteral(" »")), value.count(QStringLiteral("»")));
                EXPECT_EQ(value.count(QStringLiteral("«")), value.count(QStringLiteral("»")));
            }
        }
    }
}

// The test program links every library whole, so the tables of every layer
// are registered; a layer missing here would silently go unchecked.
TEST(LanguageFiles, EveryLayerRegistersItsTables) {
    QSet<QString> names;
    for (const TextTableRegistry::Table& table : TextTableRegistry::tables(Language::Czech))
        names.insert(table.name);
    for (const char* name : {"ErrorTexts", "ExportTexts", "MainWindowTexts", "TFormZaruka", "TFormStart"})
        EXPECT_TRUE(names.contains(QLatin1String(name))) << name;
}

// What a tool tip shows: Qt renders it as rich text when it looks like
// markup, and as it stands otherwise.
QString shownToolTip(const QString& toolTip) {
    QTextDocument document;
    if (Qt::mightBeRichText(toolTip))
        document.setHtml(toolTip);
    else
        document.setPlainText(toolTip);
    return document.toPlainText();
}

// A hint from a language file shows as it stands, markup and all, on every
// hint of every table, whether its control is a widget or a menu action.
TEST(LanguageFiles, HintsShowAsPlainText) {
    const QString hints[] = {
        QStringLiteral("<b>Tu\u010dn\u011b</b> & <a href=\"http://example.invalid\">odkaz</a>"),
        QStringLiteral("<img src=\"/etc/hostname\"> obr\u00e1zek"),
        QStringLiteral("<html><body><p>a</p></body></html>"),
        QStringLiteral("two  blanks\nand a line"),
    };
    int checked = 0;
    for (const TextTableRegistry::Table& table : TextTableRegistry::tables(Language::Czech)) {
        for (const TextEntry& entry : table.entries) {
            if (entry.property != TextProperty::Hint)
                continue;
            ++checked;
            const QString control = QString::fromUtf8(entry.control);
            for (const QString& hint : hints) {
                SCOPED_TRACE(table.name.toStdString() + " " + entry.key + " " + hint.toStdString());
                QWidget root;
                root.setObjectName(QStringLiteral("root"));
                auto* button = new QPushButton(&root);
                button->setObjectName(control);
                QWidget* widget = control.isEmpty() ? &root : button;
                applyText(&root, control, TextProperty::Hint, hint);
                EXPECT_EQ(shownToolTip(widget->toolTip()), hint);
                EXPECT_EQ(widget->statusTip(), hint);

                QWidget menuRoot;
                if (!control.isEmpty()) {
                    auto* action = new QAction(&menuRoot);
                    action->setObjectName(control);
                    applyText(&menuRoot, control, TextProperty::Hint, hint);
                    EXPECT_EQ(shownToolTip(action->toolTip()), hint);
                    EXPECT_EQ(action->statusTip(), hint);
                }
            }
        }
    }
    EXPECT_GT(checked, 0);
}

} // namespace
