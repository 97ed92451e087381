#include "richtext/model/paragraph_xml.h"

#include <QSet>

namespace {

// The bytes between texts, the same for most paragraphs of a text (the formatting of a run and
// of its paragraph), held once: a set of those met, emptied now and then so it stays small.
QByteArray shared(QByteArray bytes)
{
    thread_local QSet<QByteArray> met;
    if (const auto it = met.constFind(bytes); it != met.cend())
        return *it;
    if (met.size() >= 4096)
        met.clear();
    met.insert(bytes);
    return bytes;
}

} // namespace

void ParagraphXml::appendUtf8(QByteArrayList &pieces) const
{
    for (const Run &run : runs)
        pieces << run.before << run.text.toUtf8().toBase64();
    pieces << end;
}

void ParagraphXml::addRun(const QByteArray &before, const QString &text)
{
    runs.push_back({shared(before), text});
}

void ParagraphXml::endWith(const QByteArray &bytes)
{
    end = shared(bytes);
}
