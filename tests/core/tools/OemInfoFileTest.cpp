/*
 * Checks the exact UTF-8 bytes OemInfoFile::text makes from a manufacturer, a model and the
 * support text. The expected bytes hold a General section with the two values, then a Support
 * Information section with each typed support line ended by CR LF, leading and trailing spaces
 * kept.
 */
#include "core/tools/OemInfoFile.h"

#include <gtest/gtest.h>

namespace {

struct FileCase {
    const char* name;
    const char* manufacturer;
    const char* model;
    const char* support;
    // A trailing line break in the support text adds no line, and each CR or LF inside the
    // manufacturer or model becomes a space, so neither can open a new key or section.
    QByteArray bytes;
};

const FileCase kFileCases[] = {
    {"oneSupportLine", "ACME", "X1", "Line1=Hello",
     "[General]\r\nManufacturer=ACME\r\nModel=X1\r\n\r\r\n[Support Information]\r\nLine1=Hello\r\n"},
    {"emptyFields", "", "", "", "[General]\r\nManufacturer=\r\nModel=\r\n\r\r\n[Support Information]\r\n"},
    {"severalLinesAsTyped", "Dílna Novák", "PC 2007", "Line1=Po–Pá 8–16\nLine2=\n  Line3=x ",
     "[General]\r\nManufacturer=Dílna Novák\r\nModel=PC 2007\r\n\r\r\n[Support Information]\r\n"
     "Line1=Po–Pá 8–16\r\nLine2=\r\n  Line3=x \r\n"},
    {"trailingLineBreakAddsNoLine", "A", "B", "Line1=a\n",
     "[General]\r\nManufacturer=A\r\nModel=B\r\n\r\r\n[Support Information]\r\nLine1=a\r\n"},
    {"lineBreakInAValueStartsNoKey", "ACME\r\n[Evil]", "X\n1", "Line1=a",
     "[General]\r\nManufacturer=ACME  [Evil]\r\nModel=X 1\r\n\r\r\n[Support Information]\r\nLine1=a\r\n"},
};

TEST(OemInfoFileTest, BytesOfTheFile) {
    for (const FileCase& c : kFileCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(OemInfoFile::text(QString::fromUtf8(c.manufacturer), QString::fromUtf8(c.model),
                                    QString::fromUtf8(c.support))
                      .toUtf8(),
                  c.bytes);
    }
}

} // namespace
