#include "support/process_state.h"

#include "platform/carried_fonts.h"
#include "richtext/rtf/document_rtf.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

// Every test ends with the process-wide state reset, also when a whole program runs at once.
class ProcessStateReset : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo &) override { resetProcessState(); }
};

} // namespace

// Every test program runs inside a QApplication (offscreen under CTest), so widgets,
// fonts, pictures and the event loop are available to all tests; text is drawn and measured
// with the program's own fonts only.
int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    platform::prepareCarriedFonts();
    QApplication app(argc, argv);
    platform::registerCarriedFonts();
    registerRtfConversion();
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ProcessStateReset);
    return RUN_ALL_TESTS();
}
