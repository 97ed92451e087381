#pragma once

#include "editor/keys_while_reading.h"

#include <QString>

#include <functional>
#include <memory>

class QProgressDialog;
class QPushButton;
class QWidget;

// The progress of loading a text into the editor window, in its stages, and within a stage by
// its steps: the bytes read, the paragraphs whose pages are set. It is shown from the moment
// the load has taken half a second, at a stage's beginning or at a step, and closed when the
// load ends. While the text is read and while its pages are set its events are served now and
// then, so that its "Abbrechen" (a click or Escape) and the end of the session are heard:
// either stops the load. The keys typed meanwhile wait for the text (KeysWhileReading).
class LoadProgress {
public:
    enum class Stage { ReadingFile, ReadingText, SettingPages };
    // Milliseconds since the load began.
    using Clock = std::function<qint64()>;
    static constexpr qint64 shownAfterMs = 500;
    // How often the steps serve the events while the progress is shown.
    static constexpr qint64 servedEveryMs = 50;
    // The bar's steps in each stage.
    static constexpr int stageSteps = 1000;

    // Loads `what` ("„brief.rtf“") over `window`; `clock` none: the time since this was made.
    LoadProgress(QWidget *window, const QString &what, Clock clock = nullptr);
    ~LoadProgress();
    LoadProgress(const LoadProgress &) = delete;
    LoadProgress &operator=(const LoadProgress &) = delete;

    void begin(Stage stage);
    // The stage is `done` steps into its `inAll` (0: not known); the bar never goes back
    // within a stage. Throws platform::ReadingStopped once the user has cancelled the load or
    // `stop` was called.
    void stageAt(qint64 done, qint64 inAll);
    // `stageAt` as a watch of the reading or of the composition.
    std::function<void(qint64 done, qint64 inAll)> watch()
    {
        return [this](qint64 done, qint64 inAll) { stageAt(done, inAll); };
    }
    // Serves the events when the progress is shown, so that its "Abbrechen" is heard; throws
    // platform::ReadingStopped once the user has cancelled the load or `stop` was called.
    void checkStopped();
    // A load under way stops at its next step (the session ends).
    void stop() { stopped_ = true; }
    // Whether the load was stopped, by the user or by `stop`.
    bool stopped() const { return stopped_; }
    // The dialog while it is shown, else none.
    QProgressDialog *shown() const { return dialog_.get(); }
    // The load has ended, with the text it read or the one it was to replace in the window:
    // the progress closes, and the keys typed meanwhile go into that text.
    void end();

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
    KeysWhileReading keys_;
};
