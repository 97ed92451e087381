#pragma once

#include "platform/text_files.h"
#include "support/school_rows.h"
#include "support/scripted_dialogs.h"

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>
#include <vector>

class LeFaKlaKu;

// A school for the master-data window's tests: year group "9a" (begun 2016, first half-year,
// elective list "Deu, Mat, Fkr", support list "Deu"), its classes 9a, 9b and 9c with the letters
// a to c, the subjects Deu, Mat, Eng (elective) and Fkr ("Fk: Robotik"), the support subject
// Les, the teachers MEI, SCH and the archived ALT(A), and working area 1. Tests add students,
// courses and assignments.
class MasterDataTest : public ScriptedDialogsTest {
protected:
    MasterDataTest();
    ~MasterDataTest() override;
    void TearDown() override;

    // Makes the context current: year group, half-year, working area, subject lists, classes.
    void useContext(int area = 1, int halfYear = 1);

    // The row of student `number` ("Vorname 7", "Name 7") in the class and year group.
    static SchoolRows::Student studentRow(int number, const QString &schoolClass,
                                          const QString &yearGroup = QStringLiteral("9a"));
    void addStudent(int number, const QString &schoolClass, const QString &yearGroup = QStringLiteral("9a"));
    void addCourse(int number, const QString &kind, const QString &code, const QString &teacher = QString(),
                   const QString &halfYearKey = QStringLiteral("2016-1"), const QString &yearGroup = QStringLiteral("9a"));
    void assign(int student, int course, const QString &kind = QStringLiteral("N"),
                const QString &halfYearKey = QStringLiteral("2016-1"));

    // A file an import refuses whole: its name, its bytes, the reason its message gives and the
    // encoding it is read in.
    struct RefusedFile {
        const char *name;
        QByteArray bytes;
        const char *message;
        platform::Encoding encoding = platform::Encoding::Utf8;
    };
    // Each file, and then one beyond the import limit, written into the folder and given to the
    // import, is refused with one message naming it and its reason; the school stays as it was.
    void expectRefusedWhole(const QString &folder, const std::vector<RefusedFile> &files,
                            const std::function<bool(const QString &path, platform::Encoding encoding)> &import);

    // The window, opened as the menu opens it on the tab.
    LeFaKlaKu *open(int tab = 0);

    // A column of the first row the select finds; "<keine Zeile>" when it finds none.
    QString storedText(const QString &sql, const QVariantList &params = {});
    int rowCount(const QString &sql, const QVariantList &params = {});
    // The first column of every row the select finds, joined with ",".
    QString column(const QString &sql, const QVariantList &params = {});

    SchoolDatabase school;
    SchoolRows add{school};
    QPointer<LeFaKlaKu> window;
};
