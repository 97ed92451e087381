#pragma once

#include "printing/page_devices.h"
#include "printing/page_layer.h"
#include "printing/pdf_output.h"
#include "printing/print_data.h"
#include "support/school_database.h"
#include "support/scripted_dialogs.h"

#include <QStringList>

#include <functional>

// A small school for the printouts: year group "9" in its school year 2016/2017, half-year
// 2016-1, elective area; classes 9a, 9b, 9c; elective courses of theatre, a research course
// and robotics, a support course; students with umlauts and "von der" names; course 30 with
// 60 members for lists that need several pages.
class PrintTest : public ScriptedDialogsTest {
protected:
    PrintTest();
    ~PrintTest() override;

    void addStudent(int number, const QString &surname, const QString &firstName, const QString &schoolClass,
                    const QString &telephone = QString());
    void addCourse(int number, const QString &subject, const QString &label, const QString &teacher,
                   const QString &kind = QStringLiteral("N"), const QString &mask = QStringLiteral("1110"),
                   const QString &halfYearKey = QStringLiteral("2016-1"));
    void assign(int student, int course, const QString &kind = QStringLiteral("N"),
                const QString &halfYearKey = QStringLiteral("2016-1"));

    PrintRun run() { return PrintRun{school.db(), context, QDate(2016, 9, 12)}; }

    // Draws a printout in printer mode at scale 1.0 on recorded A4 pages and answers every
    // call, each page introduced by "page N".
    QStringList record(const std::function<void(Drucken1::PageSurface &g)> &printout);

    // Compares the calls with golden/<name>.txt; with VELORIN_UPDATE_GOLDEN=1 in the
    // environment the file is written instead.
    void expectGolden(const QString &name, const QStringList &calls);

    // Draws each printout through the printer path into "<name>.pdf" and checks the file; with
    // VELORIN_PDF_DIR set the files are kept there, to be looked at.
    void expectPdfs(const QList<QPair<QString, Drucken1::Printout>> &printouts);

    static constexpr double PageWidth = 595;
    static constexpr double PageHeight = 842;

    SchoolDatabase school;
    WorkingContext context;
};

// The lines of the calls that draw a text, for short checks.
QStringList textsOf(const QStringList &calls);
