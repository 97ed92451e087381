/*
 * Keeps the one-letter subject codes and their stored forms in one list, built at the first call,
 * which storedSubjectCode searches for a single code.
 */
#include "renamed_subject_codes.h"

namespace globalsModule {

const QList<QPair<QString, QString>> &renamedSubjectCodes()
{
    static const QList<QPair<QString, QString>> renamed{{QStringLiteral("D"), QStringLiteral("Deu")},
                                                        {QStringLiteral("M"), QStringLiteral("Mat")},
                                                        {QStringLiteral("E"), QStringLiteral("Eng")}};
    return renamed;
}

QString storedSubjectCode(const QString &code)
{
    // "d" and "D" both become "Deu"; "Deu" matches no entry and stays.
    for (const auto &[single, full] : renamedSubjectCodes()) {
        if (code.compare(single, Qt::CaseInsensitive) == 0)
            return full;
    }
    return code;
}

} // namespace globalsModule
