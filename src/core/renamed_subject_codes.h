#pragma once

#include <QList>
#include <QPair>
#include <QString>

// The one-letter subject codes of older data and of the support-needs program, and the codes
// the program stores for them: "D" is "Deu", "M" is "Mat", "E" is "Eng".
namespace globalsModule {

const QList<QPair<QString, QString>> &renamedSubjectCodes();

// The stored code for a code: a one-letter code of the list (any letter case) becomes its
// three-letter code; every other code stays.
QString storedSubjectCode(const QString &code);

} // namespace globalsModule
