/*
 * Checks file dialog filters, the icon pictures read from disk, and the printing of a picture in
 * several copies. The icon tests share state that outlives a single test: the folder set through
 * setFolderForTests, the pictures already read and the count of file reads. They set the folder
 * before asking for a picture, and the fixture gives it back afterwards.
 */
#include "app/file_types.h"
#include "app/icons.h"
#include "app/window_print.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(FileTypesTest, FiltersOfferTheTypesExtensions)
{
    struct Case {
        const char *name;
        const char *filter;
    };
    // The name is matched without regard to case, and the filter carries the type's own spelling:
    // "RBD" yields "rbd (*.rbd)".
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
    EXPECT_EQ(FileTypes::byName(QStringLiteral("text/plain")).extensions.size(), 17);
    EXPECT_EQ(FileTypes::Jpeg().macType, QStringLiteral("JPEG"));

    QStringList names;
    for (const FileTypes::FileType &type : FileTypes::all())
        names << type.name;
    // The comparison includes the order, so a type added or moved in the list needs the same
    // change here.
    EXPECT_EQ(names, (QStringList{"image/gif", "image/pict", "image/png", "image/tiff", "image/x-bmp", "any", "rbd",
                                  "image/jpeg", "text/plain"}));
}

class IconsTest : public ::testing::Test {
protected:
    void TearDown() override { icons::setFolderForTests(QString()); }

    // The icon files of the source tree.
    static QString resourceFolder()
    {
        // The first ".." cancels the source file's name, the next two leave app and tests, which
        // ends at the root of the source tree.
        return QDir(QStringLiteral(__FILE__ "/../../../resources/icons")).absolutePath();
    }
};

TEST_F(IconsTest, EveryIconHasItsPicture)
{
    icons::setFolderForTests(resourceFolder());
    const std::function<QImage()> accessors[] = {
        icons::Exit1, icons::DataIn, icons::close, icons::DataDel, icons::ArrowButtonR, icons::ArrowButtonL,
        icons::txtin, icons::ArrowButtonRmin, icons::ausgang, icons::txtoutPref, icons::ArrowButtonLmin,
        icons::minus2mini1, icons::alignlinks, icons::plus2mini1, icons::alignzent, icons::user_add, icons::rose,
        icons::Shared1, icons::post1, icons::gelb, icons::InfominiRot, icons::rosa1, icons::Screen1, icons::Print,
        icons::txtout, icons::editdeslectall, icons::editselall, icons::redo, icons::undo, icons::InfominiRot2,
        icons::printMiniMini,
    };
    int index = 0;
    for (const auto &accessor : accessors)
        EXPECT_FALSE(accessor().isNull()) << "icon " << index++;
    // One read for each of the 31 accessors above; an icon added there raises this number too.
    EXPECT_EQ(icons::fileReads(), 31);
}

TEST_F(IconsTest, APictureIsReadOnceAndShared)
{
    icons::setFolderForTests(resourceFolder());
    const QImage first = icons::Exit1();
    const QImage second = icons::Exit1();
    // Copies of a QImage that share their data have the same cache key, while a second load would
    // get a new one.
    EXPECT_EQ(first.cacheKey(), second.cacheKey());
    EXPECT_EQ(icons::fileReads(), 1);
}

TEST_F(IconsTest, AMissingPictureIsLookedForAgain)
{
    QTemporaryDir folder;
    icons::setFolderForTests(folder.path());
    EXPECT_TRUE(icons::rosa1().isNull());
    EXPECT_TRUE(icons::rosa1().isNull());
    // The folder is not set again here, so the picture is found only if the two failed lookups
    // were not remembered.
    ASSERT_TRUE(QFile::copy(resourceFolder() + QStringLiteral("/rosa.png"), folder.filePath(QStringLiteral("rosa.png"))));
    EXPECT_FALSE(icons::rosa1().isNull());
}

TEST(WindowPrintTest, EachCopyIsOnePageWithTheWholePicture)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("copies.pdf"));
    {
        // The inner block destroys the writer, which completes the PDF, before the file is read.
        QPdfWriter pdf(path);
        QImage picture(40, 20, QImage::Format_ARGB32);
        picture.fill(Qt::blue);
        printPictureCopies(pdf, picture, 2);
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray content = file.readAll();
    // The line break in the pattern keeps the page tree's "/Type /Pages" out of the count.
    EXPECT_EQ(content.count("/Type /Page\n"), 2);
}

} // namespace
