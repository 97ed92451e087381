#pragma once

#include "editor/load_progress.h"

#include <QProgressDialog>
#include <QPushButton>
#include <QWidget>

#include <functional>
#include <memory>

// A load's clock for tests: past the time its progress shows, and on by a serving's worth at
// each look, so that every step of the reading serves the events. The first look at which
// `due(progress)` holds runs `meanwhile` right there, within the reading: no timer decides
// whether it comes in time.
inline LoadProgress::Clock clockRunningWhen(QWidget &window, std::function<bool(QProgressDialog &)> due,
                                            std::function<void()> meanwhile)
{
    auto now = std::make_shared<qint64>(LoadProgress::shownAfterMs);
    return [&window, now, due = std::move(due), meanwhile = std::move(meanwhile)]() mutable {
        const qint64 time = *now;
        *now += LoadProgress::servedEveryMs;
        auto *dialog = window.findChild<QProgressDialog *>();
        if (meanwhile && dialog && due(*dialog))
            std::exchange(meanwhile, nullptr)();
        return time;
    };
}

// The same, `meanwhile` run at the first look at which the reading can be stopped (its progress
// offers "Abbrechen").
inline LoadProgress::Clock readingClock(QWidget &window, std::function<void()> meanwhile)
{
    return clockRunningWhen(window, [](QProgressDialog &dialog) { return dialog.findChild<QPushButton *>() != nullptr; },
                            std::move(meanwhile));
}

// The same, `meanwhile` run at the first look while the file is looked at for its kind, before
// its text is read.
inline LoadProgress::Clock fileCheckClock(QWidget &window, std::function<void()> meanwhile)
{
    return clockRunningWhen(
        window, [](QProgressDialog &dialog) { return dialog.labelText().endsWith(QStringLiteral("Die Datei wird gelesen …")); },
        std::move(meanwhile));
}

// The same, `meanwhile` run at the first look while the pages of the text read are set: the
// stage's beginning does not look, only its steps do.
inline LoadProgress::Clock pageSettingClock(QWidget &window, std::function<void()> meanwhile)
{
    return clockRunningWhen(
        window, [](QProgressDialog &dialog) { return dialog.labelText().endsWith(QStringLiteral("Die Seiten werden gesetzt …")); },
        std::move(meanwhile));
}
