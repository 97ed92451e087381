#pragma once

#include "masterdata_school.h"
#include "printing/page_devices.h"
#include "support/control_texts.h"
#include "support/program_folder.h"

#include <QPointer>
#include <QStringList>

class Drucken;

// The master-data school with students and courses for the print window: students 1 to 6 of
// the classes 9a to 9c (odd numbers boys, even numbers girls, 6 without a gender), elective
// courses 10 (Deu 1, members 1, 2, 3) and 11 (Mat 1, members 2, 4), the support course 20
// (Les 1, member 5); a stored A4 page setup and a temporary program folder. Previews are
// recorded instead of shown.
class PrintWindowTest : public MasterDataTest {
protected:
    PrintWindowTest();
    ~PrintWindowTest() override;
    void TearDown() override;

    // The print window, opened in the working area as the menus open it.
    Drucken *openPrintWindow(int area = 1);

    // Selects the rows whose column 0 holds these numbers, and only them.
    static void selectNumbers(class Autolistbox &list, const QList<int> &numbers);

    // The texts drawn into the last preview, page by page (each page introduced by "page N").
    QStringList previewTexts() const;

    TemporaryProgramFolder programFolder;
    QPointer<Drucken> printWindow;
    int previews = 0;
    int printerDialogs = 0;
    QStringList previewCalls;   // every call of the last preview
};
