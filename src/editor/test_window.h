#pragma once

#include "editor/kept_text.h"
#include "editor/load_progress.h"
#include "platform/byte_source.h"
#include "richtext/control/vezevozad_ezid.h"
#include "widgets/anchors.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <functional>
#include <optional>
#include <QString>
#include <QMainWindow>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLineEdit;
class FTDocument;
class FTInsertionOffset;
class VezevozadEzid;

// The text editor: one rich-text control with search and replace, format buttons, file,
// export and print buttons. The text counts as changed from the control's first change
// report after opening; loading or saving it makes it unchanged again. Whatever would replace
// a changed text asks first. The controls lie on the window's content area, below the menubar
// the application gives the window.
class TestWindow : public QMainWindow {
    Q_OBJECT

public:
    // The open editor, or a new hidden one.
    static TestWindow *instance();
    // The open editor, or nullptr.
    static TestWindow *openWindow();
    // Shows the editor (a new one or the open one, brought to the front).
    static void showWindow();
    // What every new editor is given before it is first shown, whoever opens it (the menubar of
    // the application, which the editor does not know).
    static void setPreparation(std::function<void(TestWindow &)> prepare);

    VezevozadEzid *TestDisplay() const { return testDisplay_; }
    // Every control of the layout by its name.
    QWidget *control(const QString &name) const { return controls_.value(name); }
    QString getName() const;
    bool isDirty() const { return dirty_; }
    void markDirty(bool value);
    QString currentFile() const { return currentFile_; }

    // --- handlers ----------------------------------------------------------------------------
    void BoldButton_Action();
    void UnderlineButton_Action();
    void UnderlineButton1_Action();
    void SuperscriptButton11_Action();
    void SubsriptButton_Action();
    void AlignLeft_Action();
    void AlignCenter_Action();
    void Undo1_Action();
    void Redo1_Action();
    void ColorButton_MouseDown();
    void ColorButton1_MouseDown();
    void ColorButton11_MouseDown();
    void Kleinschrift_Action();
    void Grussschrift_Action();
    void FindButton_Action();
    void ReplaceButton_Action();
    void FindButton111_Action();
    void AutoButton2_Action();
    void AutoButton3_Action();
    void TextLoesch_Action();
    void steuerz_Action();
    void StyledTextLaden_Action();
    void export_Action();
    void export1_Action();
    void FindButton1111_Action();
    void PushButton1_Action();
    void AutoButton1_Action();
    void Ausgang1_Action();
    void raender1_Action();
    void Schrift_Action(const QString &font);
    void SizeMenu_Action(const QString &size);
    void SizeMenu1_Action(const QString &spacing);
    void SizeMenu11_Action(const QString &zoom);
    void raender_Action() { adjustParagraph(); }
    void TestDisplay_Open();
    void SearchText_TextChange();
    void InfoKomp1211_MouseDown();
    void adjustParagraph();
    // The colours of the three colour canvases (text, background, mark) and the swatch
    // made last.
    QColor c = QColor(0, 0, 0);
    QColor c2;
    QColor c3;
    QImage picfarb;

    // True keeps the window open. When the application quits the window closes unasked: the
    // program's end commands have asked before (mayProgramEnd).
    bool Event_CancelClose(bool appQuitting);
    // Before the program ends: the open editor with a changed text asks as its own close does.
    // False when the user keeps the program running, with the editor in front.
    static bool mayProgramEnd();
    // The session ends without asking: a changed text the user has not given up is written to
    // the kept-text file at once, for the next start, and a file being read stops there. A
    // kept text being offered or opened stays as it is, offered at the next start.
    static void keepTextForNextStart();
    // At the start: a text kept from an earlier session is offered. "Öffnen" shows it in the
    // editor as a changed text (it stays kept until saved or given up), after asking about a
    // changed text the editor holds; "Verwerfen" removes it.
    static void offerKeptText(LoadProgress::Clock clock = nullptr);
    // The editor command: shows the editor. A text still kept from an earlier session (its
    // opening at the start stopped) is offered first when no editor is open, as at the start:
    // the typing in a new editor would otherwise be kept over it.
    static void showWindowAfterKeptText();

    void loadCharacterStyles();
    void loadParagraphStyles();
    // Loads the file into the editor as the load button does after its dialog; its progress
    // timed by `clock` (none: the time since the load began).
    bool loadFile(const QString &path, LoadProgress::Clock clock = nullptr);
    // The plain-text save with the file already chosen; false when the user declined. The text
    // counts as saved only where reading the file back gives it: the plain text holds all of it
    // (FTDocument::getPlainText) and the encoding every character; else it counts as changed.
    bool Speichern(const QString &path);
    // The kept copy of the changed text (when it is written next).
    const KeptText &keptText() const { return keptText_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    TestWindow();
    void CreateControls();
    void connectHandlers();
    void setUpMenus();
    void setUpColourCanvases();
    void colourCanvasPressed(const QString &name);
    void makeSwatch(const QString &canvas, const QColor &colour);
    // A text that came in whole (loaded, converted, kept): the sample styles are added and it is shown.
    void showNewText();
    void newTextLoaded();
    // The text is its file's as it stands: unchanged, no kept copy, the title naming the file.
    void countAsUnchanged();
    void textSavedAs(const QString &path);
    // The text the editor holds as its own: the one set aside while a file is read in its place.
    const FTDocument &ownText() const;
    // The title names the text's file, "Unbenannt" while it has none.
    void showTitle();
    // A change of the text: it counts as changed, and the kept text follows it.
    void textChanged();
    void openKeptText(LoadProgress::Clock clock, const bool &sessionEnded);
    // The bytes of a file for the editor (of an RTF file the file, read as the text is),
    // its stage shown by `progress`; none, and said, when it cannot be read.
    std::unique_ptr<platform::ByteSource> readFile(const QString &path, LoadProgress &progress);
    // Replaces the text by a file's bytes under the name the editor gives the text (empty:
    // none), its stage shown by `progress`; false, and said, when they cannot be read as a text.
    bool replaceText(const QString &path, platform::ByteSource &bytes, const QString &textName, LoadProgress &progress);
    // Whether a changed text may go (asked, with the reason and the caption that gives it up).
    bool mayGiveUpText(const QString &explanation, const QString &giveUpCaption);
    // Whether a changed text may be replaced by another one (asked as closing asks).
    bool mayReplaceText();
    bool confirmClosing();
    // The formatted save (RTF or document XML) with its file dialog; true when written.
    bool saveFormattedAs();
    void toggleScript(bool superscript);
    void refresh();
    QString popupText() const;

    QWidget *content_ = nullptr;
    VezevozadEzid *testDisplay_ = nullptr;
    QHash<QString, QWidget *> controls_;
    Anchors anchors_;
    QString currentFile_;
    bool dirty_ = false;
    bool inhibitDirty_ = false;
    bool opening_ = true;
    bool closingConfirmed_ = false;
    bool centred_ = false;
    // The text a file is being read in place of, until the file has come in whole.
    std::optional<SetAsideText> textBeingReplaced_;
    // The progress of that reading.
    LoadProgress *reading_ = nullptr;
    KeptText keptText_;
};
