#pragma once

#include <QString>

#include <array>

// What the student window shows of one student and reads back when it saves: the
// personal-data texts exactly as the fields hold them, and the course and support slots.
namespace studentrecords {

inline constexpr int ElectiveSlots = 6;        // elective and project courses of the half-year
inline constexpr int SupportCourseSlots = 3;   // support courses of the half-year
inline constexpr int SupportSubjectRows = 3;   // support subjects ("Fächer mit Förderbedarf")

// The personal-data fields of the tab "Schülerdaten", as texts.
struct PersonalData {
    QString name;
    QString firstName;
    QString sex;
    QString birthDate;   // short date text, empty for no date
    QString schoolClass;
    QString telephone;
    QString email;
    QString yearLabel;   // "Lomar-Jg": the student's own year label (`SchJahrgang`)
    QString notes;
};

// One elective or project course: its subject's name, place, weekday and time.
struct ElectiveSlot {
    QString subjectName;
    QString place;
    QString weekday;
    QString time;
};

// One support course; `subjectCode` also carries the code of the support subject of the
// same row when the slot has no course.
struct SupportCourseSlot {
    QString subjectCode;
    QString teacher;
    QString subjectName;
    QString place;
    QString weekday;
    QString time;
};

// One support subject: subject code and teacher code.
struct SupportSubject {
    QString subject;
    QString teacher;
};

// A stored student as the window shows it.
struct StudentView {
    int number = 0;
    PersonalData personal;
    std::array<ElectiveSlot, ElectiveSlots> electives;
    std::array<SupportSubject, SupportSubjectRows> supportSubjects;
    std::array<SupportCourseSlot, SupportCourseSlots> supportCourses;
};

} // namespace studentrecords
