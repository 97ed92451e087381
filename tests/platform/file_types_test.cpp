/*
 * Checks the table of file types through its lookups: the filter text built for a name, the fields
 * of single types, and the full list.
 */
#include "platform/file_types.h"

#include <gtest/gtest.h>

namespace {

TEST(FileTypesTest, FiltersOfferTheTypesExtensions)
{
    struct Case {
        const char *name;
        const char *filter;
    };
    // The name is matched regardless of case, and the filter shows the stored spelling: RBD gives
    // rbd.
    const Case cases[] = {
        {"rbd", "rbd (*.rbd)"},
        {"RBD", "rbd (*.rbd)"},
        {"any", "any (*)"},
        {"image/jpeg", "image/jpeg (*.jfif *.jpe *.jpeg *.jpg)"},
        {"image/pict", "image/pict (*.pict *.pic *.pct)"},
        {"text/plain", "text/plain (*.asc *.ascii *.bas *.c *.class *.cp *.cpp *.h *.hp *.hpp *.i3 *.java *.m2 *.m3 "
                       "*.mak *.text *.txt)"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FileTypes::filter(QLatin1String(c.name)), QLatin1String(c.filter)) << c.name;
    // The same 17 extensions that the text/plain filter above lists.
    EXPECT_EQ(FileTypes::byName(QStringLiteral("text/plain")).extensions.size(), 17);
    EXPECT_EQ(FileTypes::Jpeg().macType, QStringLiteral("JPEG"));

    QStringList names;
    for (const FileTypes::FileType &type : FileTypes::all())
        names << type.name;
    // Comparing lists also fixes the order, so a new type or a moved one fails here.
    EXPECT_EQ(names, (QStringList{"image/gif", "image/pict", "image/png", "image/tiff", "image/x-bmp", "any", "rbd",
                                  "image/jpeg", "text/plain"}));
}

} // namespace
