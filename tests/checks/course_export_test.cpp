// The course export files: names, header lines, student lines, the encrypted form and the two writers.

#include "support/checks_school.h"

#include "checks/blowfish.h"
#include "checks/course_export.h"
#include "platform/byte_buffer.h"
#include "platform/text_files.h"
#include "settings/preferences.h"

#include <QDir>

#include <functional>

namespace {

// Stores courses, students and teachers in a school database, runs the export functions and
// compares returned names and lines, bytes on disk and the dialog messages. The first tests call
// the name and line builders directly; the later ones run exportCourses, which writes into one
// folder, and exportTeacherFolders, which sorts the files into a folder per teacher. Encrypted
// files are checked by decrypting them and comparing with the plain export. Both writers gather
// what they left out into a closing message that starts with this text. Records must be stored
// before the export call, since the writers read them from the database.
const QString NotAllExported = QStringLiteral("Nicht alle Kursdaten wurden exportiert.");

class CourseExportTest : public ChecksSchoolTest {
protected:
    QByteArray fileBytes(const QString &path)
    {
        // A missing file reads as a 7-byte marker, so a comparison fails with a visible text. As 7
        // is no multiple of 8, the marker cannot pass the block-size check on encrypted files
        // either.
        return platform::readBinaryFile(path).value_or(QByteArray("<fehlt>"));
    }

    QStringList filesIn(const QString &folder)
    {
        // Folders are listed too, so an unexpected teacher folder shows up in a comparison.
        // Sorting by name makes the result independent of the order of writing.
        return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    }

    // Decrypts inside a buffer that takes over the bytes and returns what the buffer then holds.
    // The key is fixed here and must equal the export key in force, so a test that changes the
    // setting has to key its own cipher.
    static QByteArray decrypted(QByteArray bytes)
    {
        platform::ByteBuffer buffer(std::move(bytes));
        Blowfish cipher;
        cipher.Key("K7pw");
        cipher.Decrypt(buffer);
        return buffer.bytes();
    }
};

// "/", ":" and "*" each become one "_", so the teacher "../../x" turns into ".._.._x" and cannot
// lead out of the folder. An empty label keeps its separating space, hence the two spaces in "Inf
// (Mey)". Encryption changes nothing but the extension.
TEST_F(CourseExportTest, FileNamesFollowTheWorkingAreaAndStayInsideTheFolder)
{
    struct Case {
        courseexport::Course course;
        bool encrypted;
        const char *expected;
    };
    const Case cases[] = {
        {{1, "Inf", "2", "Mey", "", "", "N"}, false, "2016-1-N Inf 2 (Mey).txt"},
        {{1, "Inf", "2", "Mey", "", "", "N"}, true, "2016-1-N Inf 2 (Mey).bin"},
        {{1, "Inf", "", "Mey", "", "", "N"}, false, "2016-1-N Inf  (Mey).txt"},
        {{1, "Inf", "2", "../../x", "", "", "N"}, false, "2016-1-N Inf 2 (.._.._x).txt"},
        {{1, "A/B", "1:2", "M*Y", "", "", "N"}, false, "2016-1-N A_B 1_2 (M_Y).txt"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(courseexport::fileName("2016-1", "N", c.course, c.encrypted), c.expected);
}

// The two header forms differ in the kind and in the last fields: headerLine writes the bare kind
// and "day - time", teacherHeaderLine writes "NgK" or "Foe" and a single space with no time.
TEST_F(CourseExportTest, HeaderLinesOfBothWriters)
{
    courseexport::Course course{1, "Inf", "2", "MEY", "Montag", "8.00", "N"};
    EXPECT_EQ(courseexport::headerLine(context, course), ";1;2016-1;N;;Informatik 2;Herr Dr.Meyer;;Montag - 8.00");
    EXPECT_EQ(courseexport::teacherHeaderLine(context, course), ";1;2016-1;NgK;;Informatik 2;Herr Dr.Meyer; ;");
    // Without day and time the " - " between them stays, so the number of fields does not change.
    // A teacher code without a record is written as it stands, and no dialog appears.
    course.day.clear();
    course.time.clear();
    course.teacher = "XYZ";
    EXPECT_EQ(courseexport::headerLine(context, course), ";1;2016-1;N;;Informatik 2;XYZ;; - ");
    course.kind = "F";
    EXPECT_EQ(courseexport::teacherHeaderLine(context, course), ";1;2016-1;Foe;;Informatik 2;XYZ; ;");
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

// "Ö" sorts as "Oe": Odenthal, Oezdemir, Ott. Folded to a plain "O", Özdemir would come after Ott.
// The folding affects the order alone; the line keeps the umlaut, while "von der Heide" is
// shortened to "v.d.Heide" in the line itself.
TEST_F(CourseExportTest, StudentLinesInNameOrderWithUmlautsFolded)
{
    addCourse({.number = 5});
    addStudent({.number = 1, .name = "Ott", .firstName = "Otto"});
    addStudent({.number = 2, .name = "Özdemir", .firstName = "Ali", .schoolClass = "9b"});
    addStudent({.number = 3, .name = "Odenthal", .firstName = "Ute"});
    addStudent({.number = 4, .name = "von der Heide", .firstName = "Anna"});
    addStudent({.number = 5, .name = "Berg", .firstName = "Anna", .schoolClass = "9b"});
    for (int student = 1; student <= 5; ++student)
        assign(student, 5);
    assign(1, 5, "N", "2016-2");   // every assignment of the course counts, also of another half-year

    // Ott has two assignments to course 5 and so gets two lines: five students, six lines, and the
    // count follows the lines.
    int count = 0;
    EXPECT_EQ(courseexport::studentLines(school.db(), 5, &count),
              QStringList({"Berg, Anna;9b;;;;;;;;;;", "Odenthal, Ute;9a;;;;;;;;;;", "Özdemir, Ali;9b;;;;;;;;;;",
                           "Ott, Otto;9a;;;;;;;;;;", "Ott, Otto;9a;;;;;;;;;;", "v.d.Heide, Anna;9a;;;;;;;;;;"}));
    EXPECT_EQ(count, 6);
    // The count is still 6 from the call before, so this also shows that an unknown course sets it
    // back to 0.
    EXPECT_TRUE(courseexport::studentLines(school.db(), 99, &count).isEmpty());
    EXPECT_EQ(count, 0);
}

TEST_F(CourseExportTest, AtMostFortyFourStudentLines)
{
    // Exactly at the limit, one above it and well above it.
    for (int size : {44, 45, 60}) {
        SCOPED_TRACE(size);
        addCourse({.number = size});
        // Student numbers start at 1000 times the size, so the ranges 44001-44044, 45001-45045 and
        // 60001-60060 do not overlap although the three courses share one database.
        for (int student = 1; student <= size; ++student)
            assign(1000 * size + student, size);
        int count = 0;
        // The list is cut but the count is not: 60 assignments give 44 lines and a count of 60.
        // The difference is what the closing message reports as left out.
        EXPECT_EQ(courseexport::studentLines(school.db(), size, &count).size(), 44);
        EXPECT_EQ(count, size);
    }
}

// Lines end in a bare CR, the last one included, and no LF is written. The teacher, day and time
// in the header come from the defaults of addCourse and the teacher record.
TEST_F(CourseExportTest, PlainFileBytes)
{
    addCourse({.number = 5, .subject = "Inf", .label = "2"});
    addStudent({.number = 1, .name = "Berg", .firstName = "Anna", .schoolClass = "9b"});
    assign(1, 5);
    const QStringList written = courseexport::exportCourses(school.db(), context, {5}, target.path(), false);
    ASSERT_EQ(written.size(), 1);
    EXPECT_EQ(filesIn(target.path()), QStringList({"2016-1-N Inf 2 (MEY).txt"}));
    EXPECT_EQ(fileBytes(written.first()),
              QByteArray(";1;2016-1;N;;Informatik 2;Herr Dr.Meyer;;Montag - 8.00\rBerg, Anna;9b;;;;;;;;;;\r"));
}

// The grade program decrypts the ".bin" file to exactly the ".txt" file of the same course,
// whatever the text's length (padded or a whole number of blocks).
TEST_F(CourseExportTest, EncryptedExportDecryptsToThePlainExportByteForByte)
{
    const char *names[] = {"Berg", "Özdemir", "Li", "Nguyen-Schmidt", "Ab"};
    // Course n gets n - 1 students whose first names are n letters long, so the texts differ in
    // length and leave different remainders modulo 8. Course 1 has no students and still gets a
    // file with its header line.
    for (int course = 1; course <= 8; ++course) {
        addCourse({.number = course, .subject = "Mus", .label = QString::number(course)});
        for (int student = 1; student < course; ++student) {
            addStudent({.number = 100 * course + student, .name = names[(course + student) % 5], .firstName = QString(course, 'x')});
            assign(100 * course + student, course);
        }
    }
    const QList<int> all{1, 2, 3, 4, 5, 6, 7, 8};
    // The plain files go to a folder of their own, so the two runs stay apart. Equal indexes in
    // the two lists must mean the same course, which the loop below relies on.
    QTemporaryDir plainFolder;
    const QStringList plain = courseexport::exportCourses(school.db(), context, all, plainFolder.path(), false);
    const QStringList encrypted = courseexport::exportCourses(school.db(), context, all, target.path(), true);
    ASSERT_EQ(plain.size(), 8);
    ASSERT_EQ(encrypted.size(), 8);
    bool sawWholeBlocks = false;
    for (int i = 0; i < 8; ++i) {
        ASSERT_TRUE(encrypted[i].endsWith(".bin"));
        const QByteArray text = fileBytes(plain[i]);
        const QByteArray cipher = fileBytes(encrypted[i]);
        EXPECT_EQ(cipher.size() % 8, 0);
        // Rounds up to the next multiple of 8: 61 bytes become 64, while 64 stay 64. A text that
        // already fills its blocks gets no extra block of padding.
        EXPECT_EQ(cipher.size(), (text.size() + 7) / 8 * 8);
        sawWholeBlocks = sawWholeBlocks || text.size() % 8 == 0;
        // Without this a writer that merely padded the text could meet the size checks.
        EXPECT_NE(cipher.left(8), text.left(8));
        EXPECT_EQ(decrypted(cipher), text) << plain[i].toStdString();
    }
    SUCCEED() << (sawWholeBlocks ? "a text of whole blocks was among them" : "");
}

TEST_F(CourseExportTest, TheExportKeySettingKeysTheCipher)
{
    addCourse({.number = 5});
    // value(0) yields an empty path if nothing was written, where first() would be undefined on an
    // empty list.
    const QByteArray plain = fileBytes(courseexport::exportCourses(school.db(), context, {5}, target.path(), false).value(0));
    // The other key is in force just for the one export and is put back before the checks, because
    // decrypted() relies on the usual key.
    DateiverwaltungUa::setExportKey("anders");
    const QString path = courseexport::exportCourses(school.db(), context, {5}, target.path(), true).value(0);
    DateiverwaltungUa::setExportKey("K7pw");
    platform::ByteBuffer buffer(fileBytes(path));
    Blowfish cipher;
    cipher.Key("anders");
    cipher.Decrypt(buffer);
    EXPECT_EQ(buffer.bytes(), plain);
    // The usual key must fail on this file; otherwise the setting would have had no effect on the
    // cipher.
    EXPECT_NE(decrypted(fileBytes(path)), plain);
}

// Courses 5 and 6 share subject, label and teacher, so the second file gets " (2)" before its
// extension. It is listed first because a space sorts before a dot. Course 99 is not stored and
// gets no file.
TEST_F(CourseExportTest, CoursesWithTheSameFileNameDoNotReplaceEachOther)
{
    addCourse({.number = 5});
    addCourse({.number = 6});
    courseexport::exportCourses(school.db(), context, {5, 6, 99}, target.path(), false);
    EXPECT_EQ(filesIn(target.path()), QStringList({"2016-1-N Kun 1 (MEY) (2).txt", "2016-1-N Kun 1 (MEY).txt"}));
}

// One failure must not end the run: MEY is tried first and fails, LEN is still written, and the
// returned list holds the written path alone. The failure is reported at once and again in the
// closing message. A name already taken on disk does not lead to a "(2)" name.
TEST_F(CourseExportTest, AFileThatCannotBeWrittenIsReportedAndTheOthersAreWritten)
{
    addCourse({.number = 5, .teacher = "MEY"});
    addCourse({.number = 6, .teacher = "LEN"});
    ASSERT_TRUE(QDir(target.path()).mkdir("2016-1-N Kun 1 (MEY).txt"));   // a folder where the file should go
    const QStringList written = courseexport::exportCourses(school.db(), context, {5, 6}, target.path(), false);
    EXPECT_EQ(written, QStringList({target.filePath("2016-1-N Kun 1 (LEN).txt")}));
    EXPECT_EQ(dialogs.messages(), QStringList({"Speichern nicht möglich: Fehlerhafter Dateiname, Speicherplatz reicht "
                                               "nicht bzw. ist schreibgeschützt?",
                                               NotAllExported + " | Kun 1 (MEY): keine Datei – Speichern nicht möglich."}));
}

TEST_F(CourseExportTest, TeacherFoldersHoldTheCoursesWithStudents)
{
    // The name holds "/" and "*" to show both replacements in a folder name: the "/" becomes "-"
    // and the "*" becomes "_". The empty title leaves no gap after "Frau".
    school.insert("Lehrer", {{"LehrerKuerzel", "ALT(A)"}, {"LehrerAnrede", "Frau"}, {"LehrerTitel", ""},
                             {"LehrerName", "Neu/Alt*"}});
    addCourse({.number = 1, .subject = "Inf", .teacher = "MEY"});
    addCourse({.number = 2, .kind = "F", .subject = "Deu", .teacher = "MEY"});
    addCourse({.number = 3, .subject = "Mus", .teacher = "LEN"});           // no students: no file, no folder
    addCourse({.number = 4, .subject = "Kun", .teacher = "ALT(A)"});        // archived teachers are exported too
    addCourse({.number = 5, .subject = "Kun", .teacher = "MEY", .halfYearKey = "2016-2"});   // other half-year
    addCourse({.number = 6, .subject = "Kun", .teacher = "NIX"});           // no teacher record
    addStudent({.number = 1, .name = "Berg"});
    for (int course : {1, 2, 4, 5, 6})
        assign(1, course);

    courseexport::exportTeacherFolders(school.db(), context, target.path(), false);

    // LEN has no folder, since its one course has no students.
    EXPECT_EQ(filesIn(target.path()), QStringList({"2016-1 Frau Neu-Alt_", "2016-1 Herr DrMeyer"}));
    // Courses of both kinds land in the same teacher folder. Course 5 belongs to 2016-2 and is
    // skipped without being named in the message.
    EXPECT_EQ(filesIn(target.filePath("2016-1 Herr DrMeyer")),
              QStringList({"2016-1-F Deu 1 (MEY).txt", "2016-1-N Inf 1 (MEY).txt"}));
    EXPECT_EQ(fileBytes(target.filePath("2016-1 Herr DrMeyer/2016-1-F Deu 1 (MEY).txt")),
              QByteArray(";1;2016-1;Foe;;Deutsch 1;Herr Dr.Meyer; ;\rBerg, Anna;9a;;;;;;;;;;\r"));
    EXPECT_EQ(filesIn(target.filePath("2016-1 Frau Neu-Alt_")), QStringList({"2016-1-N Kun 1 (ALT(A)).txt"}));
    EXPECT_EQ(dialogs.messages(), QStringList({NotAllExported + " | Mus 1 (LEN): keine Datei – keine Schüler zugeordnet.\n"
                                                                "Kun 1 (NIX): keine Datei – kein Lehrer mit dem Kürzel „NIX“."}));
}

// Each course carries its own kind, whichever working area the window is in.
TEST_F(CourseExportTest, TeacherFoldersLabelEachCourseWithItsOwnKind)
{
    addCourse({.number = 1, .subject = "Inf"});
    addCourse({.number = 2, .kind = "F", .subject = "Deu"});
    addStudent({.number = 1, .name = "Berg"});
    assign(1, 1);
    assign(1, 2, "F");
    for (int area : {1, 2}) {
        SCOPED_TRACE(area);
        context.area = area;
        context.kind = area == 1 ? "N" : "F";
        // A fresh folder per round, so files of the first area cannot satisfy the checks for the
        // second.
        QTemporaryDir folder;
        courseexport::exportTeacherFolders(school.db(), context, folder.path(), false);
        const QString teacherFolder = folder.filePath("2016-1 Herr DrMeyer");
        EXPECT_EQ(filesIn(teacherFolder), QStringList({"2016-1-F Deu 1 (MEY).txt", "2016-1-N Inf 1 (MEY).txt"}));
        EXPECT_TRUE(fileBytes(teacherFolder + "/2016-1-F Deu 1 (MEY).txt").startsWith(";1;2016-1;Foe;;Deutsch 1;"));
        EXPECT_TRUE(fileBytes(teacherFolder + "/2016-1-N Inf 1 (MEY).txt").startsWith(";1;2016-1;NgK;;Informatik 1;"));
    }
}

// Neither writer leaves data out without a word: after the run one message names every course
// cut to 44 students and every course that got no file, and why.
TEST_F(CourseExportTest, OneMessageNamesTheCutCoursesAndTheCoursesWithoutAFile)
{
    addCourse({.number = 1, .subject = "Inf"});                      // 50 students
    addCourse({.number = 2, .subject = "Mus", .teacher = "NIX"});    // no teacher record
    addCourse({.number = 3, .teacher = "LEN"});                      // 44 students: complete
    addCourse({.number = 4});                                        // no students
    for (int student = 1; student <= 50; ++student)
        assign(student, 1);
    for (int student = 1; student <= 44; ++student)
        assign(student, 3);
    assign(1, 2);
    const QString cut = "Inf 1 (MEY): 6 von 50 Schülern nicht in der Datei (höchstens 44).";
    const struct {
        const char *writer;
        // The lambdas capture by reference and run inside the loop, so nothing is exported while
        // the table is being built.
        std::function<void()> run;
        QString explanation;
    } cases[] = {
        {"Einzelkurse", [&] { courseexport::exportCourses(school.db(), context, {1, 2, 3, 4, 99}, target.path(), false); },
         cut + "\nKurs 99: keine Datei – der Kurs ist nicht mehr gespeichert."},
        {"Lehrerordner", [&] { courseexport::exportTeacherFolders(school.db(), context, target.path(), false); },
         cut + "\nKun 1 (MEY): keine Datei – keine Schüler zugeordnet.\nMus 1 (NIX): keine Datei – kein Lehrer mit dem "
               "Kürzel „NIX“."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.writer);
        // The messages pile up over the test; looking from this position on leaves the ones of the
        // current run.
        const qsizetype before = dialogs.messages().size();
        c.run();
        EXPECT_EQ(dialogs.messages().mid(before), QStringList({NotAllExported + " | " + c.explanation}));
    }
    const qsizetype before = dialogs.messages().size();
    courseexport::exportCourses(school.db(), context, {3, 4}, target.path(), false);
    EXPECT_EQ(dialogs.messages().size(), before);   // nothing left out: no message
}

// The first "." is dropped and the first "/" becomes "-"; later dots stay. So "Dr.A.Lenz" gives
// "DrA.Lenz", and ".." shrinks to a single dot behind the half-year.
TEST_F(CourseExportTest, TeacherFolderNames)
{
    struct Case {
        const char *teacher;
        const char *expected;
    };
    const Case cases[] = {
        {"Herr Dr.Lenz", "2016-1 Herr DrLenz"},
        {"Herr Dr.A.Lenz", "2016-1 Herr DrA.Lenz"},
        {"Frau Neu/Alt/Jung", "2016-1 Frau Neu-Alt_Jung"},   // the second "/" is made safe
        {"*A*", "2016-1 _A_"},
        {"..", "2016-1 ."},
    };
    for (const Case &c : cases)
        EXPECT_EQ(courseexport::teacherFolderName("2016-1", c.teacher), c.expected) << c.teacher;
}

// The folder takes its name from the first record, Meyer; the second record with the same code
// brings neither another folder nor a "(2)" copy.
TEST_F(CourseExportTest, ATeacherCodeListedTwiceWritesItsCoursesOnce)
{
    school.insert("Lehrer", {{"LehrerKuerzel", "MEY"}, {"LehrerName", "Zweiter"}});
    addCourse({.number = 1});
    assign(1, 1);
    const QStringList written = courseexport::exportTeacherFolders(school.db(), context, target.path(), true);
    EXPECT_EQ(written, QStringList({target.filePath("2016-1 Herr DrMeyer/2016-1-N Kun 1 (MEY).bin")}));
}

TEST_F(CourseExportTest, ATeacherFolderThatCannotBeMadeIsReportedPerCourse)
{
    addCourse({.number = 1, .teacher = "MEY"});
    addCourse({.number = 2, .subject = "Mus", .teacher = "MEY"});
    addCourse({.number = 3, .teacher = "LEN"});
    for (int course : {1, 2, 3})
        assign(1, course);
    // A plain file under the folder's name keeps the folder from being created.
    ASSERT_TRUE(platform::writeBinaryFile(target.filePath("2016-1 Herr DrMeyer"), "im Weg"));
    const QStringList written = courseexport::exportTeacherFolders(school.db(), context, target.path(), false);
    EXPECT_EQ(written, QStringList({target.filePath("2016-1 Lena Neu/2016-1-N Kun 1 (LEN).txt")}));
    // MEY has two courses and the folder is tried for each, hence two equal messages before the
    // closing one.
    QStringList messages(2, "Konnte Lehrerordner für 'Herr Dr.Meyer' nicht erzeugen.");
    messages << NotAllExported + " | Kun 1 (MEY): keine Datei – kein Lehrerordner.\n"
                                 "Mus 1 (MEY): keine Datei – kein Lehrerordner.";
    EXPECT_EQ(dialogs.messages(), messages);
}

} // namespace
