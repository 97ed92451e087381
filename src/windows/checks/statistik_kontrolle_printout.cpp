// The student data check of the check and export window: the check runs once, then the print
// cycle shows and prints its report.

#include "statistik_kontrolle.h"

#include "checks/student_check_printout.h"
#include "core/globals.h"
#include "platform/dates.h"
#include "printing/page_layer.h"
#include "windows/print/print_cycle.h"

#include <QCheckBox>

void StatistikKontrolle::SchKontr_Action()
{
    platform::Database *db = database();
    if (!db || !Drucken1::printsettings())   // without a printer setup nothing is checked
        return;
    const std::optional<studentcheck::Findings> findings = studentcheck::checkStudents(*db, context_.yearGroup);
    if (!findings)
        return;
    const QString schoolYear = context_.schoolYear;
    const QString date = platform::todayShortDate();
    printcycle::run(
        [&](Drucken1::PageSurface &g, double pageWidth, double pageHeight) {
            studentcheck::drawReport(g, pageWidth, pageHeight, *findings, schoolYear, date);
        },
        CheckPrev_->isChecked());
}

void StatistikKontrolle::AutoButton2_Action()
{
    CheckPrev_->setChecked(!CheckPrev_->isChecked());
}
