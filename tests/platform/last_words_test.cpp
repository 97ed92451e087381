// Last words: what the program still does when something inside it ends the process with
// exit(), as Qt's display plugins do when the display goes away.

#include "platform/last_words.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <thread>

namespace {

// Words that show they ran: the process ends with this code instead of the one exit() gives.
constexpr int kSaid = 7;
constexpr int kExitCode = 1;

void say()
{
    std::_Exit(kSaid);
}

TEST(LastWordsTest, RunWhileTheyLiveInTheirOwnThread)
{
    struct Case {
        const char *name;
        std::function<void()> ending;
        int exitCode;
    };
    const Case cases[] = {
        {"exit() while they live",
         [] {
             platform::LastWords words(say);
             std::exit(kExitCode);
         },
         kSaid},
        {"exit() after their end",
         [] {
             { platform::LastWords words(say); }
             std::exit(kExitCode);
         },
         kExitCode},
        {"exit() in another thread",
         [] {
             platform::LastWords words(say);
             std::thread([] { std::exit(kExitCode); }).join();
         },
         kExitCode},
    };
    // The child process starts this test program afresh and runs only this test.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EXIT(c.ending(), ::testing::ExitedWithCode(c.exitCode), "");
    }
}

} // namespace
