#pragma once

#include <QRegularExpression>
#include <QString>
#include <QStringList>

// Style ids are the reader's own (each style read gets a fresh one): numbered here in the order
// they first stand in the XML, the XML says the same whatever ids it was written with.
inline QString withIdsInOrder(const QString &xml)
{
    static const QRegularExpression id(QStringLiteral(" (sid|cs)=\"([0-9]+)\""));
    QStringList met;
    QString out;
    qsizetype from = 0;
    for (auto it = id.globalMatch(xml); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        if (!met.contains(match.captured(2)))
            met << match.captured(2);
        out += QStringView(xml).mid(from, match.capturedStart() - from);
        out += QStringLiteral(" %1=\"%2\"").arg(match.captured(1)).arg(met.indexOf(match.captured(2)) + 1);
        from = match.capturedEnd();
    }
    return out + xml.mid(from);
}
