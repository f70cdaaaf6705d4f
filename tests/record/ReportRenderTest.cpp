/*
 * Checks the owner list as rendered. OwnerListPrint::prepare fills the Czech or the other layout
 * with values and texts, print sends the result to a high-resolution PDF printer, and ReportPdf
 * reads back the text and the word boxes. SetUp fixes the clock so the header day is known, and
 * TearDown releases it. Some tests compare printed lines with label and value tables. Others check
 * the layout geometry, that every box prints in place, that values and labels fit, that added
 * fields push the rows below them down, and that the layouts and OwnerListValues::variables agree
 * both ways.
 */
#include "ReportPdf.h"
#include "common/Clock.h"
#include "common/LanguageFile.h"
#include "core/report/ExportTexts.h"
#include "core/report/OwnerListValues.h"
#include "record/report/OwnerListLayouts.h"
#include "record/report/OwnerListPrint.h"
#include "support/TestEnvironment.h"
#include "support/report/ReportGolden.h"
#include "widgets/TextTableApply.h"

#include <QPrinter>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>

namespace {

class ReportRenderTest : public TessaroTest {
protected:
    void SetUp() override {
        TessaroTest::SetUp();
        Clock::setFixed(QDateTime(QDate(2024, 2, 29), QTime(10, 0)));
    }
    void TearDown() override {
        // A null QDateTime releases the fixed clock, and this happens before the base tear-down
        // runs.
        Clock::setFixed(QDateTime());
        TessaroTest::TearDown();
    }

    QString pdfPath(const QString& name) {
        return TestEnv::home() + QLatin1Char('/') + name + QStringLiteral(".pdf");
    }

    QString print(const PreparedReport& report, const QString& name, int copies = 1) {
        const QString pdf = pdfPath(name);
        QPrinter printer(QPrinter::HighResolution);
        // setUpPrinter runs before the output format, file and copy count are set, so these three
        // lines decide where the output goes and how many copies it has.
        report.setUpPrinter(printer);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setCopyCount(copies);
        // A failed print is recorded as a test failure, but the path is still returned, so later
        // reads of a missing PDF fail on their own.
        EXPECT_TRUE(report.print(printer));
        return pdf;
    }

    // The owner list as the print command prepares it, printed to PDF.
    QString render(const OwnerListInput& input, Language language, const QString& name) {
        const auto texts = applyTextTable(nullptr, ExportTexts::table(), LanguageFile(language));
        // Follows the print command's own preparation, but no dialog is involved.
        return print(OwnerListPrint::prepare(input, texts, language), name);
    }

    // Ligatures ("ﬁ") read back as the letters they stand for.
    static QString text(const QString& pdf) {
        return ReportPdf::layoutText(pdf).normalized(QString::NormalizationForm_KC);
    }
};

// Label and first value line stand on one line of the printout.
struct Line {
    const char* label;
    const char* value;
};

// Rows of the Czech printout of ReportGolden::fullRecord. A value of several lines appears joined
// by ", ", and runs of blanks inside a value are column gaps, which loosely lets vary.
const Line kCzechLines[] = {
    {"Jméno a příjmení:", "Petr Svoboda"},
    {"Internetové stránky:", "www.svoboda.example"},
    {"Majitel PC:", "Jan Novák"},
    {"Adresa (firmy):", "Novák a syn s.r.o., Dlouhá 12, Praha 1"},
    {"Oddělení:", "Účtárna 3"},
    {"Datum sestavení PC:", "15.3.2007"},
    {"Poznámky:", "Záruka na zdroj u prodejce."},
    {"Operační systém:", "Windows XP Professional"},
    {"Product Key systému Windows:", "ABCDE-FGHIJ-KLMNO-PQRST-UVWXY"},
    {"Poslední datum Windows Update:", "04/2008"},
    {"Uživatelské profily:", "Uživatel: jan Heslo: tajne1 Admin: Ano"},
    {"Heslo hlavního administrátora:", "Spravce#2007"},
    {"Verze BIOSu základní desky:", "BIOS 1004 v1.2"},
    {"Paměť grafické karty:", "256MB"},
    {"Verze firmwaru druhé CD/DVD jednotky:", "FS0C"},
    {"Název domény:", "N/A"},
    {"Název skupiny:", "KANCELAR"},
    {"Maska:", "255.255.255.0"},
    {"CPU:", "Intel Dual Core"},
    {"Frekvence CPU:", "2.4 GHz"},
    {"L2 Cache:", "4MB"},
    {"2. harddisk:", "250GB, WDC WD2500KS  --------  16MB  S-ATA II  RAID 1"},
    {"1. paměť:", "1GB Kingston  DDR II  800 MHz"},
    {"2. multimediální karta:", "N/A"},
    {"Kabeláž zdroje:", "ATX"},
    {"Souborový manažer:", "Total Commander 7.0"},
    {"Firewall:", "N/A"},
    {"Verze ASPI:", "4.71"},
};

// Rows of the other layout. An empty value, as in the codecs row, leaves only the label in the
// pattern, so that row checks that nothing but blank space follows the label up to a line end.
const Line kEnglishLines[] = {
    {"Full name:", "Petr Svoboda"},
    {"PC owner:", "Jan Novák"},
    {"Address (company):", "Novák a syn s.r.o., Dlouhá 12, Praha 1"},
    {"Notes:", "Záruka na zdroj u prodejce."},
    {"Operating system:", "Windows XP Professional"},
    {"User accounts:", "Uživatel: jan Heslo: tajne1 Admin: Ano"},
    {"Main administrator password:", "Spravce#2007"},
    {"Motherboard BIOS version:", "BIOS 1004 v1.2"},
    {"Second CD/DVD drive firmware:", "FS0C"},
    {"Domain name:", "N/A"},
    {"CPU:", "Intel Dual Core"},
    {"L2 Cache:", "4MB"},
    {"2nd hard disk:", "250GB, WDC WD2500KS  --------  16MB  S-ATA II  RAID 1"},
    {"2nd memory module:", "1GB Kingston"},
    {"Power supply cabling:", "ATX"},
    {"Codecs:", ""},
    {"ASPI version:", "4.71"},
};

// Blanks between words may come back as any run of blanks.
QString loosely(const char* text) {
    // Splits at blanks and escapes each word. For example "2.4 GHz" becomes "2\.4\s+GHz", which
    // matches however many blanks pdftotext puts between the words.
    QStringList words = QString::fromUtf8(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (QString& word : words)
        word = QRegularExpression::escape(word);
    return words.join(QStringLiteral("\\s+"));
}

void expectLines(const QString& text, std::span<const Line> lines) {
    for (const Line& line : lines) {
        // The label and value must make up a whole printed line, with only blanks allowed around
        // them; MultilineOption lets ^ and $ match at each line.
        const QString pattern =
            QStringLiteral("^\\s*%1\\s+%2\\s*$").arg(loosely(line.label), loosely(line.value));
        EXPECT_TRUE(text.contains(QRegularExpression(pattern, QRegularExpression::MultilineOption)))
            << line.label << " " << line.value;
    }
}

TEST_F(ReportRenderTest, CzechGoldenRecord) {
    const QString pdf = render(ReportGolden::fullRecord(), Language::Czech, QStringLiteral("cz"));
    // The full record in Czech fills exactly two pages, and the layout text separates the pages
    // with form feeds.
    EXPECT_EQ(ReportPdf::pageCount(pdf), 2);
    const QString all = text(pdf);
    expectLines(all, kCzechLines);
    const QStringList pages = all.split(QLatin1Char('\f'));
    ASSERT_GE(pages.size(), 2);
    // Each page carries the header with the program name, the fixed day and the hardware heading,
    // which stands on both pages in the layout.
    for (const QString& page : pages.mid(0, 2)) {
        EXPECT_TRUE(page.contains(QStringLiteral("Tessaro 3.6")));
        EXPECT_TRUE(page.contains(QStringLiteral("29.2.2024")));
        EXPECT_TRUE(page.contains(QStringLiteral("INFORMACE O OPERAČNÍM SYSTÉMU A HARDWARU")));
    }
    EXPECT_TRUE(pages[0].contains(QStringLiteral("KONTAKTNÍ ÚDAJE ZÁKAZNÍKA")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("INFORMACE O SOFTWARU")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Verze ASPI:")));
    // fullRecord is printed without dhcpChecked, so the DHCP sentence must be absent.
    EXPECT_FALSE(all.contains(QStringLiteral("DHCP serverem")));
}

TEST_F(ReportRenderTest, OtherLanguagesUseTheirLabels) {
    // English takes the other layout. The check for the Czech owner label shows that the labels
    // come from the language's texts.
    const QString pdf = render(ReportGolden::fullRecord(), Language::English, QStringLiteral("en"));
    EXPECT_EQ(ReportPdf::pageCount(pdf), 2);
    const QString all = text(pdf);
    expectLines(all, kEnglishLines);
    EXPECT_TRUE(all.contains(QStringLiteral("OPERATING SYSTEM AND HARDWARE INFORMATION")));
    EXPECT_FALSE(all.contains(QStringLiteral("Majitel PC:")));
}

TEST_F(ReportRenderTest, NameOnlyRecordPrintsNotAvailable) {
    // French also takes the other layout. With only a name set, every other value row prints N/A,
    // and the name appears exactly once.
    for (Language language : {Language::Czech, Language::French}) {
        const QString pdf = render(ReportGolden::nameOnly(QStringLiteral("Jan Novák")), language,
                                   QStringLiteral("name%1").arg(int(language)));
        const QString all = text(pdf);
        EXPECT_EQ(all.count(QStringLiteral("N/A")), ReportGolden::valueRows() - 1); // all but the name
        EXPECT_EQ(all.count(QStringLiteral("Jan Novák")), 1);
        EXPECT_FALSE(all.contains(QStringLiteral("DHCP")));
    }
}

TEST_F(ReportRenderTest, DhcpLineWhileTheBoxIsChecked) {
    OwnerListInput in = ReportGolden::nameOnly(QStringLiteral("Jan"));
    in.dhcpChecked = true;
    const QString all = text(render(in, Language::Czech, QStringLiteral("dhcp")));
    // The sentence is matched as a whole line, so it must print on a line of its own.
    EXPECT_TRUE(all.contains(
        QRegularExpression(QStringLiteral("^\\s*Síťové informace přidělovány DHCP serverem\\.\\s*$"),
                           QRegularExpression::MultilineOption)));
}

TEST_F(ReportRenderTest, BracketsInValuesPrintAsTheyStand) {
    // Bracketed names inside a value must print literally and must not be expanded. The count of
    // the fixed day shows that the DATE in the owner name was not replaced.
    OwnerListInput in = ReportGolden::nameOnly(QStringLiteral("[DATE] [OSE]"));
    const QString all = text(render(in, Language::Czech, QStringLiteral("brackets")));
    EXPECT_TRUE(all.contains(QStringLiteral("[DATE] [OSE]")));
    EXPECT_EQ(all.count(QStringLiteral("29.2.2024")), 2); // the two headers only
}

// Three copies of a two-page report must come out as whole sets in the order 1,2,1,2,1,2. The
// full-name value on the first page must therefore appear at page indices 0, 2 and 4 only.
TEST_F(ReportRenderTest, CopiesPrintWholeSetsOfPages) {
    const auto texts = applyTextTable(nullptr, ExportTexts::table(), LanguageFile(Language::Czech));
    const PreparedReport report = OwnerListPrint::prepare(ReportGolden::fullRecord(), texts, Language::Czech);
    const QString pdf = print(report, QStringLiteral("copies"), 3);
    EXPECT_EQ(ReportPdf::pageCount(pdf), 6);
    const QStringList pages = text(pdf).split(QLatin1Char('\f'));
    ASSERT_GE(pages.size(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(pages[i].contains(QStringLiteral("Petr Svoboda")), i % 2 == 0) << i;
}

// Where a text box lies, from the layout tables, in millimetres.
struct Place {
    const char* variable;
    int page;
    double x;
    double y;
    double width;
    double height;
    // Only the vertical part of a box's alignment is checked against this.
    Qt::Alignment vertical;
};

// frReportCZ; frReportDUENFR lies 1.1 mm left and 0.6 mm lower and has wide
// value boxes where this one has narrow ones (marked by width 67.0 at x 74.8).
const Place kCzechPlaces[] = {
    {"CONTACTADMINHEAD", 0, 7.8, 16.6, 196.5, 4.4, Qt::AlignBottom},
    {"NAMEADMINE", 0, 7.8, 23.3, 67.0, 4.4, Qt::AlignVCenter},
    {"NAMEADMIN", 0, 74.8, 23.3, 129.5, 4.4, Qt::AlignVCenter},
    {"WEBADMIN", 0, 74.8, 39.8, 129.5, 4.4, Qt::AlignVCenter},
    {"CONTACTOWNERHEAD", 0, 7.8, 47.7, 196.5, 4.4, Qt::AlignBottom},
    {"PCOWNER", 0, 74.8, 54.3, 129.5, 4.4, Qt::AlignVCenter},
    {"BUILDOWNERE", 0, 7.8, 76.3, 67.0, 4.4, Qt::AlignVCenter},
    {"NOTESOWNER", 0, 74.8, 81.8, 129.5, 15.5, Qt::AlignTop},
    {"OSHWHEAD", 0, 7.8, 102.0, 196.5, 4.4, Qt::AlignBottom},
    {"OS", 0, 74.8, 108.7, 129.5, 4.4, Qt::AlignVCenter},
    {"ACCOUNTS", 0, 74.8, 136.2, 129.5, 23.3, Qt::AlignTop},
    {"PASSWORDMAINADMIN", 0, 74.8, 160.8, 129.5, 4.4, Qt::AlignVCenter},
    {"MOTHERBOARDNAME", 0, 74.8, 167.4, 67.0, 4.4, Qt::AlignVCenter},
    {"CHIPSETDRIVERS", 0, 74.8, 185.1, 67.0, 4.4, Qt::AlignVCenter},
    {"GRAPHICCARDCONNECTOR", 0, 74.8, 208.3, 67.0, 4.4, Qt::AlignVCenter},
    {"CDDVD1NAME", 0, 74.8, 215.1, 67.0, 4.4, Qt::AlignVCenter},
    {"NETWORKCARD", 0, 74.8, 238.4, 67.0, 4.4, Qt::AlignVCenter},
    {"MASK", 0, 74.8, 271.4, 67.0, 4.4, Qt::AlignVCenter},
    {"DHCPYES", 0, 7.8, 276.9, 134.0, 4.4, Qt::AlignVCenter},
    {"OSHWHEAD", 1, 7.8, 16.6, 196.5, 4.4, Qt::AlignBottom},
    {"CPU", 1, 74.8, 23.3, 129.5, 4.4, Qt::AlignVCenter},
    {"L2 CACHE", 1, 7.8, 39.8, 67.0, 4.4, Qt::AlignVCenter},
    {"L2 CACHETEXT", 1, 74.8, 39.8, 129.5, 4.4, Qt::AlignVCenter},
    {"CPUSOCKET", 1, 74.8, 45.3, 129.5, 4.4, Qt::AlignVCenter},
    {"HDD1", 1, 74.8, 52.1, 129.5, 4.4, Qt::AlignVCenter},
    {"MEMORY4", 1, 74.8, 91.9, 129.5, 4.4, Qt::AlignVCenter},
    {"AVCARD2", 1, 74.8, 104.2, 129.5, 4.4, Qt::AlignVCenter},
    {"PLAY", 1, 74.8, 110.9, 129.5, 4.4, Qt::AlignTop},
    {"MONITOR", 1, 74.8, 117.5, 129.5, 4.4, Qt::AlignVCenter},
    {"PRINTERCONNECTOR", 1, 74.8, 135.2, 129.5, 4.4, Qt::AlignVCenter},
    {"CASE", 1, 74.8, 141.9, 129.5, 4.4, Qt::AlignVCenter},
    {"POWERUPPLYCABLING", 1, 74.8, 154.1, 129.5, 4.4, Qt::AlignVCenter},
    {"SWHEAD", 1, 7.8, 161.9, 196.5, 4.4, Qt::AlignBottom},
    {"FILEMANAGERE", 1, 7.8, 168.5, 67.0, 4.4, Qt::AlignVCenter},
    {"ASPI", 1, 74.8, 218.0, 129.5, 4.4, Qt::AlignVCenter},
};

// Finds the first text object on the given page that shows exactly "[variable]"; text around the
// name, or the other page, gives no match.
const ReportObject* findBox(const ReportLayout& layout, const QString& variable, int page) {
    const QString text = QLatin1Char('[') + variable + QLatin1Char(']');
    for (const ReportObject& object : layout.objects)
        if (object.page == page && object.text == text)
            return &object;
    return nullptr;
}

// The layouts as drawn: a field added to the table since stands among
// these rows (AFieldTheLayoutDoesNotPlaceFollowsTheRowBeforeIt).
TEST_F(ReportRenderTest, LayoutsPlaceTheBoxesAsDrawn) {
    // The other layout is checked against the same table by deriving its numbers: x minus 1.1, y
    // plus 0.6, narrow value boxes widened to 129.5 and the DHCP line widened to 196.5. For
    // example, MASK at 74.8, 271.4 and width 67.0 is expected at 73.7, 272.0 and width 129.5.
    for (bool czech : {true, false}) {
        const ReportLayout layout = OwnerListLayouts::build(czech, {});
        EXPECT_EQ(layout.charset, czech ? 238 : 0);
        for (const Place& place : kCzechPlaces) {
            const ReportObject* box = findBox(layout, QString::fromLatin1(place.variable), place.page);
            ASSERT_TRUE(box) << place.variable;
            const bool narrowInCzech = place.width == 67.0 && place.x == 74.8;
            double width = place.width;
            if (!czech && narrowInCzech)
                width = 129.5;
            if (!czech && QLatin1String(place.variable) == QLatin1String("DHCPYES"))
                width = 196.5;
            const double dx = czech ? 0 : -1.1, dy = czech ? 0 : 0.6;
            EXPECT_NEAR(box->x, place.x + dx, 0.01) << place.variable;
            EXPECT_NEAR(box->y, place.y + dy, 0.01) << place.variable;
            EXPECT_NEAR(box->width, width, 0.01) << place.variable << (czech ? " CZ" : " other");
            EXPECT_NEAR(box->height, place.height, 0.01) << place.variable;
            // Horizontal alignment is masked off and is not checked here.
            EXPECT_EQ(box->alignment & Qt::AlignVertical_Mask, place.vertical) << place.variable;
        }
    }
}

// Every text box of both layouts, each filled with a word of its own, is
// printed inside its box on its page.
TEST_F(ReportRenderTest, PrintsEveryBoxInItsPlace) {
    for (bool czech : {true, false}) {
        const ReportLayout& layout = czech ? OwnerListLayouts::czech() : OwnerListLayouts::other();
        ReportVariables vars;
        QHash<QString, const ReportObject*> tokens;
        // Each variable box gets a unique token, such as "w3x0" for the fourth box, on page 0. A
        // word read back from the PDF therefore names exactly one box.
        for (const ReportObject& object : layout.objects) {
            if (object.kind != ReportObject::Kind::Text || !object.text.startsWith(QLatin1Char('[')))
                continue;
            const QString token = QStringLiteral("w%1x%2").arg(tokens.size()).arg(object.page);
            // mid strips the brackets, so "[OS]" on page 0 is set as the variable "OS@0".
            vars.set(object.text.mid(1, object.text.size() - 2) + QStringLiteral("@%1").arg(object.page),
                     token);
            tokens.insert(token, &object);
        }
        // Each page's variables get their own word, so a heading standing on
        // both pages is found on each.
        ReportLayout paged = layout;
        // The copy's texts are rewritten to match by inserting "@page" before the closing bracket,
        // so "[OS]" becomes "[OS@0]".
        for (ReportObject& object : paged.objects)
            if (object.text.startsWith(QLatin1Char('[')))
                object.text.insert(object.text.size() - 1, QStringLiteral("@%1").arg(object.page));
        // The fixed clock's day is passed straight to PreparedReport::prepare; OwnerListPrint is
        // bypassed.
        const QString pdf = print(PreparedReport::prepare(paged, vars, Clock::today()),
                                  czech ? QStringLiteral("placesCZ") : QStringLiteral("placesOther"));
        int found = 0;
        for (const ReportPdf::Word& word : ReportPdf::words(pdf)) {
            const ReportObject* box = tokens.value(word.text);
            // Words that are not tokens, such as labels and headers, are ignored.
            if (!box)
                continue;
            ++found;
            const QRectF rect(box->x, box->y, box->width, box->height);
            EXPECT_EQ(word.page, box->page) << box->text.toStdString();
            // The word must lie inside the box widened by 0.3 mm on each side and 0.6 mm at top
            // and bottom.
            EXPECT_TRUE(rect.adjusted(-0.3, -0.6, 0.3, 0.6).contains(word.box))
                << box->text.toStdString() << " at " << word.box.x() << "," << word.box.y();
            // A centred box must centre the word within 0.5 mm. Any other horizontal alignment is
            // treated as left with a 0.5 mm inset, so a box at x 74.8 expects the word's left edge
            // near 75.3.
            const Qt::Alignment h = box->alignment & Qt::AlignHorizontal_Mask;
            if (h == Qt::AlignHCenter) {
                EXPECT_NEAR(word.box.center().x(), rect.center().x(), 0.5) << box->text.toStdString();
            } else {
                EXPECT_NEAR(word.box.left(), rect.left() + 0.5, 0.5) << box->text.toStdString();
            }
            // Bottom-aligned boxes, such as the headings, get no vertical check beyond lying
            // inside the box.
            if (box->alignment & Qt::AlignTop) {
                EXPECT_NEAR(word.box.top(), rect.top(), 0.6) << box->text.toStdString();
            } else if (box->alignment & Qt::AlignVCenter) {
                EXPECT_NEAR(word.box.center().y(), rect.center().y(), 0.6) << box->text.toStdString();
            }
        }
        // Every token must have been found, so a box that printed nothing fails here, because the
        // loop only checks the words it meets.
        EXPECT_EQ(found, tokens.size());
    }
}

// Each header day must end 0.5 mm inside a box that starts at 175.3 mm and is 29.0 mm wide, so its
// right edge lies near 203.8 mm. Vertically it must lie between 5.0 and 12.8 mm, and it must
// appear once on each of the two pages.
TEST_F(ReportRenderTest, HeaderStandsAtTheTopRightOfEachPage) {
    const auto texts = applyTextTable(nullptr, ExportTexts::table(), LanguageFile(Language::Czech));
    const QString pdf = print(OwnerListPrint::prepare(ReportGolden::fullRecord(), texts, Language::Czech),
                              QStringLiteral("header"));
    int dates = 0;
    for (const ReportPdf::Word& word : ReportPdf::words(pdf)) {
        if (word.text != QLatin1String("29.2.2024"))
            continue;
        ++dates;
        EXPECT_NEAR(word.box.right(), 175.3 + 29.0 - 0.5, 0.5);
        EXPECT_GT(word.box.top(), 5.0);
        EXPECT_LT(word.box.bottom(), 5.0 + 7.8);
    }
    EXPECT_EQ(dates, 2);
}

// Every value prints whole inside its box: a box one row high shows the
// lines of a value joined by ", ", and a value too long for its box is set
// smaller instead of cut.
TEST_F(ReportRenderTest, ValuesPrintWholeInTheirBoxes) {
    struct Case {
        const char* variable;
        const char* control; // empty: the owner notes
        QString value;
        QString printed;
    };
    // Too long for the 67.0 mm motherboard box on one row at full size, so it must print smaller
    // instead of being cut.
    const QString longName = QStringLiteral("ASUSTeK Computer Inc. P5B Deluxe WiFi-AP Edition rev. 1.03G "
                                            "with Intel P965 Express and ICH8R southbridge");
    QStringList longOs;
    // Twenty-four filler words ahead of the system name overflow the one-row OS box.
    for (int i = 1; i <= 24; ++i)
        longOs << QStringLiteral("part%1").arg(i);
    QStringList notes;
    // The notes box is several rows high, so these six lines wrap inside it and read back as words
    // joined by blanks rather than by ", ".
    for (int i = 1; i <= 6; ++i)
        notes << QStringLiteral("Note line %1 with several words in it").arg(i);
    const Case cases[] = {
        {"ADDRESSOWNER", "MemoAdresaFirmy", QStringLiteral("Dlouhá 12\r\n\r\n110 00 Praha 1\r\n"),
         QStringLiteral("Dlouhá 12, 110 00 Praha 1")},
        {"OS", "CBOS", longOs.join(QLatin1Char(' ')) + QStringLiteral(" Windows XP Professional x64"),
         longOs.join(QLatin1Char(' ')) + QStringLiteral(" Windows XP Professional x64")},
        {"MOTHERBOARDNAME", "MemoZakladniDeskaJmeno", longName, longName},
        {"NOTESOWNER", "", notes.join(QLatin1Char('\n')), notes.join(QLatin1Char(' '))},
    };
    OwnerListInput in = ReportGolden::fullRecord();
    for (const Case& c : cases) {
        if (*c.control)
            in.controls.insert(QLatin1String(c.control), c.value);
        else
            in.notes = c.value;
    }
    const auto texts = applyTextTable(nullptr, ExportTexts::table(), LanguageFile(Language::Czech));
    const PreparedReport report = OwnerListPrint::prepare(in, texts, Language::Czech);
    const QList<ReportPdf::Word> words = ReportPdf::words(print(report, QStringLiteral("whole")));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variable);
        const ReportObject* box = findBox(OwnerListLayouts::czech(), QLatin1String(c.variable), 0);
        ASSERT_TRUE(box);
        // The same tolerance as in PrintsEveryBoxInItsPlace. The words found in the box, joined in
        // reading order, must equal the expected text.
        const QRectF rect = QRectF(box->x, box->y, box->width, box->height).adjusted(-0.3, -0.6, 0.3, 0.6);
        QStringList inBox;
        for (const ReportPdf::Word& word : words) {
            if (word.page != 0 || !rect.contains(word.box))
                continue;
            inBox << word.text;
            // Not below the readable minimum of 5 pt (about 1.8 mm).
            EXPECT_GE(word.box.height(), 1.5) << word.text.toStdString();
        }
        EXPECT_EQ(inBox.join(QLatin1Char(' ')), c.printed);
    }
}

// A label wider than its box would wrap into a line the box cannot show.
TEST_F(ReportRenderTest, EveryLabelFitsOnOneLine) {
    QPrinter printer(QPrinter::HighResolution);
    // Text widths come in printer dots and are divided by dots per millimetre (the resolution over
    // 25.4) to give millimetres.
    const double dotsPerMm = printer.resolution() / 25.4;
    // Each language is checked with a name-only record and the DHCP box on, so the DHCP sentence
    // is among the measured texts. Bold text objects count as labels and headings.
    for (Language language : allLanguages) {
        const auto texts = applyTextTable(nullptr, ExportTexts::table(), LanguageFile(language));
        OwnerListInput in = ReportGolden::nameOnly(QStringLiteral("Jan"));
        in.dhcpChecked = true;
        const PreparedReport report = OwnerListPrint::prepare(in, texts, language);
        for (const ReportObject& object : report.layout().objects) {
            if (object.kind != ReportObject::Kind::Text || !object.bold)
                continue; // labels and headings
            QFont font(report.layout().fontFamily);
            font.setPointSizeF(object.pointSize);
            font.setBold(true);
            const double width = QFontMetricsF(font, &printer).horizontalAdvance(object.text) / dotsPerMm;
            // A label must leave at least 1 mm to spare in its box.
            EXPECT_LT(width, object.width - 1.0)
                << languageName(language).toStdString() << ": " << object.text.toStdString();
        }
    }
}

// Every variable the values set has its box in both layouts, and every box
// lies on its page: a field the table prints is never left off the list.
TEST_F(ReportRenderTest, LayoutsPrintEveryVariableTheValuesSet) {
    const auto texts = applyTextTable(nullptr, ExportTexts::table(), LanguageFile(Language::Czech));
    const ReportVariables vars = OwnerListValues::variables(ReportGolden::nameOnly("A"), texts);
    for (const ReportLayout* layout : {&OwnerListLayouts::czech(), &OwnerListLayouts::other()}) {
        QSet<QString> shown;
        for (const ReportObject& object : layout->objects) {
            // Each object, with its height included, must lie between the top of the page and
            // pageHeight.
            EXPECT_GE(object.y, 0) << object.text.toStdString();
            EXPECT_LE(object.y + object.height, layout->pageHeight) << object.text.toStdString();
            if (object.text.startsWith(QLatin1Char('[')))
                shown.insert(object.text.mid(1, object.text.size() - 2).toUpper());
        }
        for (const QString& variable : vars.names())
            EXPECT_TRUE(shown.contains(variable.toUpper()))
                << variable.toStdString() << " in " << layout->name.toStdString();
    }
}

// A field whose row the layout does not place stands right after the row
// before it in the table: its group grows by a row and what lies below it
// on its page moves down by as much.
struct AddedRow {
    const char* after;
    int page;
};

const AddedRow kAddedRows[] = {
    {"WU", 0},                // within a group
    {"PCTYPE", 0},            // before a tall value box and a row placed by position
    {"POWERUPPLYCABLING", 1}, // the last of its group, above a heading
    {"CODECS", 1},            // the last group of the page
};

// For each anchor, a NEWFIELD value and NEWFIELDE label are inserted right after the anchor's row,
// and the Czech layout is rebuilt. Exactly two objects must be added, one step of 5.5 mm below the
// anchor; an anchor at y 23.3 puts both new boxes at 28.8.
TEST_F(ReportRenderTest, AFieldTheLayoutDoesNotPlaceFollowsTheRowBeforeIt) {
    constexpr double step = 5.5;
    const ReportLayout& before = OwnerListLayouts::czech();
    for (const AddedRow& added : kAddedRows) {
        SCOPED_TRACE(added.after);
        QList<OwnerListValues::PrintedRow> rows = OwnerListValues::fieldRows();
        const auto anchor = std::find_if(rows.begin(), rows.end(), [&](const auto& row) {
            return row.value == QLatin1String(added.after);
        });
        ASSERT_NE(anchor, rows.end());
        rows.insert(anchor + 1, {QStringLiteral("NEWFIELD"), QStringLiteral("NEWFIELDE")});
        const ReportLayout after = OwnerListLayouts::build(true, rows);
        ASSERT_EQ(after.objects.size(), before.objects.size() + 2);
        const ReportObject* previous = findBox(before, QLatin1String(added.after), added.page);
        ASSERT_TRUE(previous);
        const double y = previous->y + step;

        for (const char* variable : {"NEWFIELDE", "NEWFIELD"}) {
            const ReportObject* box = findBox(after, QLatin1String(variable), added.page);
            ASSERT_TRUE(box) << variable;
            EXPECT_NEAR(box->y, y, 0.01) << variable;
            EXPECT_NEAR(box->height, 4.4, 0.01) << variable;
        }
        // The new value box stands in the value column whatever the anchor.
        EXPECT_NEAR(findBox(after, QStringLiteral("NEWFIELD"), added.page)->x, 74.8, 0.01);
        // Frames first, in the same order; the texts found by what they show.
        for (qsizetype i = 0; i < before.objects.size(); ++i) {
            const ReportObject& old = before.objects[i];
            const bool frame = old.kind == ReportObject::Kind::Frame;
            const ReportObject* now =
                frame ? &after.objects[i] : findBox(after, old.text.mid(1, old.text.size() - 2), old.page);
            if (!frame && !old.text.startsWith(QLatin1Char('[')))
                now = &after.objects[i]; // the headers, before every variable's box
            ASSERT_TRUE(now) << old.text.toStdString();
            const bool samePage = old.page == added.page;
            // A frame on the page that spans the new row grows by one step. Every object on that
            // page at or below the new row moves down one step, so with the row at 28.8 an object
            // at 39.8 moves to 45.3, while objects above it or on the other page stay put.
            const bool holdsIt = frame && samePage && old.y < y && y < old.y + old.height;
            const double dy = samePage && old.y > y - 0.01 ? step : 0;
            EXPECT_NEAR(now->y, old.y + dy, 0.01) << old.text.toStdString() << " page " << old.page;
            EXPECT_NEAR(now->height, old.height + (holdsIt ? step : 0), 0.01) << old.text.toStdString();
            EXPECT_NEAR(now->x, old.x, 0.01) << old.text.toStdString();
            // The shift must never push an object past the bottom of the page.
            EXPECT_LE(now->y + now->height, after.pageHeight) << old.text.toStdString();
        }
    }
}

// Every variable the two layouts print is one the values set.
TEST_F(ReportRenderTest, LayoutsPrintOnlyVariablesTheValuesSet) {
    const auto texts = applyTextTable(nullptr, ExportTexts::table(), LanguageFile(Language::Czech));
    const ReportVariables vars = OwnerListValues::variables(ReportGolden::nameOnly("A"), texts);
    // Collects every bracketed name in any object's text, including several names in one text.
    // DATE is exempt because prepare receives the day apart from the variables.
    const QRegularExpression name(QStringLiteral("\\[([^\\]]+)\\]"));
    for (const ReportLayout* layout : {&OwnerListLayouts::czech(), &OwnerListLayouts::other()})
        for (const ReportObject& object : layout->objects)
            for (auto it = name.globalMatch(object.text); it.hasNext();) {
                const QString variable = it.next().captured(1);
                if (variable != QLatin1String("DATE")) {
                    EXPECT_TRUE(vars.contains(variable)) << variable.toStdString();
                }
            }
}

} // namespace
