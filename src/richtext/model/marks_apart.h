#pragma once

#include <QString>
#include <QUuid>

#include <vector>

// Texts set apart while XML is made on this thread: each stands in the XML as a short mark, an
// attribute's whole value that nothing in it escapes, and is put in again in the mark's place
// by the one that set it apart (`Owner`, one kind for each kind of text). In force from its
// making to its end, on the thread that made it; the one made last is in force.
template <typename Owner, typename Text>
class MarksApart {
public:
    MarksApart()
        : markPrefix_(QUuid::createUuid().toString(QUuid::WithoutBraces) + QLatin1Char('#')), previous_(inForce())
    {
        inForce() = static_cast<Owner *>(this);
    }
    ~MarksApart() { inForce() = previous_; }
    MarksApart(const MarksApart &) = delete;
    MarksApart &operator=(const MarksApart &) = delete;

    // The one in force on this thread; null when none is.
    static Owner *current() { return inForce(); }
    // The mark that stands in the XML for the text.
    QString mark(const Text &text)
    {
        texts_.push_back(text);
        return markPrefix_ + QString::number(texts_.size());
    }

protected:
    // Whether any text is set apart.
    bool holdsTexts() const { return !texts_.empty(); }
    // Hands each mark's text in the XML to `found` with the XML before it (since the mark
    // before), in order; answers the XML after the last.
    template <typename Found>
    QStringView cut(const QString &xml, Found found) const
    {
        // The marks stand in the XML in the order they were made.
        qsizetype from = 0;
        for (std::size_t i = 0; i < texts_.size(); ++i) {
            const QString mark = markPrefix_ + QString::number(i + 1) + QLatin1Char('"');
            const qsizetype at = xml.indexOf(mark, from);
            if (at < 0)
                continue;
            found(QStringView(xml).mid(from, at - from), texts_[i]);
            from = at + mark.size() - 1;   // the closing quote is the XML's
        }
        return QStringView(xml).mid(from);
    }

private:
    static Owner *&inForce()
    {
        thread_local Owner *owner = nullptr;
        return owner;
    }

    QString markPrefix_;   // of no text but a mark's: unique to this one
    std::vector<Text> texts_;
    Owner *previous_;
};
