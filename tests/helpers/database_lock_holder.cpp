// Another program on this computer for the tests of the database lock. It takes the lock of the
// database named on its command line as the program does, taking it over where the program would
// ask the user and the user chose to open the database anyway; writes one line, the outcome and
// whether it holds the database ("Taken hält", "HeldHere -"); and holds what it took until its
// input ends.

#include "platform/database_lock.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

const char *outcomeName(platform::DatabaseLock::Outcome outcome)
{
    using Outcome = platform::DatabaseLock::Outcome;
    switch (outcome) {
    case Outcome::Taken:
        return "Taken";
    case Outcome::HeldHere:
        return "HeldHere";
    case Outcome::HeldElsewhere:
        return "HeldElsewhere";
    case Outcome::CannotBeTaken:
        return "CannotBeTaken";
    }
    return "?";
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    if (argc != 2)
        return 2;
    using Outcome = platform::DatabaseLock::Outcome;
    platform::DatabaseLock lock(QString::fromLocal8Bit(argv[1]));
    const Outcome outcome = lock.acquire();
    const bool holds = outcome == Outcome::Taken
                       || ((outcome == Outcome::HeldElsewhere || outcome == Outcome::CannotBeTaken) && lock.takeOver());
    std::printf("%s %s\n", outcomeName(outcome), holds ? "hält" : "-");
    std::fflush(stdout);
    while (std::getchar() != EOF) {
    }
    return 0;
}
