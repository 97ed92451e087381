#include "core/imported_lines.h"

#include "core/text_helpers.h"
#include "platform/input_limits.h"
#include "platform/outside_text.h"

#include <gtest/gtest.h>

namespace {

using globalsModule::ImportedLine;
using globalsModule::splitImportedLine;
using platform::limits::FieldCharacters;

constexpr int Capacity = 4;

// The plain way: the whole line without its controls, split by `zerlege`.
ImportedLine plainSplit(const QString &line)
{
    ImportedLine split;
    split.fields = QStringList(Capacity + 1);
    globalsModule::zerlege(platform::withoutControlCharacters(line), QStringLiteral(";"), split.fields, split.count);
    return split;
}

TEST(ImportedLines, FieldsAreThoseOfTheWholeLineSplitWithoutItsControls)
{
    const QString full(FieldCharacters, u'x');
    const QString lines[] = {
        "",
        ";",
        ";;",
        "a; b ;;c",
        "a;b;c;d;",
        "a;b;c;d;e",
        "a;b;c;d; ;",
        "  \t ",
        "\x01 a \x02 ;\tb\t;  ",
        QStringLiteral("Anna\u00A0 ;\u3000Berg"),
        " " + full + " ;" + QString(5000, u' ') + "b",
        full + ";" + full + QString(3000, u' ') + ";c",
        "a;b;c;d;" + QString(5000, u'y'),
    };
    for (const QString &line : lines) {
        SCOPED_TRACE(line.left(40).toStdString());
        const ImportedLine split = splitImportedLine(line, Capacity);
        const ImportedLine plain = plainSplit(line);
        EXPECT_EQ(split.count, plain.count);
        EXPECT_EQ(split.fields, plain.fields);
        EXPECT_TRUE(split.fault.isEmpty());
    }
}

// A field past the limit ends the reading of its line, however long the rest is.
TEST(ImportedLines, TheFirstFieldPastTheLimitIsNamedByItsNumber)
{
    const QString full(FieldCharacters, u'x');
    const struct {
        QString line;
        int field;
    } cases[] = {
        {full + "y", 1},
        {"a;" + full + " y;c", 2},
        {"a;b;" + QString(FieldCharacters + 1, u'\u00E4') + ";" + QString(5'000'000, u';'), 3},
        {"a;" + full + "y;" + full + "z", 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.field);
        const ImportedLine split = splitImportedLine(c.line, Capacity);
        EXPECT_EQ(split.count, c.field);
        EXPECT_EQ(split.fault, QStringLiteral("Feld %1 ist länger als 1000 Zeichen").arg(c.field));
    }
}

// The controls of the writing direction would show a name in another order than it has.
TEST(ImportedLines, ControlsOfTheWritingDirectionAreTakenOut)
{
    const ImportedLine split =
        splitImportedLine(QStringLiteral("\u202EnnA\u202C;Berg\u2066x\u2069;\u202A\u202B\u202D\u2067\u2068;y"), Capacity);
    EXPECT_EQ(split.count, 4);
    EXPECT_EQ(split.fields.mid(1, 4), (QStringList{"nnA", "Bergx", "", "y"}));
}

// The marks of the writing direction (left-to-right, right-to-left, Arabic letter mark) change the
// order a name is shown in as well, and are taken out with the other controls.
TEST(ImportedLines, MarksOfTheWritingDirectionAreTakenOut)
{
    const ImportedLine split = splitImportedLine(QStringLiteral("\u200FAnna\u200E;Be\u061Crg;\u200E\u200F;y"), Capacity);
    EXPECT_EQ(split.count, 4);
    EXPECT_EQ(split.fields.mid(1, 4), (QStringList{"Anna", "Berg", "", "y"}));
}

} // namespace
