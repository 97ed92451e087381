// The school's list fills take their faster paths (batched queries, sort keys made once, the
// class masks of many courses in one transaction); each is compared here with the plain path it
// replaced, one statement per student or course, on the benchmark school with a few odd rows added.

#include "core/choice_list_rows.h"
#include "core/class_mask.h"
#include "core/course_lists.h"
#include "core/current_database.h"
#include "core/globals.h"
#include "core/name_forms.h"
#include "core/name_lookups.h"
#include "core/student_rows.h"
#include "core/student_sorting.h"
#include "core/text_helpers.h"
#include "core/year_group_lookups.h"
#include "support/school_fixture.h"
#include "support/scripted_dialogs.h"

#include <numeric>

namespace {

using namespace globalsModule;

// ---- The plain paths ----

void plainSortiere(QStringList &names, QList<int> &index)
{
    // The spelling is changed in the caller's list, so the names come back spelled out as well as
    // sorted.
    for (QString &name : names) {
        for (const auto &[umlaut, spelling] : {std::pair{u'Ä', "Ae"}, std::pair{u'Ö', "Oe"}, std::pair{u'Ü', "Ue"},
                                              std::pair{u'ä', "ae"}, std::pair{u'ö', "oe"}, std::pair{u'ü', "ue"},
                                              std::pair{u'ß', "ss"}}) {
            // Only the first occurrence of each letter is spelled out. "Süßüß, Jürgen" becomes
            // "Suessüß, Jürgen": one ü and one ß change and the later ones stay. The faster sort
            // has to keep this, or names would come out in another order.
            const qsizetype at = name.indexOf(QChar(umlaut));
            if (at >= 0)
                name.replace(at, 1, QLatin1String(spelling));
        }
    }
    // Positions are sorted instead of the names, so that names and numbers can be moved together.
    // The index list must be as long as the name list.
    QList<int> order(names.size());
    std::iota(order.begin(), order.end(), 0);
    // The sort is stable: "Müller" and "Mueller" are equal once spelled out and keep the order in
    // which they came in. The comparisons in this file depend on that order.
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return names.at(a).compare(names.at(b), Qt::CaseInsensitive) < 0; });
    QStringList sortedNames;
    QList<int> sortedIndex;
    for (int position : order) {
        sortedNames.append(names.at(position));
        sortedIndex.append(index.at(position));
    }
    names = sortedNames;
    index = sortedIndex;
}

StudentCourses plainCoursesOfStudent(int student, const QString &kind)
{
    // One query reads the student's assignments in the chosen year group and half-year, and then
    // one more runs for each assignment to fetch its course.
    StudentCourses lists;
    auto assignments = selectCurrent(
        QStringLiteral("SELECT rowid, KursNummer FROM KurseSch WHERE Jahrgang = ? AND Stufe = ? AND SchNummer = ?"),
        {Jhrg, stufe, student});
    for (; assignments && !assignments->eof(); assignments->moveNext()) {
        // The first row counts if a course number is stored more than once. An assignment whose
        // course is gone is passed over without a name being looked up.
        auto course = selectCurrent(QStringLiteral("SELECT rowid, * FROM Kurse WHERE KursNummer = ? ORDER BY rowid LIMIT 1"),
                                    {assignments->integer(QStringLiteral("KursNummer"))});
        if (!course || course->eof())
            continue;
        // The name is looked up before the kind is compared, so the lookup also runs for courses
        // that are then left out. Moving it behind the comparison would change which unknown
        // subjects get looked up.
        const QString name = Fachname(course->text(QStringLiteral("FachKuerzel"))) + QLatin1Char(' ')
                             + course->text(QStringLiteral("KursNr"));
        if (course->text(QStringLiteral("KursArt")).compare(kind, Qt::CaseInsensitive) != 0)
            continue;
        lists.numbers.append(QString::number(course->integer(QStringLiteral("KursNummer"))));
        lists.kinds.append(course->text(QStringLiteral("KursArt")));
        lists.names.append(name);
        lists.teachers.append(course->text(QStringLiteral("LehrerKuerzel")));
    }
    // With nothing found, the lists hold one entry with the requested kind and empty texts, as
    // KurseSch gives for a student without courses.
    if (lists.numbers.isEmpty())
        lists = {{QString()}, {kind}, {QString()}, {QString()}};
    return lists;
}

QString plainClassMask(int course)
{
    QString mask(ClassMaskLength, QLatin1Char('0'));
    // The inner select takes one student row per assignment, even if the number has several, and
    // yields null if it has none.
    auto classes = selectCurrent(
        QStringLiteral("SELECT (SELECT Klasse FROM Schueler WHERE SchNummer = KurseSch.SchNummer LIMIT 1) "
                       "FROM KurseSch WHERE KursNummer = ?"),
        {course});
    for (; classes && !classes->eof(); classes->moveNext()) {
        // Null stands both for a number without a student row and for a student without a class;
        // neither opens the course to a class.
        if (classes->value(1).isNull())
            continue;
        const int letter = holeKlasseID(classes->text(1));
        // Only lower-case letters have a position. For the letter c the index is 'c' - 'a' = 2,
        // the third character of the mask.
        if (letter >= 'a' && letter <= 'z')
            mask[letter - 'a'] = QLatin1Char('1');
    }
    return mask;
}

QString storedMask(int course)
{
    return firstText(QStringLiteral("SELECT rowid, KursKlass FROM Kurse WHERE KursNummer = ?"), {course},
                     QStringLiteral("KursKlass"));
}

// Each selected number looked up by itself, then sorted by name.
void plainSortiereSchueler(const QString &sql, const QVariantList &params, QStringList &names, QList<int> &numbers,
                           QHash<int, StudentRow> &students)
{
    // With no rows the output lists stay exactly as the caller passed them.
    auto rows = selectCurrent(sql, params);
    if (!rows || rows->eof())
        return;
    QList<int> selected;
    // A number appears as often as the select returns it, and it is appended below just as often.
    for (; !rows->eof(); rows->moveNext())
        selected.append(int(rows->integer(QStringLiteral("SchNummer"))));
    // The rows are kept by number, so a number selected twice gets the same names both times,
    // whichever of its rows the select had met.
    students = studentRowsByNumber(selected);
    for (int number : selected) {
        numbers.append(number);
        names.append(sortName(students.value(number).surname, students.value(number).firstName));
    }
    // Sorts everything in the lists, including the entries that were there before the call, so an
    // earlier entry may move away from the front.
    Sortiere(names, numbers);
}

// ---- The school ----

class FastPaths : public ScriptedDialogsTest {
protected:
    void SetUp() override
    {
        platform::Database &db = school.db();
        // Names that sort alike but for letter case, umlauts, sharp s and characters beyond the
        // basic plane; a student of a class without a class row; a lower-case class letter.
        const QStringList surnames = {"müller",  "Müller", "MÜLLER", "Mueller", "Weiß",    "Weiss", "weiß",
                                      "Ärger",   "arger",  "Øre",    "øre",     "𝒜bel",   "𝒶bel",  "von der Aa",
                                      "Von Der Aa", "ǅemal", "ǆemal", "Σίσυφος", "σίσυφος", ""};
        // The 20 surnames get the numbers 9001 to 9020. Numbers divisible by 3 go into class 9Q
        // and the others into 9a, so 9001 is in 9a and 9003 in 9Q.
        int number = 9000;
        for (const QString &surname : surnames) {
            ++number;
            // All share one first name, so the order hangs on the surnames alone, and equal ones
            // show whether the sort keeps the order of the rows.
            db.insertRecord("Schueler", {{"SchNummer", number}, {"Name", surname}, {"Vorname", "anna"},
                                         {"Jahrgang", Jhrg}, {"SchJahrgang", "9"}, {"Klasse", number % 3 ? "9a" : "9Q"}});
            // The remainder spreads the assignments over the courses 1201 to 1207: 9001 leaves 6
            // and goes to 1207, 9002 leaves 0 and goes to 1201.
            db.insertRecord("KurseSch", {{"Jahrgang", Jhrg}, {"SchNummer", number}, {"KursNummer", 1201 + number % 7},
                                         {"Kursart", "N"}, {"Stufe", stufe}});
        }
        // A course that is gone, a support course, and a course whose code has another letter case.
        db.insertRecord("KurseSch", {{"Jahrgang", Jhrg}, {"SchNummer", 1601}, {"KursNummer", 99999}, {"Kursart", "N"},
                                     {"Stufe", stufe}});
        db.insertRecord("Kurse", {{"KursNummer", 1501}, {"Jahrgang", Jhrg}, {"Stufe", stufe}, {"KursArt", "F"},
                                  {"FachKuerzel", "S01"}, {"KursNr", "F1"}, {"LehrerKuerzel", "FOE"}});
        // The course has the kind in lower case while its assignments below say "N". Lists that
        // compare the kind ignoring letter case must include it.
        db.insertRecord("Kurse", {{"KursNummer", 1502}, {"Jahrgang", Jhrg}, {"Stufe", stufe}, {"KursArt", "n"},
                                  {"FachKuerzel", "S02"}, {"KursNr", "x"}, {"LehrerKuerzel", "KLE"}});
        for (int student : {1601, 1602, 1603}) {
            db.insertRecord("KurseSch", {{"Jahrgang", Jhrg}, {"SchNummer", student}, {"KursNummer", 1501},
                                         {"Kursart", "F"}, {"Stufe", stufe}});
            db.insertRecord("KurseSch", {{"Jahrgang", Jhrg}, {"SchNummer", student}, {"KursNummer", 1502},
                                         {"Kursart", "N"}, {"Stufe", stufe}});
        }
        // Together with the row added next, the subject table now has two codes that differ only
        // in letter case and carry names of their own, so a batched lookup has to choose the same
        // one as the single lookup.
        db.execute("UPDATE Faecher SET FachKuerzel = 's02' WHERE FachKuerzel = 'S02'");
        db.insertRecord("Faecher", {{"FachNummer", 99}, {"FachKuerzel", "S02"}, {"FachName", "Fach zwei"}});
        // If this second row were used for 9a, its letter q would open position 17 instead of the
        // one from the first class row.
        db.insertRecord("Klassen", {{"KlasseKurz", "9a"}, {"KlasseID", "q"}, {"Jahrgang", Jhrg}});   // not the first
        // The inserts above are not checked one by one; this stops the test if the database
        // reports an error after them.
        ASSERT_FALSE(db.error());
    }

    QList<int> allStudents()
    {
        // In the order of the rows; a number with two rows would come twice.
        QList<int> numbers;
        auto rows = selectCurrent(QStringLiteral("SELECT SchNummer FROM Schueler ORDER BY rowid"));
        for (; rows && !rows->eof(); rows->moveNext())
            numbers << int(rows->integer(1));
        return numbers;
    }

    // SortiereSchueler answers as the plain path, names and numbers appended to those there were,
    // each number's row beside it (none for the entry there was).
    static void expectSortedAsLookedUpOneAtATime(const QString &sql, const QVariantList &params)
    {
        // This entry contains none of the letters that get spelled out, so it survives the sort
        // unchanged and can be recognized by its text afterwards.
        const QString earlier = QStringLiteral("schon da");
        QStringList names{earlier}, plainNames{earlier};
        QList<int> numbers{7}, plainNumbers{7};
        // The faster path returns a list running parallel to names and numbers, the plain one a
        // hash by number; the loop below brings the two together.
        QList<StudentRow> students;
        QHash<int, StudentRow> plainStudents;
        SortiereSchueler(sql, params, names, numbers, students);
        plainSortiereSchueler(sql, params, plainNames, plainNumbers, plainStudents);
        EXPECT_EQ(names, plainNames) << sql.toStdString();
        EXPECT_EQ(numbers, plainNumbers) << sql.toStdString();
        // Only the earlier entry is left, so the select found nobody. In that case the list of
        // rows stays empty and is not filled up for the earlier entry.
        if (numbers.size() == 1) {   // nobody selected: nothing changed
            EXPECT_TRUE(students.isEmpty());
            return;
        }
        ASSERT_EQ(students.size(), numbers.size()) << sql.toStdString();
        for (qsizetype i = 0; i < numbers.size(); ++i) {
            // The earlier entry belongs to no selected student, so an empty row must stand beside
            // it. Without that filler each row after it would be shifted against its name.
            const StudentRow expected = names[i] == earlier ? StudentRow() : plainStudents.value(numbers[i]);
            EXPECT_EQ(students[i].surname, expected.surname) << numbers[i];
            EXPECT_EQ(students[i].firstName, expected.firstName) << numbers[i];
            EXPECT_EQ(students[i].schoolClass, expected.schoolClass) << numbers[i];
        }
    }

    fixture::School school{{.courseListContext = true}};
};

TEST_F(FastPaths, SortKeysOrderNamesAsComparingThemIgnoringCase)
{
    QStringList names;
    QList<int> numbers;
    auto rows = selectCurrent(QStringLiteral("SELECT SchNummer, Name, Vorname FROM Schueler ORDER BY rowid"));
    for (; rows && !rows->eof(); rows->moveNext()) {
        numbers << int(rows->integer(1));
        names << sortName(rows->text(2), rows->text(3));
    }
    // These add what the school lacks: the two surrogates 0xD835 and 0xDC9C each standing alone,
    // letters with an upper, a title and a lower form, and names in which an umlaut or sharp s
    // occurs more than once.
    names << "\xF0\x9D\x92\x9C" << QString(QChar(0xD835)) << QString(QChar(0xDC9C)) << "ǈ" << "ǉ" << "ǇA"
          << "Süßüß, Jürgen" << "ÄÖÜäöüßÄÖÜäöüß";
    // One number for each of the eight names added; both lists have to stay equally long.
    numbers << 1 << 2 << 3 << 4 << 5 << 6 << 7 << 8;
    // Copies are taken first because both sorts work on the lists they are given.
    QStringList plainNames = names;
    QList<int> plainNumbers = numbers;
    plainSortiere(plainNames, plainNumbers);
    Sortiere(names, numbers);
    EXPECT_EQ(names, plainNames);
    EXPECT_EQ(numbers, plainNumbers);
}

// The key made from the name's parts orders as the name folded and compared ignoring case; the
// name spelled out from its parts is the name folded.
TEST_F(FastPaths, SortNameKeysAsKeysOfTheFoldedSortName)
{
    // The first name pair holds three ü, and only the first in the whole sort name is spelled out.
    // A key made part by part therefore has to remember across the parts which letters were
    // already replaced. The empty names and the bare "von " are the edge cases.
    const struct {
        const char *surname;
        const char *firstName;
    } cases[] = {
        {"Müller-Lüdenscheid", "Jürgen"}, {"von der Öhde", "Ärne Ölaf"}, {"von Straße", "Ute"}, {"VON Ähr", "ßa"},
        {"\xF0\x9D\x92\x9C", "ǈ"}, {"", ""}, {"von ", "Ä"},
    };
    for (const auto &c : cases) {
        const QString surname = QString::fromUtf8(c.surname);
        const QString firstName = QString::fromUtf8(c.firstName);
        QStringList folded{sortName(surname, firstName)};
        QList<int> index{0};
        // With a single entry there is nothing to sort; the call only spells the name out.
        plainSortiere(folded, index);
        NameSortKeys keys(2);
        // Key 0 is made from the two parts and key 1 from the complete sort name. Both must equal
        // the key of the name the plain path spelled out.
        appendSortNameKey(keys, surname, firstName);
        keys.append({sortName(surname, firstName)});
        EXPECT_EQ(keys.key(0), caseFoldedKey(folded.first())) << c.surname;
        EXPECT_EQ(keys.key(1), caseFoldedKey(folded.first())) << c.surname;
        EXPECT_EQ(sortNameSpelledOut(surname, firstName), folded.first()) << c.surname;
    }
}

// Odd rows: a number with a second row of other names, a number stored as text, a row without
// a number; selects of the year group, of a class, of nobody, and one that asks a number twice.
TEST_F(FastPaths, StudentsInNameOrderAsLookedUpOneNumberAtATime)
{
    platform::Database &db = school.db();
    // Number 9001 already has a row from SetUp, so this one comes second and its name must not be
    // used, although the select returns the number for it as well.
    db.insertRecord("Schueler", {{"SchNummer", 9001}, {"Name", "Zweit"}, {"Vorname", "Zora"}, {"Jahrgang", Jhrg}});
    db.insertRecord("Schueler", {{"SchNummer", "9002x"}, {"Name", "Text"}, {"Vorname", "Tom"}, {"Jahrgang", Jhrg}});
    db.insertRecord("Schueler", {{"Name", "Ohne"}, {"Vorname", "Nummer"}, {"Jahrgang", Jhrg}});
    ASSERT_FALSE(db.error());
    // The year group "nie" selects nobody and leads to the early return in the comparison. The
    // last select delivers its rows by descending name, so the result order cannot simply be that
    // of the select.
    const struct {
        const char *sql;
        QVariantList params;
    } selects[] = {
        {"SELECT SchNummer FROM Schueler WHERE Jahrgang = ?", {Jhrg}},
        {"SELECT SchNummer FROM Schueler WHERE Jahrgang = ? AND Klasse = ?", {Jhrg, "9a"}},
        {"SELECT SchNummer FROM Schueler WHERE Jahrgang = ?", {"nie"}},
        {"SELECT SchNummer FROM Schueler WHERE SchNummer IN (9001, 9005) ORDER BY Name DESC", {}},
    };
    for (const auto &select : selects)
        expectSortedAsLookedUpOneAtATime(select.sql, select.params);
}

// The select's own rows serve while each is its number's first row; a first row elsewhere
// (here before every other row), added, changed through another connection and removed, is
// seen at once.
TEST_F(FastPaths, StudentsInNameOrderFollowAFirstRowOutsideTheSelection)
{
    platform::Database &db = school.db();
    const QString sql = QStringLiteral("SELECT SchNummer FROM Schueler WHERE Jahrgang = ? AND Klasse = ?");
    const QVariantList params{Jhrg, "9a"};
    expectSortedAsLookedUpOneAtATime(sql, params);
    // A rowid of -1 sorts before the rows SetUp added. Year group and class keep the row out of
    // the select, yet it is now the first row of 9001, so that student has to appear as Früher,
    // Fritz.
    ASSERT_TRUE(db.execute("INSERT INTO Schueler (rowid, SchNummer, Name, Vorname, Jahrgang, Klasse) "
                           "VALUES (-1, 9001, 'Früher', 'Fritz', 'Jg 5', '5a')"));
    expectSortedAsLookedUpOneAtATime(sql, params);
    // A second connection to the same file makes the next two changes. A result kept from the last
    // call and dropped only on writes of the first connection would be out of date here.
    platform::Database other;
    ASSERT_TRUE(other.open(school.path()));
    ASSERT_TRUE(other.execute("UPDATE Schueler SET Name = 'Anders' WHERE rowid = -1"));
    expectSortedAsLookedUpOneAtATime(sql, params);
    // With the row gone, the selected row of 9001 is its first again and the name from SetUp has
    // to come back.
    ASSERT_TRUE(other.execute("DELETE FROM Schueler WHERE rowid = -1"));
    expectSortedAsLookedUpOneAtATime(sql, params);
}

TEST_F(FastPaths, CoursesOfManyStudentsAsReadOneStudentAtATime)
{
    const QList<int> students = allStudents() + QList<int>{1601, 424242};   // one asked twice, one unknown
    for (const QString kind : {"N", "F"}) {
        const QHash<int, StudentCourses> batched = coursesOfStudents(students, kind);
        // The hash has one entry per number: the number asked twice shares one, and the unknown
        // number has one too, which the comparison below expects to hold the blank entry of the
        // plain path.
        ASSERT_EQ(batched.size(), students.size() - 1);
        for (int student : students) {
            const StudentCourses plain = plainCoursesOfStudent(student, kind);
            const StudentCourses fast = batched.value(student);
            ASSERT_EQ(fast.numbers, plain.numbers) << student;
            ASSERT_EQ(fast.kinds, plain.kinds) << student;
            ASSERT_EQ(fast.names, plain.names) << student;
            ASSERT_EQ(fast.teachers, plain.teachers) << student;
        }
    }
}

// Odd student rows behind the assignments: a number with a second row of another class, a
// row without a class, a number without a row; then a number stored as text.
TEST_F(FastPaths, ClassMasksWithOddStudentRowsAsRebuiltOneCourseAtATime)
{
    platform::Database &db = school.db();
    // The first row of 9001 says 9a. If this second row were taken, course 1999 would be open to
    // position 2.
    db.insertRecord("Schueler", {{"SchNummer", 9001}, {"Name", "Zweit"}, {"Jahrgang", Jhrg}, {"Klasse", "9b"}});
    db.insertRecord("Schueler", {{"SchNummer", 9100}, {"Name", "Ohne"}, {"Jahrgang", Jhrg}});
    db.insertRecord("Schueler", {{"SchNummer", 9100}, {"Name", "Ohne"}, {"Jahrgang", Jhrg}, {"Klasse", "9c"}});   // not the first row
    // Neither number adds a position to course 1203: the first row of 9100 has no class, and
    // 424242 has no student row.
    for (int student : {9100, 424242})
        db.insertRecord("KurseSch", {{"Jahrgang", Jhrg}, {"SchNummer", student}, {"KursNummer", 1203}, {"Kursart", "N"},
                                     {"Stufe", stufe}});
    // A course of their own for the two numbers with two rows each, where the first row counts.
    db.insertRecord("Kurse", {{"KursNummer", 1999}, {"Jahrgang", Jhrg}, {"Stufe", stufe}, {"KursArt", "N"}});
    for (int student : {9001, 9100})
        db.insertRecord("KurseSch", {{"Jahrgang", Jhrg}, {"SchNummer", student}, {"KursNummer", 1999}, {"Kursart", "N"},
                                     {"Stufe", stufe}});
    // The first round adds an assignment without a number and no student; the second adds a
    // student and an assignment whose number is the text "9002x". What the first round stored is
    // still there in the second.
    for (const QVariant &oddNumber : {QVariant(), QVariant("9002x")}) {
        if (!oddNumber.isNull())
            db.insertRecord("Schueler", {{"SchNummer", oddNumber}, {"Name", "Text"}, {"Jahrgang", Jhrg}, {"Klasse", "9c"}});
        db.insertRecord("KurseSch", {{"Jahrgang", Jhrg}, {"SchNummer", oddNumber}, {"KursNummer", 1204}, {"Kursart", "N"},
                                     {"Stufe", stufe}});
        ASSERT_FALSE(db.error());
        const QList<int> courses{1201, 1202, 1203, 1204, 1205, 1999};
        QHash<int, QString> plain;
        // The expected masks come from students and assignments alone and not from the stored
        // masks, so the second round is not affected by what the first one wrote.
        for (int course : courses)
            plain.insert(course, plainClassMask(course));
        ASSERT_TRUE(rebuildClassMasks(db, courses, Jhrg));
        for (int course : courses)
            EXPECT_EQ(storedMask(course), plain.value(course)) << course << ' ' << oddNumber.toString().toStdString();
        // An expectation written out by hand, which would also fail if both paths made the same
        // mistake. Position 1 comes from 9001; the second rows would add positions 2 and 3.
        EXPECT_EQ(storedMask(1999), QStringLiteral("1").leftJustified(ClassMaskLength, QLatin1Char('0')));   // 9a only
    }
}

TEST_F(FastPaths, ClassMasksOfEveryCourseAsRebuiltOneCourseAtATime)
{
    QList<int> courses;
    QHash<int, QString> plain;
    auto rows = selectCurrent(QStringLiteral("SELECT KursNummer FROM Kurse ORDER BY rowid"));
    for (; rows && !rows->eof(); rows->moveNext()) {
        courses << int(rows->integer(1));
        plain.insert(courses.last(), plainClassMask(courses.last()));
    }
    courses << 77777;   // no course row: nothing written
    ASSERT_TRUE(rebuildClassMasks(school.db(), courses, Jhrg));
    // Counts the opened positions over all courses, so that the test cannot pass on masks that are
    // nothing but zeros.
    int open = 0;
    // Runs over the courses that were read from the table; the added number without a row has no
    // mask to compare.
    for (int course : plain.keys()) {
        ASSERT_EQ(storedMask(course), plain.value(course)) << course;
        open += plain.value(course).count(QLatin1Char('1'));
    }
    EXPECT_GT(open, 0);
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(FastPaths, CourseListsInSubjectOrderAsFoundSubjectBySubject)
{
    for (int naming : {2, 3, 4}) {
        // "s02" and "S02" both match the same courses, which are therefore listed once for each,
        // and "nix" matches none.
        const QStringList subjects = subjectCodesOfArea(1) + QStringList{"s02", "S02", "S01", "nix"};
        QStringList numbers, kinds, names, teachers;
        OrdneKurse2(naming, numbers, kinds, names, teachers, "N", subjects);
        QStringList allNumbers, allKinds, allNames, allTeachers;
        // An empty list passed by the caller means no subjects. It must not be taken as a request
        // for the list of the current area.
        OrdneKurse2(naming, allNumbers, allKinds, allNames, allTeachers, "N", {});
        ASSERT_TRUE(allNumbers.isEmpty());
        // The plain path: every course of the kind compared with every code of the list.
        auto rows = selectCurrent(QStringLiteral("SELECT rowid, * FROM Kurse WHERE Jahrgang = ? AND Stufe = ? AND KursArt = ?"),
                                  {Jhrg, stufe, "N"});
        QStringList plainNumbers;
        for (const QString &subject : subjects) {
            // The rows are walked again from the start for each code. That gives the order of the
            // subject list outside and the order of the database within a subject.
            for (rows->moveFirst(); !rows->eof(); rows->moveNext()) {
                if (rows->text(QStringLiteral("FachKuerzel")).compare(subject, Qt::CaseInsensitive) == 0)
                    plainNumbers << QString::number(rows->integer(QStringLiteral("KursNummer")));
            }
        }
        EXPECT_EQ(numbers, plainNumbers) << naming;
        EXPECT_EQ(names.size(), numbers.size());
    }
}

// Each course named by itself from the subject table read into a lookup, then grouped by the
// list's codes compared one by one.
QList<QStringList> plainCourseListRows(platform::Database &db, int naming, const QStringList &subjects)
{
    // The subject table is read once, from the database passed in and not from the current one.
    const SubjectNames names(db);
    auto rows = db.select(QStringLiteral("SELECT rowid, * FROM Kurse WHERE Jahrgang = ? AND Stufe = ? AND KursArt = ?"),
                          {Jhrg, stufe, "N"});
    QList<QStringList> read;
    QStringList codes;
    for (; rows && !rows->eof(); rows->moveNext()) {
        const QString code = rows->text(QStringLiteral("FachKuerzel"));
        // Modes 2 and 5 take the full name, mode 4 the code exactly as stored, and mode 3 goes
        // through FachKurz with the blanks around the code removed.
        const QString subject = naming == 2 || naming == 5 ? names.name(code)
                                : naming == 4              ? code
                                                           : FachKurz(code.trimmed());
        // A row holds the course number, the kind, the label and the teacher, in the order in
        // which courseListRows is expected to give them.
        read.append({QString::number(rows->integer(QStringLiteral("KursNummer"))), rows->text(QStringLiteral("KursArt")),
                     subject + QLatin1Char(' ') + rows->text(QStringLiteral("KursNr")),
                     rows->text(QStringLiteral("LehrerKuerzel"))});
        codes.append(code);
    }
    QList<QStringList> listed;
    for (const QString &subject : subjects) {
        // The grouping starts only after every selected course has been named. A course the list
        // leaves out is therefore still looked up, and one that matches two codes is looked up
        // only once; the messages depend on this.
        for (qsizetype i = 0; i < codes.size(); ++i) {
            if (codes[i].compare(subject, Qt::CaseInsensitive) == 0)
                listed.append(read[i]);
        }
    }
    return listed;
}

TEST_F(FastPaths, CourseListRowsAsNamedCourseByCourse)
{
    platform::Database &db = school.db();
    // Codes without a subject, empty and missing; a code stored twice in the subject table; a
    // subject without a code; labels of umlauts, digits and none; a subject name with umlauts.
    const struct {
        // Held as variants so that a code or label can be missing, which is not the same as empty,
        // and a label can be a number, as the 5 for "S04".
        QVariant code, label;
    } odd[] = {{"ZZZ", "1"}, {"", "2"}, {QVariant(), "3"}, {"S03", "Ä4"}, {"S04", 5}, {"S04", QVariant()},
               {"S05", "6"}, {"Dar", "7"}, {"ZZZ", "8"}};
    int number = 1700;
    for (const auto &course : odd)
        db.insertRecord("Kurse", {{"KursNummer", ++number}, {"Jahrgang", Jhrg}, {"Stufe", stufe}, {"KursArt", "N"},
                                  {"FachKuerzel", course.code}, {"KursNr", course.label}, {"LehrerKuerzel", "L9"}});
    db.insertRecord("Faecher", {{"FachNummer", 98}, {"FachKuerzel", "S03"}, {"FachName", "Zweiter Name"}});
    // A subject without a code stands beside courses whose code is empty or missing; both paths
    // have to treat that meeting alike.
    db.insertRecord("Faecher", {{"FachNummer", 97}, {"FachKuerzel", QVariant()}, {"FachName", "Ohne Kürzel"}});
    db.insertRecord("Faecher", {{"FachNummer", 96}, {"FachKuerzel", "Dar"}, {"FachName", "Darstellendes Spiel"}});
    db.execute("UPDATE Faecher SET FachName = 'Übung' WHERE FachKuerzel = 'S05'");
    ASSERT_FALSE(db.error());
    // The empty code is asked for like the others, and "zzz" has to find the two courses stored as
    // "ZZZ".
    const QStringList subjects = subjectCodesOfArea(1) + QStringList{"s02", "S02", "zzz", "", "Dar", "nix"};
    for (int naming : {2, 3, 4, 5}) {
        // Messages only pile up in the dialogs, so each path is measured from the length before it
        // ran: first the plain messages, then those of the faster path, which must be the same in
        // text, number and order.
        const qsizetype before = dialogs.messages().size();
        const QList<QStringList> plain = plainCourseListRows(db, naming, subjects);
        const QStringList plainMessages = dialogs.messages().mid(before);
        const QList<QStringList> rows = courseListRows(db, Jhrg, stufe, "N", subjects, naming);
        // Makes sure the comparison below covers a long list and not a handful of rows.
        ASSERT_GT(rows.size(), 300) << naming;
        EXPECT_EQ(rows, plain) << naming;
        EXPECT_EQ(dialogs.messages().mid(before + plainMessages.size()), plainMessages) << naming;
        // Modes 3 and 4 must stay silent, and modes 2 and 5 must report something, since "ZZZ" has
        // no subject.
        EXPECT_EQ(plainMessages.isEmpty(), naming == 3 || naming == 4) << naming;
    }
}

TEST_F(FastPaths, StudentListsAsFilledRowByRow)
{
    const QList<MenueListboxPopup::StudentFilter> popup = MenueListboxPopup::studentPopupEntries();
    ASSERT_GT(popup.size(), 3);
    for (int entry = 0; entry < popup.size(); ++entry) {
        const QString text = popup.at(entry).text;
        const MenueListboxPopup::ListRows listed = MenueListboxPopup::sortedStudentRows(popup.at(entry));
        // The plain path: every row read by name, sorted with the plain sort, made one by one.
        const bool yearLabel = entry >= 2 && entry < JgAnz + 2;
        const bool schoolClass = entry >= JgAnz + 2;
        auto rows = selectCurrent(QStringLiteral("SELECT rowid, * FROM Schueler WHERE Jahrgang = ? ORDER BY Name"), {Jhrg});
        QStringList names;
        QList<int> numbers;
        QHash<int, QStringList> shown;
        for (; !rows->eof(); rows->moveNext()) {
            if ((yearLabel && rows->text(QStringLiteral("SchJahrgang")).compare(text, Qt::CaseInsensitive) != 0)
                || (schoolClass && rows->text(QStringLiteral("Klasse")).compare(text, Qt::CaseInsensitive) != 0))
                continue;
            const int number = int(rows->integer(QStringLiteral("SchNummer")));
            numbers << number;
            // Sorting uses the full sort name, while the row shown has the short surname, so the
            // visible texts need not look strictly sorted.
            names << sortName(rows->text(QStringLiteral("Name")), rows->text(QStringLiteral("Vorname")));
            // For a number with several rows the first one met, in the order by Name, supplies the
            // text shown; the number itself is listed once for each row.
            if (!shown.contains(number))
                shown.insert(number, {QString::number(number), shortSurname(rows->text(QStringLiteral("Name"))),
                                      rows->text(QStringLiteral("Vorname"))});
        }
        plainSortiere(names, numbers);
        MenueListboxPopup::ListRows plainRows;
        for (int number : numbers)
            plainRows.append(shown.value(number));
        // Compares complete rows in order, so a wrong text fails as well as a wrong position.
        ASSERT_EQ(listed, plainRows) << entry;
    }
}

} // namespace
