#pragma once

#include "printing/pdf_output.h"
#include "printing/print_data.h"

#include <QList>
#include <QPair>
#include <QString>

#include <optional>

// The master-data window's list printouts as the window asks for them (the window's class
// shares its name with the printouts' own namespace).
namespace masterdatalists {

// What the master-data window's print buttons read from its controls.
struct ListInputs {
    QString subjectOrder;   // `FaecherOrdnung`
    QString teacherOrder;   // `LehrerOrdnung`
    QString courseOrder;    // `OrdnungKurs`: "Fachkürzel" or "Lehrerkürzel"
    QList<QPair<QString, QString>> subjectRows;   // `FaecherList`: code, name
    QList<QPair<QString, QString>> courseRows;    // `KurseList`: course name, teacher code
};

// The printout of a print button's kind (see `LeFaKlaKu::printoutOfKind`).
std::optional<Drucken1::Printout> printoutOfKind(int kind, const PrintRun &run, const ListInputs &inputs);

} // namespace masterdatalists
