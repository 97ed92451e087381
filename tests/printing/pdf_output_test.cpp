/*
 * Runs the printouts through the real PDF path, as a check that each one can be drawn there at
 * all. The test pairs a file name with a lambda that calls one printout on the fixture's school,
 * and expectPdfs() draws them one after the other and looks at the start of each file. Positions
 * and texts are not compared here.
 */
#include "print_fixture.h"

#include "printing/class_teacher_table.h"
#include "printing/course_overview.h"
#include "printing/course_student_overview.h"
#include "printing/letters.h"
#include "printing/master_data_lists.h"
#include "printing/name_list.h"
#include "printing/participant_list.h"
#include "printing/pdf_output.h"
#include "printing/telephone_chain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class PdfOutputTest : public PrintTest {};

// Every printout goes through the printer path into a PDF. With VELORIN_PDF_DIR set the
// files are kept there, to be looked at.
TEST_F(PdfOutputTest, EveryPrintoutMakesAPdf)
{
    // The lambdas below hold this by reference, so it has to live until expectPdfs() has returned.
    const PrintRun r = run();
    const QList<QPair<QString, Drucken1::Printout>> printouts = {
        {"participant_list", [&](auto &g, double w, double h) { Ausdrucke::Teilnehmer(g, r, w, h, 10, 0, QStringLiteral("Bitte zurückgeben.")); }},
        {"participant_list_pages", [&](auto &g, double w, double h) { Ausdrucke::Teilnehmer(g, r, w, h, 30, 0, QString()); }},
        {"course_overview", [&](auto &g, double w, double h) {
             // drawKurse and, further down, drawF get their page set up by the caller; the other
             // printouts are called without this step.
             Drucken1::SeiteEinrichten(g, w, h);
             Ausdrucke::drawKurse(g, r, w, h, QStringLiteral("Klassen"));
         }},
        {"course_student_overview", [&](auto &g, double w, double h) { Drucken::KursUeb(g, r, w, h, {QStringLiteral("Fächern"), {}, 0}); }},
        {"class_teacher_table", [&](auto &g, double w, double h) { Drucken::UntVert(g, r, w, h); }},
        {"telephone_chain", [&](auto &g, double w, double h) { Drucken::Telefk(g, r, w, h, 10, true); }},
        {"name_list", [&](auto &g, double w, double h) { Drucken::NamenslisteEinfach(g, r, w, h, 10, 0, QStringLiteral("Ende")); }},
        {"letters", [&](auto &g, double w, double h) {
             Drucken::Mitteilung(g, r, w, h, {1, 2, 3}, {false, QStringLiteral("01.10.2016"), QStringLiteral("Grüße")});
         }},
        {"subjects", [&](auto &g, double w, double h) {
             Drucken1::SeiteEinrichten(g, w, h);
             LeFaKlaKu::drawF(g, r, w, h, QStringLiteral("Fachname"));
         }},
        {"teachers", [&](auto &g, double w, double h) { LeFaKlaKu::drawL(g, r, w, h, QStringLiteral("Namen")); }},
    };
    // The names become file names in one folder, so they have to differ, or a later PDF would take
    // the place of an earlier one.
    expectPdfs(printouts);
}

} // namespace
