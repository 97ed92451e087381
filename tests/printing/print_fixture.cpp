/*
 * Builds the school that the printing tests draw from and provides the ways to check a printout.
 * The constructor sets the global print settings and the working context, then fills the database;
 * a test body may add to it or change the settings before it draws. record() turns a printout into
 * a list of text lines, which expectGolden() compares with a stored file and textsOf() narrows
 * down to the drawn texts. expectPdfs() takes the other way, through real PDF files.
 */
#include "print_fixture.h"

#include "core/globals.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

PrintTest::PrintTest()
{
    // These settings are global and outlive a test, and some tests change them. Setting them here
    // gives each test the same start, whatever ran before it.
    globalsModule::FontName = QStringLiteral("Arial");
    globalsModule::FontSize = 10;
    globalsModule::RaLi = 0;
    globalsModule::RaOb = 20;
    Drucken1::factor = 1.0;

    context.yearGroup = QStringLiteral("9");
    context.startYear = 2016;
    // The number and the key name the same half-year; a test that moves to the second one has to
    // change both.
    context.halfYear = 1;
    context.halfYearKey = QStringLiteral("2016-1");
    context.schoolYear = QStringLiteral("2016/2017");
    context.area = 1;
    context.kind = QStringLiteral("N");
    context.electiveCodes = {QStringLiteral("Thr"), QStringLiteral("Rob"), QStringLiteral("Fkr")};
    context.supportCodes = {QStringLiteral("Deu")};
    context.classes = {QStringLiteral("9a"), QStringLiteral("9b"), QStringLiteral("9c")};

    // One transaction for the whole fixture keeps every test fast.
    school.db().begin();
    school.insert(QStringLiteral("Schule"), {{QStringLiteral("Schule"), QStringLiteral("Gesamtschule am Hang")}});
    // The name of Fkr begins with "Fk:", the prefix by which a course in the elective area gets
    // the title of a research course.
    const QList<QStringList> subjects = {{"Thr", "Theater", "N"}, {"Rob", "Robotik", "N"},
                                         {"Fkr", "Fk: Sternkunde", "N"}, {"Deu", "Deutsch", "F"}};
    for (const QStringList &s : subjects)
        school.insert(QStringLiteral("Faecher"), {{QStringLiteral("FachKuerzel"), s[0]},
                                                  {QStringLiteral("FachName"), s[1]},
                                                  {QStringLiteral("Fachart"), s[2]}});
    // The three rows differ in what is empty: Albers has no title, Brandt has a form of address
    // and a title, Celik has neither.
    const QList<QStringList> teachers = {{"ALB", "Frau", "", "Albers", "Anke"}, {"BRN", "Herr", "Dr.", "Brandt", "Bernd"},
                                         {"CEL", "", "", "Celik", "Cem"}};
    for (const QStringList &t : teachers)
        school.insert(QStringLiteral("Lehrer"), {{QStringLiteral("LehrerKuerzel"), t[0]},
                                                 {QStringLiteral("LehrerAnrede"), t[1]},
                                                 {QStringLiteral("LehrerTitel"), t[2]},
                                                 {QStringLiteral("LehrerName"), t[3]},
                                                 {QStringLiteral("LehrerVorName"), t[4]}});
    const QList<QStringList> classes = {{"9a", "a", "ALB"}, {"9b", "b", "BRN"}, {"9c", "c", "CEL"}};
    for (const QStringList &k : classes)
        school.insert(QStringLiteral("Klassen"), {{QStringLiteral("KlasseKurz"), k[0]},
                                                  {QStringLiteral("KlasseID"), k[1]},
                                                  {QStringLiteral("Jahrgang"), QStringLiteral("9")},
                                                  {QStringLiteral("Tutor"), k[2]}});

    // The first six cover awkward names and gaps: an umlaut at the start, "von der", a long double
    // name, student 5 without a class, and four students without a telephone number. Tests refer
    // to them by number, so the numbers must stay.
    addStudent(1, QStringLiteral("Zander"), QStringLiteral("Zoe"), QStringLiteral("9a"), QStringLiteral("0451 11"));
    addStudent(2, QStringLiteral("Äbel"), QStringLiteral("Ömer"), QStringLiteral("9b"), QStringLiteral("0451 22"));
    addStudent(3, QStringLiteral("Adam"), QStringLiteral("Anna"), QStringLiteral("9c"));
    addStudent(4, QStringLiteral("von der Heide"), QStringLiteral("Hanna"), QStringLiteral("9a"));
    addStudent(5, QStringLiteral("Müller"), QStringLiteral("Max"), QString());
    addStudent(6, QStringLiteral("Schmidt-Wolkenstein-Oberhausen"), QStringLiteral("Maximiliane"), QStringLiteral("9b"));

    addCourse(10, QStringLiteral("Thr"), QStringLiteral("1"), QStringLiteral("ALB"));
    addCourse(11, QStringLiteral("Fkr"), QStringLiteral("2"), QStringLiteral("BRN"), QStringLiteral("N"), QStringLiteral("0100"));
    // No teacher XYZ is stored, so this course covers a teacher code without a record.
    addCourse(12, QStringLiteral("Rob"), QStringLiteral("1"), QStringLiteral("XYZ"), QStringLiteral("N"), QStringLiteral("0010"));
    addCourse(20, QStringLiteral("Deu"), QStringLiteral("A"), QStringLiteral("CEL"), QStringLiteral("F"), QStringLiteral("1100"));
    for (int student = 1; student <= 6; ++student)
        assign(student, 10);
    assign(2, 11);
    assign(4, 11);
    // The kind is stored with the enrolment as well as with the course, so it is given here to
    // match course 20.
    assign(3, 20, QStringLiteral("F"));
    // The enrolment is for the second half-year although the course row keeps the default 2016-1.
    // The participant list test for the second half-year relies on this being the only member.
    assign(2, 12, QStringLiteral("N"), QStringLiteral("2016-2"));

    addCourse(30, QStringLiteral("Rob"), QStringLiteral("2"), QStringLiteral("CEL"));
    // Sixty students, 100 to 159. The remainder by 3 spreads them evenly over the classes: 100
    // gives 1 and so 9b, 101 gives 9c, 102 gives 9a, which makes 20 in each. The numbers all have
    // three digits, so sorting by surname keeps the order of the numbers.
    for (int student = 100; student < 160; ++student) {
        addStudent(student, QStringLiteral("Schüler%1").arg(student), QStringLiteral("Vorname"),
                   QStringLiteral("9%1").arg(QChar(u'a' + student % 3)));
        assign(student, 30);
    }
    // The transaction ends before the test body starts, where manyStudents() opens one of its own.
    school.db().commit();
}

PrintTest::~PrintTest()
{
    // A test's factory may refer to variables of its body, which are gone by now, so a later
    // preview must not reach it.
    Drucken1::setPreviewDeviceFactory(nullptr);
    Drucken1::factor = 1.0;
}

// Birthday, e-mail and sex are not set here; a test that needs them updates the row afterwards, as
// StudentListsTest does. The year group is fixed to 9.
void PrintTest::addStudent(int number, const QString &surname, const QString &firstName, const QString &schoolClass,
                           const QString &telephone)
{
    school.insert(QStringLiteral("Schueler"), {{QStringLiteral("SchNummer"), number},
                                               {QStringLiteral("Name"), surname},
                                               {QStringLiteral("Vorname"), firstName},
                                               {QStringLiteral("Jahrgang"), QStringLiteral("9")},
                                               {QStringLiteral("Klasse"), schoolClass},
                                               {QStringLiteral("Telefon"), telephone}});
}

// The room is derived from the number, so course 10 is in "Raum 10" and can be told apart in a
// list; addition, time and day are the same for all courses.
void PrintTest::addCourse(int number, const QString &subject, const QString &label, const QString &teacher,
                          const QString &kind, const QString &mask, const QString &halfYearKey)
{
    school.insert(QStringLiteral("Kurse"), {{QStringLiteral("KursNummer"), number},
                                            {QStringLiteral("Jahrgang"), QStringLiteral("9")},
                                            {QStringLiteral("Stufe"), halfYearKey},
                                            {QStringLiteral("KursKlass"), mask},
                                            {QStringLiteral("KursArt"), kind},
                                            {QStringLiteral("FachKuerzel"), subject},
                                            {QStringLiteral("KursNr"), label},
                                            {QStringLiteral("LehrerKuerzel"), teacher},
                                            {QStringLiteral("KursOrt"), QStringLiteral("Raum %1").arg(number)},
                                            {QStringLiteral("KursZusatz"), QStringLiteral("Zusatz")},
                                            {QStringLiteral("KursZeit"), QStringLiteral("13:30")},
                                            {QStringLiteral("KursTag"), QStringLiteral("Mi")}});
}

// Neither the student nor the course is looked up here, and kind and half-year are not taken over
// from the course. The caller has to pass them when they differ from the defaults.
void PrintTest::assign(int student, int course, const QString &kind, const QString &halfYearKey)
{
    school.insert(QStringLiteral("KurseSch"), {{QStringLiteral("Jahrgang"), QStringLiteral("9")},
                                               {QStringLiteral("SchNummer"), student},
                                               {QStringLiteral("KursNummer"), course},
                                               {QStringLiteral("Kursart"), kind},
                                               {QStringLiteral("Stufe"), halfYearKey}});
}

QStringList PrintTest::record(const std::function<void(Drucken1::PageSurface &g)> &printout)
{
    globalsModule::gPrintOkay = true;
    auto pages = std::make_unique<Drucken1::RecordedPages>(PageWidth, PageHeight, true);
    // The plain pointer is taken before the move, since pages is empty afterwards. It may be used
    // only while g lives; the list to return is made before g is destroyed.
    Drucken1::RecordedPages *recorded = pages.get();
    Drucken1::PageSurface g(std::move(pages));
    printout(g);
    return recorded->calls();
}

// An ASSERT in here leaves only this function, so the checks that follow the call in a test still
// run.
void PrintTest::expectGolden(const QString &name, const QStringList &calls)
{
    // The path starts from this source file, so the tests find the golden files whatever the
    // working directory is.
    const QString path = QFileInfo(QString::fromUtf8(__FILE__)).dir().filePath(QStringLiteral("golden/") + name + ".txt");
    QFile file(path);
    if (qgetenv("VELORIN_UPDATE_GOLDEN") == "1") {
        // Opening a file for writing does not create its folder, so golden must already exist.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write((calls.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
        // In update mode nothing is compared; the new file has to be looked at before it is kept.
        return;
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "missing golden file " << path.toStdString();
    // Dropping empty parts removes the one after the final line break, so three calls are read
    // back as three lines. This also means that a call must be a single, non-empty line.
    const QStringList expected = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Stopping at different lengths keeps the loop from reading past the end of the shorter list.
    ASSERT_EQ(expected.size(), calls.size()) << name.toStdString();
    for (int line = 0; line < calls.size(); ++line)
        EXPECT_EQ(expected.at(line).toStdString(), calls.at(line).toStdString()) << name.toStdString() << " line " << line + 1;
}

void PrintTest::expectPdfs(const QList<QPair<QString, Drucken1::Printout>> &printouts)
{
    // The folder and its files go when this leaves scope, so the PDFs are read back inside the
    // loop.
    QTemporaryDir temporary;
    const QString folder = qEnvironmentVariableIsSet("VELORIN_PDF_DIR") ? qEnvironmentVariable("VELORIN_PDF_DIR")
                                                                       : temporary.path();
    for (const auto &[name, printout] : printouts) {
        const QString path = QDir(folder).filePath(name + QStringLiteral(".pdf"));
        // A failure here ends the whole run, and the printouts after it are not drawn; a wrong
        // file start below is noted and the loop goes on.
        ASSERT_TRUE(Drucken1::printToPdf(path, PageWidth, PageHeight, printout)) << name.toStdString();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.read(5) == "%PDF-") << name.toStdString();
    }
}

// Keeps the order of drawing, so positions in the result can be compared. An entry holds x, y, the
// quoted text, font and size, and the tests build their search patterns on that form.
QStringList textsOf(const QStringList &calls)
{
    QStringList texts;
    for (const QString &call : calls)
        if (call.startsWith(QLatin1String("text ")))
            texts << call;
    return texts;
}
