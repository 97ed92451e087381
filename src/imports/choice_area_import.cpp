/*
 * Turns a button of the import window into a list of transfers and copies the matching source
 * courses, with the students who chose them, into the school database. A run checks the year
 * group, asks, makes the backup and connects the source, in that order; it then loads the student
 * map and the choices once and hands both to each transfer. A transfer reads the source before it
 * writes in a transaction of its own, so what earlier transfers committed stays when a later one
 * fails.
 */
#include "choice_area_import.h"

#include "course_choice_source.h"

#include "core/questions.h"
#include "core/database_errors.h"
#include "platform/database.h"
#include "platform/dialogs.h"
#include "platform/transaction.h"
#include "settings/backup.h"

namespace coursechoice {

namespace {

// The bound values must follow the order of the question marks: year group, kind, block, and the
// `KursNr` that must be exceeded. The select for areas without blocks has no condition on
// `KursNr`, so it takes their courses whatever that number is.
const QString BlockedCourses =
    sourceCoursesSql(QStringLiteral("WHERE Jahrgang = ? AND KursArt = ? AND Blocknummer = ? AND KursNr > ?"));
const QString AreaCourses = sourceCoursesSql(QStringLiteral("WHERE Jahrgang = ? AND KursArt = ?"));

// Decides both which select a transfer uses and how the summary names it. The kinds excluded here
// are the ones `transfersOfButton` gives block 0, so that 0 is never bound as a block number.
bool hasBlocks(const QString &kind)
{
    return kind != QLatin1String("WPA1") && kind != QLatin1String("WPA2");
}

} // namespace

// Index 2 with only `blockTwo` ticked gives the single transfer {"WP34", 2}. With neither ticked,
// or with an unknown index, the list stays empty, which `reportTaken` answers with its own
// message.
QVector<ChoiceBlock> transfersOfButton(int index, bool blockOne, bool blockTwo)
{
    QVector<ChoiceBlock> transfers;
    switch (index) {
    case 1:
    case 2: {
        const QString kind = index == 1 ? QStringLiteral("WP12") : QStringLiteral("WP34");
        if (blockOne)
            transfers.append({kind, 1});
        if (blockTwo)
            transfers.append({kind, 2});
        break;
    }
    case 3:
        for (int block = 1; block <= 6; ++block)
            transfers.append({QStringLiteral("WP14"), block});
        break;
    case 4:
        transfers.append({QStringLiteral("WPA1"), 0});
        break;
    case 5:
        transfers.append({QStringLiteral("WPA2"), 0});
        break;
    default:
        break;
    }
    return transfers;
}

bool confirmChoiceImport()
{
    return confirmAction(QStringLiteral("Sollen die Kurse aus 'Brenvik' übernommen werden?"), QString(),
                         QStringLiteral("Richtig"));
}

std::optional<BlockTaken> importChoiceBlock(platform::Database &school, platform::Database &source,
                                            const ChoiceImport &request, const ChoiceBlock &transfer,
                                            const QVector<MappedStudent> &students, const SourceChoices &choices)
{
    // Read before the transaction starts, so a source that cannot be read leaves the school
    // database untouched.
    auto courses = hasBlocks(transfer.kind)
        ? source.select(BlockedCourses, {request.sourceYearGroup, transfer.kind, QString::number(transfer.block),
                                         QStringLiteral("0")})
        : source.select(AreaCourses, {request.sourceYearGroup, transfer.kind});
    if (!courses) {
        reportUnreadableSource(source, Program::Brenvik);
        return std::nullopt;
    }
    platform::Transaction block(school);
    // The number is fetched inside the transaction, and a transfer that follows a committed one
    // therefore counts on from that one's courses. The row count lets the whole run of numbers be
    // checked before the first insert.
    std::optional<qint64> next = firstNewCourseNumber(school, courses->rowCount());
    if (!next)
        return std::nullopt;
    BlockTaken taken;
    for (; !courses->eof(); courses->moveNext()) {
        const qint64 sourceCourse = courses->integer(QStringLiteral("Kursnummer"));
        // Numbers are handed out without gaps in the order of the source rows: starting at 41,
        // three courses become 41, 42 and 43.
        const qint64 number = (*next)++;
        insertCourse(school, request.target,
                     {number, courses->text(QStringLiteral("Fachkuerzel")),
                      courseNumberText(courses->text(QStringLiteral("KursNr"))),
                      courses->text(QStringLiteral("LehrerKuerzel")), true});
        ++taken.courses;
        for (const MappedStudent &student : students) {
            // The choice is looked up with the source's two numbers, while the member row gets the
            // program's own. If source student 7 chose source course 3, and they map to own
            // student 120 and new course 41, the row holds 120 and 41. Students without a match
            // (`own` 0) are passed over, though their course is still created.
            if (student.own > 0 && choices.chose(student.source, sourceCourse)) {
                insertMember(school, request.target, student.own, number);
                ++taken.assignments;
            }
        }
    }
    // The counts are handed back only once the rows are committed, so the summary never shows rows
    // that were not kept.
    if (!commitOrReport(block))
        return std::nullopt;
    return taken;
}

namespace {

// The message that ends a run: "Die Kurse wurden übernommen." with one line per transfer
// ("Block 1: 2 Kurse, 40 Zuordnungen"; an area without blocks by its button, "Wahl A1: …"), a
// transfer that was not committed with nothing taken; without transfers, that no block was ticked.
void reportTaken(const QVector<QPair<ChoiceBlock, BlockTaken>> &taken)
{
    if (taken.isEmpty()) {
        platform::dialogs().message(QStringLiteral("Es war kein Block angekreuzt: es wurde nichts übernommen."));
        return;
    }
    // Only a count of exactly 1 takes the singular: "1 Kurs", but "0 Kurse" and "2 Kurse".
    const auto counted = [](int count, const char *one, const char *more) {
        return QString::number(count) + QLatin1Char(' ') + QLatin1String(count == 1 ? one : more);
    };
    QStringList lines;
    for (const auto &[transfer, block] : taken) {
        // Dropping the first two characters of the kind leaves the button's name: "WPA1" becomes
        // "A1", shown as "Wahl A1".
        const QString name = hasBlocks(transfer.kind) ? QStringLiteral("Block ") + QString::number(transfer.block)
                                                      : QStringLiteral("Wahl ") + transfer.kind.mid(2);
        lines << name + QStringLiteral(": ") + counted(block.courses, "Kurs", "Kurse") + QStringLiteral(", ")
                     + counted(block.assignments, "Zuordnung", "Zuordnungen");
    }
    platform::dialogs().message(QStringLiteral("Die Kurse wurden übernommen."), lines.join(QLatin1Char('\n')));
}

} // namespace

void runChoiceImport(platform::Database &school, std::unique_ptr<platform::Database> &slot,
                     const QVector<ChoiceBlock> &transfers, ChoiceImport request)
{
    if (request.target.yearGroup.isEmpty()) {
        platform::dialogs().message(QStringLiteral("Bitte zuerst einen Jahrgang auswählen."));
        return;
    }
    if (!confirmChoiceImport())
        return;
    // The backup comes after the confirmation, so a declined question makes none, and before the
    // first write.
    DateiverwaltungUa::Sicherungskopie();
    if (!connectSource(slot, Program::Brenvik, QStringLiteral("Keine Verbindung zur Datenbank 'BrenvikNeu'")))
        return;
    if (request.sourceYearGroup.isEmpty())
        request.sourceYearGroup = request.target.yearGroup;

    // Map and choices are read before the first transfer, so a failure in either ends the run with
    // nothing written.
    const auto students =
        mapStudents(school, request.target.yearGroup, *slot, request.sourceYearGroup, NameColumns::SchName);
    if (!students) {
        reportUnreadableSource(*slot, Program::Brenvik);
        return;
    }
    auto chosen = slot->select(QStringLiteral("SELECT SchNummer, KursNummer FROM SchKurse WHERE Jahrgang = ?"),
                               {request.sourceYearGroup});
    if (!chosen) {
        reportUnreadableSource(*slot, Program::Brenvik);
        return;
    }
    // Being a set, this collapses repeated rows for the same student and course, so they lead to
    // one lookup hit and not to several member rows.
    SourceChoices choices;
    for (; !chosen->eof(); chosen->moveNext())
        choices.add(chosen->integer(1), chosen->integer(2));
    QVector<QPair<ChoiceBlock, BlockTaken>> taken;
    for (const ChoiceBlock &transfer : transfers) {
        const std::optional<BlockTaken> block = importChoiceBlock(school, *slot, request, transfer, *students, choices);
        // An empty result has two causes. An error on the source connection ends the run without
        // the summary; a failure on the school side lets the next transfer go ahead and is listed
        // with zero courses and assignments.
        if (!block && slot->error())
            return;   // the source lacks what the import reads: the later transfers would fail alike
        taken.append({transfer, block.value_or(BlockTaken())});
    }
    reportTaken(taken);
}

} // namespace coursechoice
