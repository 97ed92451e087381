#include "platform/database.h"
#include "platform/input_limits.h"
#include "platform/outside_text.h"

#include "support/scripted_dialogs.h"
#include "support/waiting_pipe.h"

#include <QDir>

#include <functional>

namespace {

const QString kNoOrdinaryFile = QStringLiteral("ist keine gewöhnliche Datei, sondern ein Ordner, ein Gerät oder eine Pipe.");

using NoOrdinaryFile = ScriptedDialogsTest;

// Every reader of a path from outside (a text, an import, a catalogue, an end text, the holidays,
// a sibling program's database) refuses a named pipe no one writes to without opening it, which
// would wait for a writer for ever, and says so in one message; a device and a folder likewise.
TEST_F(NoOrdinaryFile, EveryReaderRefusesAPipeWithoutOpeningIt)
{
    const struct {
        const char *name;
        std::function<QString(const QString &)> read;   // what the reader says of the path
    } readers[] = {
        {"the bytes of a file",
         [](const QString &path) {
             platform::TextRefusal refusal = platform::TextRefusal::None;
             const bool read = platform::readOutsideBytes(path, platform::limits::ImportFileBytes, refusal).has_value();
             return read ? QStringLiteral("gelesen") : platform::refusalMessage(refusal, path, platform::limits::ImportFileBytes);
         }},
        {"a text file",
         [this](const QString &path) {
             const qsizetype shown = dialogs.messages().size();
             const bool read = platform::readOutsideText(path, platform::Encoding::Utf8, platform::limits::ImportFileBytes).has_value();
             return read ? QStringLiteral("gelesen") : dialogs.messages().mid(shown).join(QStringLiteral(" / "));
         }},
        {"a database",
         [](const QString &path) {
             platform::Database database;
             return database.open(path, platform::Database::Mode::ReadOnly) ? QStringLiteral("geöffnet")
                                                                            : database.errorMessage();
         }},
    };
    for (const auto &reader : readers) {
        SCOPED_TRACE(reader.name);
        {
            const WaitingPipe pipe(QStringLiteral("Rohr.rbd"));
            const QString said = reader.read(pipe.path());
            EXPECT_TRUE(said.contains("„" + QDir::toNativeSeparators(pipe.path()) + "“ " + kNoOrdinaryFile)) << said.toStdString();
            EXPECT_FALSE(pipe.readerOpenedIt());
        }
        for (const QString &path : {QStringLiteral("/dev/zero"), QDir::tempPath()}) {
            const QString said = reader.read(path);
            EXPECT_TRUE(said.contains("„" + path + "“ " + kNoOrdinaryFile)) << said.toStdString();
        }
    }
}

} // namespace
