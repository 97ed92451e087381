#include <QApplication>
#include <gtest/gtest.h>

// Every test program runs inside a QApplication (offscreen under CTest), so widgets,
// fonts, pictures and the event loop are available to all tests.
int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
