#pragma once

#include <QString>

#include <functional>
#include <memory>

class QProgressDialog;
class QPushButton;
class QWidget;

// The progress of loading a text into the editor window, in its stages, and within the reading
// of the text by the bytes read. It is shown from the moment the load has taken half a second,
// at a stage's beginning or at a step of the reading, and closed when the load ends. While the
// text is read its events are served now and then, and once more when its pages are set, so
// that its "Abbrechen" (a click or Escape) and the end of the session are heard: either stops
// the load.
class LoadProgress {
public:
    enum class Stage { ReadingFile, ReadingText, SettingPages };
    // Milliseconds since the load began.
    using Clock = std::function<qint64()>;
    static constexpr qint64 shownAfterMs = 500;
    // How often a reading serves the events while the progress is shown.
    static constexpr qint64 servedEveryMs = 50;
    // The bar's steps in each stage.
    static constexpr int stageSteps = 1000;

    // Loads `what` ("„brief.rtf“") over `window`; `clock` none: the time since this was made.
    LoadProgress(QWidget *window, const QString &what, Clock clock = nullptr);
    ~LoadProgress();
    LoadProgress(const LoadProgress &) = delete;
    LoadProgress &operator=(const LoadProgress &) = delete;

    void begin(Stage stage);
    // The reading is `done` bytes into its `inAll` (0: not known). Throws
    // platform::ReadingStopped once the user has cancelled the reading or `stop` was called.
    void readingAt(qint64 done, qint64 inAll);
    // Serves the events when the progress is shown, so that its "Abbrechen" is heard; throws
    // platform::ReadingStopped once the user has cancelled the load or `stop` was called.
    void checkStopped();
    // A reading under way stops at its next step (the session ends).
    void stop() { stopped_ = true; }
    // Whether the load was stopped, by the user or by `stop`.
    bool stopped() const { return stopped_; }
    // The dialog while it is shown, else none.
    QProgressDialog *shown() const { return dialog_.get(); }

private:
    // Shows the dialog once the load has taken long enough; whether it is shown.
    bool showWhenDue();
    void offerCancel();
    void show(int value);

    QWidget *window_;
    QString what_;
    Clock clock_;
    Stage stage_ = Stage::ReadingFile;
    qint64 servedAt_ = 0;
    bool stopped_ = false;
    std::unique_ptr<QProgressDialog> dialog_;
    QPushButton *cancel_ = nullptr;   // the dialog's, once it offers it
};
