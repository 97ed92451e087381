#pragma once

#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QInputMethodQueryEvent>
#include <QList>
#include <QRect>
#include <QtGui/private/qinputmethod_p.h>
#include <qpa/qplatforminputcontext.h>

// An input method of the test's own in place of the platform's (which the offscreen platform
// lacks), for as long as it lives. It composes text in the focused widget, and commits it when
// the widget asks (as the common input methods do) unless told to ignore that; it keeps what
// the widget told it of its caret each time the widget said the caret had changed.
class TestInputContext : public QPlatformInputContext {
public:
    struct Caret {
        QRect rectangle;
        int position = -1;
        int anchor = -1;
        bool operator==(const Caret &) const = default;
    };

    bool commitsWhenAsked = true;
    int commitRequests = 0;
    QList<Caret> told;

    TestInputContext() { QInputMethodPrivate::get(QGuiApplication::inputMethod())->testContext = this; }
    ~TestInputContext() override { QInputMethodPrivate::get(QGuiApplication::inputMethod())->testContext = nullptr; }
    TestInputContext(const TestInputContext &) = delete;
    TestInputContext &operator=(const TestInputContext &) = delete;

    bool isValid() const override { return true; }

    // The focused widget's caret as it answers now.
    static Caret caret()
    {
        const auto ask = [](Qt::InputMethodQuery what) {
            QInputMethodQueryEvent query(what);
            if (QObject *focus = QGuiApplication::focusObject())
                QCoreApplication::sendEvent(focus, &query);
            return query.value(what);
        };
        return {ask(Qt::ImCursorRectangle).toRect(), ask(Qt::ImCursorPosition).toInt(),
                ask(Qt::ImAnchorPosition).toInt()};
    }

    void update(Qt::InputMethodQueries queries) override
    {
        if (queries.testFlag(Qt::ImCursorRectangle))
            told << caret();
    }

    // Shows `text` as being composed.
    void compose(const QString &text)
    {
        composing_ = text;
        QInputMethodEvent event(text, {});
        send(event);
    }

    void commit() override
    {
        ++commitRequests;
        if (!commitsWhenAsked || composing_.isEmpty())
            return;
        QInputMethodEvent event;
        event.setCommitString(composing_);
        composing_.clear();
        send(event);
    }

    void reset() override { composing_.clear(); }

private:
    static void send(QInputMethodEvent &event)
    {
        if (QObject *focus = QGuiApplication::focusObject())
            QCoreApplication::sendEvent(focus, &event);
    }

    QString composing_;
};
