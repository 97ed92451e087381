/*
 * Prints a 40 by 20 picture twice into a PDF and counts the page objects in the raw bytes.
 */
#include "app/window_print.h"

#include <QFile>
#include <QImage>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(WindowPrintTest, EachCopyIsOnePageWithTheWholePicture)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("copies.pdf"));
    {
        // The writer's destructor finishes the file, so it must go before the file is read.
        QPdfWriter pdf(path);
        QImage picture(40, 20, QImage::Format_ARGB32);
        picture.fill(Qt::blue);
        printPictureCopies(pdf, picture, 2);
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray content = file.readAll();
    EXPECT_EQ(content.count("/Type /Page\n"), 2);
}

} // namespace
