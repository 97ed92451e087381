#pragma once

#include "richtext/control/vezevozad_ezid.h"
#include "richtext/model/ft_document.h"
#include "richtext/model/ft_paragraph.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QStringList>

// Keyboard and mouse input sent to a control as Qt delivers it, and the text it then holds.
namespace input_events {

inline void press(QWidget *widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                  const QString &text = QString())
{
    QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(widget, &event);
}

inline void type(QWidget *widget, const QString &text)
{
    for (QChar c : text) {
        if (c == QLatin1Char('\r'))
            press(widget, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        else
            press(widget, Qt::Key_A, Qt::NoModifier, QString(c));
    }
}

inline void mouse(QWidget *widget, QEvent::Type type, QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton, buttons, modifiers);
    QApplication::sendEvent(widget, &event);
}

// The pointer moving over the control without a button.
inline void hover(QWidget *widget, QPoint at)
{
    QMouseEvent event(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// A press and its release at one point.
inline void click(QWidget *widget, QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    mouse(widget, QEvent::MouseButtonPress, at, modifiers);
    mouse(widget, QEvent::MouseButtonRelease, at, modifiers);
}

// The paragraphs' text joined by "|"; a picture or other inline object shows as "#".
inline QString text(VezevozadEzid *control)
{
    QStringList paragraphs;
    FTDocument *doc = control->getDoc();
    for (int i = 0; i < doc->getParagraphCount(); ++i)
        paragraphs << doc->getParagraph(i)->getText(true).replace(QChar(0), QLatin1Char('#'));
    return paragraphs.join(QLatin1Char('|'));
}

// A point inside the first line of text in normal view without alignment.
inline int firstLineY(VezevozadEzid *control)
{
    return int(control->getDoc()->getTopMargin() * 72) + 8;
}

// The data dragged into the control and dropped behind the first line's text.
inline void dropBehindText(VezevozadEzid &control, const QMimeData &data)
{
    const QPoint behindText(600, firstLineY(&control));
    QDragEnterEvent enter(behindText, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&control, &enter);
    QDropEvent event(behindText, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&control, &event);
}

// The first display y, from the first line down, at which a point `x` from the left falls in
// the paragraph; the caret is left where it was.
inline int paragraphY(VezevozadEzid *control, int paragraph, int x = 80)
{
    FTDocument *doc = control->getDoc();
    const FTInsertionOffset saved = doc->getInsertionOffset();
    bool bias = false;
    int y = firstLineY(control);
    for (; y < control->height(); y += 2) {
        doc->findInsertionPoint(x, y, bias);
        if (doc->getInsertionOffset().paragraph == paragraph)
            break;
    }
    doc->setInsertionPoint(&saved, false);
    return y;
}

} // namespace input_events
