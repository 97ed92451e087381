#include "richtext/model/paragraph_xml.h"

#include <QSet>
#include <QUuid>

namespace {

thread_local RunTextsApart *inForce = nullptr;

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

RunTextsApart::RunTextsApart()
    : markPrefix_(QUuid::createUuid().toString(QUuid::WithoutBraces) + QLatin1Char('#')), previous_(inForce)
{
    inForce = this;
}

RunTextsApart::~RunTextsApart()
{
    inForce = previous_;
}

RunTextsApart *RunTextsApart::current()
{
    return inForce;
}

QString RunTextsApart::mark(const QString &text)
{
    texts_.push_back(text);
    return markPrefix_ + QString::number(texts_.size());
}

void RunTextsApart::cut(const QString &xml, ParagraphXml &into) const
{
    // The marks stand in the XML in the order they were made, each an attribute's whole value.
    qsizetype from = 0;
    for (std::size_t i = 0; i < texts_.size(); ++i) {
        const QString mark = markPrefix_ + QString::number(i + 1) + QLatin1Char('"');
        const qsizetype at = xml.indexOf(mark, from);
        if (at < 0)
            continue;
        into.runs.push_back({shared(QStringView(xml).mid(from, at - from).toUtf8()), texts_[i]});
        from = at + mark.size() - 1;   // the closing quote is the XML's
    }
    into.end = shared(QStringView(xml).mid(from).toUtf8());
}
