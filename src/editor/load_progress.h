#pragma once

#include <QString>

#include <functional>
#include <memory>

class QProgressDialog;
class QWidget;

// The progress of loading a text into the editor window, in its stages. The readers cannot tell
// how far they are within a stage, so the bar moves by stages, each named; it is shown from the
// first stage that begins half a second or more after the load began, and closed when the load
// ends.
class LoadProgress {
public:
    enum class Stage { ReadingFile, ReadingText, SettingPages };
    // Milliseconds since the load began.
    using Clock = std::function<qint64()>;
    static constexpr qint64 shownAfterMs = 500;

    // Loads `what` ("„brief.rtf“") over `window`; `clock` none: the time since this was made.
    LoadProgress(QWidget *window, const QString &what, Clock clock = nullptr);
    ~LoadProgress();
    LoadProgress(const LoadProgress &) = delete;
    LoadProgress &operator=(const LoadProgress &) = delete;

    void begin(Stage stage);
    // The dialog while it is shown, else none.
    const QProgressDialog *shown() const { return dialog_.get(); }

private:
    QWidget *window_;
    QString what_;
    Clock clock_;
    std::unique_ptr<QProgressDialog> dialog_;
};
