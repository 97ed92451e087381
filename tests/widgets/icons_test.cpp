#include "widgets/icons.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

class IconsTest : public ::testing::Test {
protected:
    void TearDown() override { icons::setFolderForTests(QString()); }

    // The icon files of the source tree.
    static QString resourceFolder()
    {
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
    EXPECT_EQ(icons::fileReads(), 31);
}

TEST_F(IconsTest, APictureIsReadOnceAndShared)
{
    icons::setFolderForTests(resourceFolder());
    const QImage first = icons::Exit1();
    const QImage second = icons::Exit1();
    EXPECT_EQ(first.cacheKey(), second.cacheKey());
    EXPECT_EQ(icons::fileReads(), 1);
}

TEST_F(IconsTest, AMissingPictureIsLookedForAgain)
{
    QTemporaryDir folder;
    icons::setFolderForTests(folder.path());
    EXPECT_TRUE(icons::rosa1().isNull());
    EXPECT_TRUE(icons::rosa1().isNull());
    ASSERT_TRUE(QFile::copy(resourceFolder() + QStringLiteral("/rosa.png"), folder.filePath(QStringLiteral("rosa.png"))));
    EXPECT_FALSE(icons::rosa1().isNull());
}

} // namespace
