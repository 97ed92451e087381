#pragma once

#include <QString>

// The program's version date (dd.MM.yyyy), shown in the About window and compared by the
// update check with the newest published version.
inline const QString kProgramVersionDate = QStringLiteral("19.07.2017");
