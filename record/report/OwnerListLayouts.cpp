/*
 * Builds the two owner list layouts from one table of blocks: heading strips and framed groups of
 * label/value rows, placed in millimetres on two pages. build walks the blocks in order, placing
 * each row's label and value text boxes. Fields the table does not name are inserted after the row
 * they follow; this grows that group's frame and pushes later blocks on the same page down. The
 * non-Czech layout is the same set of objects shifted as a whole. czech() and other() each build
 * once and keep the result.
 */
#include "record/report/OwnerListLayouts.h"

#include "core/report/OwnerListValues.h"

#include <QHash>
#include <QSet>
#include <vector>

namespace {

// Left edge and width of the field groups and heading strips.
constexpr double kFrameX = 6.7;
constexpr double kFrameWidth = 198.7;
constexpr double kStripHeight = 6.1;
constexpr double kTextX = 7.8;
constexpr double kLabelWidth = 67.0;
constexpr double kValueX = 74.8;
constexpr double kWideValue = 129.5;
constexpr double kNarrowValue = 67.0;
constexpr double kHeadingWidth = 196.5;
constexpr double kRowHeight = 4.4;
// Rows are kRowStep apart while a box is kRowHeight high, leaving 1.1 between rows.
constexpr double kRowStep = 5.5;
constexpr double kFirstRowGap = 1.1;
// The DHCP line, a box in label style without a value.
constexpr double kLoneLabelNarrow = 134.0;
// Without a narrow value column, the lone label spans the full heading width.
constexpr double kLoneLabelWide = kHeadingWidth;

enum class Width {
    Wide,
    NarrowInCzech, // narrow in frReportCZ, wide in frReportDUENFR
};

struct Row {
    QString label; // label variable
    QString value; // value variable; empty: the label box stands alone
    double valueHeight = kRowHeight;
    bool top = false; // value aligned to the top edge instead of centred
    double at = 0;    // explicit top of the row; 0: the next row position
};

struct Block {
    int page;
    double top;
    double height;
    QString heading; // a heading strip when set, with this variable
    double headingPoints = 10;
    Width width = Width::Wide;
    std::vector<Row> rows;
};

// The label variable is the value name with E appended: row("OS") gives label OSE and value OS.
Row row(const char* value, double valueHeight = kRowHeight, bool top = false, double at = 0) {
    const QString name = QString::fromLatin1(value);
    return Row{name + QLatin1Char('E'), name, valueHeight, top, at};
}

// A strip has a fixed height and no rows; build draws it as a frame with a bold, centred heading.
Block strip(int page, double top, const char* variable, double points) {
    return Block{page, top, kStripHeight, QString::fromLatin1(variable), points, Width::Wide, {}};
}

// The height is the frame height before any added rows.
Block group(int page, double top, double height, Width width, std::vector<Row> rows) {
    return Block{page, top, height, QString(), 0, width, std::move(rows)};
}

// Built once on first call. Order matters: build resets its page shift when the page changes, and
// it moves later blocks on a page by the rows added to earlier ones. PASSWORDMAINADMIN is pinned
// at 160.8 instead of following at the next step. ACCOUNTS starts at 107.6+1.1+5×5.5 = 136.2 and
// is 23.3 high, so it ends at 159.5. The next step, 141.7, would lie inside it.
const std::vector<Block>& blocks() {
    static const std::vector<Block> table = {
        // Page 1
        strip(0, 15.5, "CONTACTADMINHEAD", 9),
        group(0, 22.2, 23.3, Width::Wide,
              {row("NAMEADMIN"), row("PHONEADMIN"), row("EMAILADMIN"), row("WEBADMIN")}),
        strip(0, 46.6, "CONTACTOWNERHEAD", 10),
        group(0, 53.2, 46.6, Width::Wide,
              {row("PCOWNER"), row("PHONEOWNER"), row("ADDRESSOWNER"), row("DEPARTOWNER"), row("BUILDOWNER"),
               row("NOTESOWNER", 15.5, true)}),
        strip(0, 100.9, "OSHWHEAD", 10),
        group(0, 107.6, 58.8, Width::Wide,
              {row("OS"), row("SP"), row("OSSERIAL"), row("WU"), row("PCTYPE"), row("ACCOUNTS", 23.3, true),
               row("PASSWORDMAINADMIN", kRowHeight, false, 160.8)}),
        group(0, 166.3, 12.2, Width::NarrowInCzech, {row("MOTHERBOARDNAME"), row("MOTHERBOARDBIOS")}),
        group(0, 178.5, 12.2, Width::NarrowInCzech, {row("CHIPSETNAME"), row("CHIPSETDRIVERS")}),
        group(0, 190.7, 23.3, Width::NarrowInCzech,
              {row("GRAPHICCARDNAME"), row("GRAPHICCARDDRIVERS"), row("GRAPHICCARDMEMORY"),
               row("GRAPHICCARDCONNECTOR")}),
        group(0, 214.0, 23.3, Width::NarrowInCzech,
              {row("CDDVD1NAME"), row("CDDVD2NAME"), row("CDDVD1FW"), row("CDDVD2FW")}),
        group(0, 237.3, 45.5, Width::NarrowInCzech,
              {row("NETWORKCARD"), row("MAC"), row("NAMEPC"), row("DOMAIN"), row("GROUP"), row("IP"),
               row("MASK"), Row{QStringLiteral("DHCPYES"), QString()}}),
        // Page 2
        strip(1, 15.5, "OSHWHEAD", 10),
        group(1, 22.2, 28.8, Width::Wide,
              {row("CPU"), row("CPUFREQUENCY"), row("CPUTYPE"),
               Row{QStringLiteral("L2 CACHE"), QStringLiteral("L2 CACHETEXT")}, row("CPUSOCKET")}),
        group(1, 51.0, 23.3, Width::Wide, {row("HDD1"), row("HDD2"), row("HDD3"), row("HDD4")}),
        group(1, 74.3, 23.3, Width::Wide, {row("MEMORY1"), row("MEMORY2"), row("MEMORY3"), row("MEMORY4")}),
        group(1, 97.6, 12.2, Width::Wide, {row("AVCARD1"), row("AVCARD2")}),
        group(1, 109.8, 6.7, Width::Wide, {row("PLAY", kRowHeight, true)}),
        group(1, 116.4, 12.2, Width::Wide, {row("MONITOR"), row("MONITORCONNECTOR")}),
        group(1, 128.6, 12.2, Width::Wide, {row("PRINTER"), row("PRINTERCONNECTOR")}),
        group(1, 140.8, 6.7, Width::Wide, {row("CASE")}),
        group(1, 147.5, 12.2, Width::Wide, {row("POWERUPPLY"), row("POWERUPPLYCABLING")}),
        strip(1, 160.8, "SWHEAD", 10),
        group(1, 167.4, 56.6, Width::Wide,
              {row("FILEMANAGER"), row("PICTUREVIEWER"), row("ARCHIVER"), row("FIREWALL"), row("ANTIVIRUS"),
               row("OFFICE"), row("EXPLORER"), row("EMAIL"), row("CODECS"), row("ASPI")}),
    };
    return table;
}

// Variables appear in text as [NAME], the form PreparedReport::prepare passes to
// ReportVariables::expand.
QString bracketed(const QString& variable) {
    return QLatin1Char('[') + variable + QLatin1Char(']');
}

ReportObject frame(int page, double x, double y, double width, double height) {
    ReportObject object;
    object.kind = ReportObject::Kind::Frame;
    object.page = page;
    object.x = x;
    object.y = y;
    object.width = width;
    object.height = height;
    return object;
}

ReportObject text(int page, double x, double y, double width, double height, const QString& content,
                  double points, bool bold, Qt::Alignment alignment) {
    ReportObject object;
    object.page = page;
    object.x = x;
    object.y = y;
    object.width = width;
    object.height = height;
    object.text = content;
    object.pointSize = points;
    object.bold = bold;
    object.alignment = alignment;
    return object;
}

// The rows of fields the blocks do not name, by the value variable of the
// row they follow: the nearest row before them in the field table's order
// that a block names, in the table's order after it.
QHash<QString, std::vector<Row>> rowsAdded(const QList<OwnerListValues::PrintedRow>& fieldRows) {
    // Every value variable the table places; the lone DHCP label adds an empty name to the set.
    QSet<QString> placed;
    for (const Block& block : blocks())
        for (const Row& r : block.rows)
            placed.insert(r.value);
    QHash<QString, std::vector<Row>> added;
    QString previous;
    // Walks the fields in order and remembers the last placed one. With fields A, X, Y, B where
    // only A and B are placed, X and then Y go under A.
    for (const OwnerListValues::PrintedRow& field : fieldRows) {
        if (placed.contains(field.value)) {
            previous = field.value;
        } else {
            // A field before every placed field has no row to follow; debug builds stop here.
            Q_ASSERT(!previous.isEmpty());
            added[previous].push_back(Row{field.label, field.value});
        }
    }
    return added;
}

} // namespace

namespace OwnerListLayouts {

// czech: frReportCZ; otherwise frReportDUENFR, which lies 1.1 mm further
// left and 0.6 mm further down and has wide value boxes throughout.
ReportLayout build(bool czech, const QList<OwnerListValues::PrintedRow>& fieldRows) {
    ReportLayout layout;
    layout.name = czech ? QStringLiteral("frReportCZ") : QStringLiteral("frReportDUENFR");
    layout.pageCount = 2;
    layout.fontFamily = QStringLiteral("Verdana");
    layout.charset = czech ? 238 : 0;

    QList<ReportObject> frames;
    QList<ReportObject> texts;
    // Each page gets the same header box at the top right, holding the program name and [DATE] for
    // prepare to fill.
    for (int page = 0; page < layout.pageCount; ++page)
        texts.append(text(page, 175.3, 5.0, 29.0, 7.8, QStringLiteral("Tessaro 3.6\n[DATE]\n"), 7, false,
                          Qt::AlignRight | Qt::AlignTop));

    const QHash<QString, std::vector<Row>> added = rowsAdded(fieldRows);
    // Values are justified horizontally; rows marked top align to the upper edge, all others are
    // centred vertically.
    const Qt::Alignment centred = Qt::AlignJustify | Qt::AlignVCenter;
    const Qt::Alignment top = Qt::AlignJustify | Qt::AlignTop;
    // A row added to a group makes it a row step higher and moves what
    // follows on its page down by as much.
    int page = -1;
    // Height added so far by inserted rows on the current page; it is reset when the page changes.
    double below = 0;
    for (const Block& block : blocks()) {
        if (block.page != page) {
            page = block.page;
            below = 0;
        }
        const double blockTop = block.top + below;
        // A heading strip is only a frame and its heading; it has no rows, so nothing is ever
        // added to it.
        if (!block.heading.isEmpty()) {
            frames.append(frame(block.page, kFrameX, blockTop, kFrameWidth, block.height));
            texts.append(text(block.page, kTextX, blockTop + kFirstRowGap, kHeadingWidth, kRowHeight,
                              bracketed(block.heading), block.headingPoints, true,
                              Qt::AlignHCenter | Qt::AlignBottom));
            continue;
        }
        // Narrow value boxes appear only in the Czech layout, and only in groups marked
        // NarrowInCzech.
        const bool narrow = czech && block.width == Width::NarrowInCzech;
        auto place = [&](const Row& r, double y) {
            if (r.value.isEmpty()) {
                texts.append(text(block.page, kTextX, y, narrow ? kLoneLabelNarrow : kLoneLabelWide,
                                  kRowHeight, bracketed(r.label), 7, true, centred));
            } else {
                texts.append(text(block.page, kTextX, y, kLabelWidth, kRowHeight, bracketed(r.label), 7, true,
                                  centred));
                texts.append(text(block.page, kValueX, y, narrow ? kNarrowValue : kWideValue, r.valueHeight,
                                  bracketed(r.value), 8, false, r.top ? top : centred));
            }
        };
        // Height this group gains from inserted rows; its frame grows by it.
        double grown = 0;
        double y = blockTop + kFirstRowGap;
        for (const Row& r : block.rows) {
            // An explicit top is a page position, so it also moves down by rows added in earlier
            // groups (below) and earlier in this group (grown).
            if (r.at > 0)
                y = r.at + below + grown;
            place(r, y);
            y += kRowStep;
            // One extra field after HDD2 grows that group's frame from 23.3 to 28.8. It moves the
            // memory group from 74.3 to 79.8 and everything after it on page 2 by the same 5.5.
            for (const Row& extra : added.value(r.value)) {
                place(extra, y);
                y += kRowStep;
                grown += kRowStep;
            }
        }
        frames.append(frame(block.page, kFrameX, blockTop, kFrameWidth, block.height + grown));
        below += grown;
    }

    // Frames are listed before texts in objects.
    layout.objects = frames + texts;
    // Every object, frames and page header included, moves 1.1 mm left and 0.6 mm down.
    if (!czech) {
        for (ReportObject& object : layout.objects) {
            object.x -= 1.1;
            object.y += 0.6;
        }
    }
    return layout;
}

const ReportLayout& czech() {
    // Built on first use and kept, so the field rows are read only once.
    static const ReportLayout layout = build(true, OwnerListValues::fieldRows());
    return layout;
}

const ReportLayout& other() {
    static const ReportLayout layout = build(false, OwnerListValues::fieldRows());
    return layout;
}

const ReportLayout& forLanguage(Language language) {
    // Every language other than Czech gets frReportDUENFR.
    return language == Language::Czech ? czech() : other();
}

} // namespace OwnerListLayouts
