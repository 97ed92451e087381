/*
 * Sets locale variables, calls `useGermanDates` and reads the variables back: only the time
 * category becomes German, the others keep what they had. The fixture saves and restores the
 * environment, because it is shared by all tests of the process.
 */
#include "app/application.h"

#include <QByteArray>

#include <gtest/gtest.h>

// Keeps the locale variables of the process and puts them back after the test.
class LocaleEnvironment : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char *name : names)
            saved.push_back({name, qEnvironmentVariableIsSet(name), qgetenv(name)});
    }
    void TearDown() override
    {
        for (const Saved &s : saved) {
            // A variable that was unset is removed again rather than set to an empty value, which
            // is a different state.
            if (s.set)
                qputenv(s.name, s.value);
            else
                qunsetenv(s.name);
        }
    }

    struct Saved {
        const char *name;
        bool set;
        QByteArray value;
    };
    static constexpr const char *names[] = {"LC_ALL",      "LC_CTYPE", "LC_NUMERIC", "LC_COLLATE",
                                            "LC_MONETARY", "LC_MESSAGES", "LC_TIME"};
    std::vector<Saved> saved;
};

TEST_F(LocaleEnvironment, DatesAreGermanWhateverTheEnvironmentSays)
{
    // LC_ALL overrides the single categories, so it has to go for LC_TIME to count, and its value
    // has to move into the other categories.
    qputenv("LC_ALL", "C.UTF-8");
    qunsetenv("LC_NUMERIC");
    VelorinApplication::useGermanDates();
    EXPECT_FALSE(qEnvironmentVariableIsSet("LC_ALL"));
    EXPECT_EQ(qgetenv("LC_TIME"), "de_DE.UTF-8");
    EXPECT_EQ(qgetenv("LC_NUMERIC"), "C.UTF-8");   // every other category as before
    EXPECT_EQ(qgetenv("LC_MESSAGES"), "C.UTF-8");

    // Second case: no LC_ALL, but an LC_TIME of its own, which is replaced as well.
    qunsetenv("LC_ALL");
    qputenv("LC_TIME", "en_US.UTF-8");
    VelorinApplication::useGermanDates();
    EXPECT_EQ(qgetenv("LC_TIME"), "de_DE.UTF-8");
}
