#include "fuzz_files.h"

#include "core/schema.h"
#include "platform/database.h"
#include "platform/files.h"
#include "platform/outside_text.h"
#include "platform/sql_names.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace fuzzing {

QString programFolder()
{
    static QTemporaryDir root;
    static const QString folder = [] {
        const QString path = QDir(root.path()).filePath(QStringLiteral("Programm"));
        QDir().mkpath(path);
        platform::setProgramFolderForTests(path);
        return path;
    }();
    return folder;
}

QString placeInput(const QString &name, const uint8_t *data, size_t size)
{
    // A plain write: the program only reads the file, and a safe save would wait for the disk
    // at every input.
    const QString path = platform::childPath(programFolder(), name);
    QFile file(path);
    require(file.open(QIODevice::WriteOnly) && file.write(reinterpret_cast<const char *>(data), qint64(size)) == qint64(size),
            "the input can be written as a file");
    return path;
}

QString inputText(const uint8_t *data, size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
}

void require(bool holds, const char *what)
{
    if (holds)
        return;
    std::fprintf(stderr, "Property broken: %s\n", what);
    std::abort();
}

platform::Database &schoolDatabase()
{
    static platform::Database db;
    if (!db.isOpen()) {
        const QString path = platform::childPath(programFolder(), QStringLiteral("Schule.rbd"));
        // A scratch file: its transactions need not wait for the disk, which would otherwise
        // take most of the time of an input.
        require(db.create(path) && db.execute(QStringLiteral("PRAGMA synchronous = OFF")) && schema::createSchema(db),
                "the school database can be made");
    }
    db.begin();
    for (const char *table : {"Schueler", "Faecher", "Lehrer"})
        db.execute(QStringLiteral("DELETE FROM ") + QLatin1String(table));
    require(!db.error() && db.commit(), "the school database can be emptied");
    return db;
}

bool holdsControlCharacter(const QString &text, QStringView kept)
{
    return std::any_of(text.cbegin(), text.cend(),
                       [kept](QChar c) {
                           return (platform::isControlCharacter(c) && !kept.contains(c)) || platform::isDirectionControl(c);
                       });
}

QStringList textsOf(platform::Database &db, const QString &table)
{
    QStringList texts;
    // The table name comes from the targets' fixed names.
    auto rows =
        db.select(QStringLiteral("SELECT * FROM ") + platform::quotedIdentifier(table) + QStringLiteral(" ORDER BY rowid"));
    for (; rows && !rows->eof(); rows->moveNext()) {
        for (int column = 1; column <= rows->fieldCount(); ++column)
            texts << rows->text(column);
    }
    return texts;
}

} // namespace fuzzing
