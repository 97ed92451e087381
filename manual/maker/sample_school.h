#pragma once

namespace platform {
class Database;
}

// The invented school the manual's pictures show: year group "Jg 9" of the school year
// 2025/26 with the classes 9a to 9c, its subjects, teachers, elective and support courses,
// 24 students and their course assignments.
namespace manual {

inline constexpr int SampleStartYear = 2025;

// Fills a database that has the program's schema; false when a write failed.
bool writeSampleSchool(platform::Database &db);

} // namespace manual
