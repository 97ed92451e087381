/*
 * Runs the editor window: its buttons and menus act on the text in testDisplay_, and it loads,
 * saves, prints and closes that text. Two things are tracked beside the text: dirty_, whether it
 * differs from its file, and keptText_, a copy kept of a changed text. Changes reported by the
 * display arrive at textChanged, while loading and saving end in countAsUnchanged. During a load
 * the former text waits in textBeingReplaced_ and is put back if the load fails or is stopped.
 * Closing, loading and ending the program first ask about a changed text.
 */
#include "editor/test_window.h"

#include "editor/alert_sound.h"
#include "editor/document_margins_window.h"
#include "editor/editor_display.h"
#include "editor/editor_file_types.h"
#include "editor/editor_files.h"
#include "editor/ft_graph.h"
#include "editor/gu_dialogs.h"
#include "editor/gu_string.h"
#include "editor/load_progress.h"
#include "editor/paragraph_window.h"
#include "editor/text_search.h"

#include "core/globals.h"
#include "platform/busy_cursor.h"
#include "platform/dialogs.h"
#include "platform/text_files.h"
#include "platform/input_limits.h"
#include "platform/outside_text.h"
#include "platform/single_window.h"
#include "richtext/control/ft_scrollbar.h"
#include "richtext/control/text_file_bytes.h"
#include "richtext/control/vezevozad_ezid.h"
#include "richtext/model/ft_character_style.h"
#include "richtext/model/ft_custom_hyperlink.h"
#include "richtext/model/ft_document.h"
#include "richtext/model/ft_insertion_offset.h"
#include "richtext/model/ft_paragraph_style.h"
#include "richtext/undo/ruz_undo_manager.h"
#include "settings/confirmations.h"
#include "settings/print_setup.h"
#include "widgets/auto_button.h"
#include "widgets/bevel_button.h"
#include "widgets/text_viewer.h"
#include "widgets/window_placement.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDomElement>
#include <QFileInfo>
#include <QFontDatabase>
#include <QMenu>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScopedValueRollback>

namespace {

const QString changedMessage = QStringLiteral("Das Dokument wurde verändert.");
const QString changedExplanation = QStringLiteral("Soll das Fenster wirklich geschlossen werden?");
// The captions serve as answers too: mayGiveUpText compares them with what showChoice returns, so
// the captions offered together must differ.
const QString closeCaption = QStringLiteral("Schließen");
const QString replaceExplanation = QStringLiteral("Soll der Text wirklich ersetzt werden?");
const QString replaceCaption = QStringLiteral("Ersetzen");
const QString saveCaption = QStringLiteral("Speichern");
// A text not yet saved to a file: the window's title and the save dialogs' proposed name.
const QString UntitledName = QStringLiteral("Unbenannt");

QString openFailure(const QString &path)
{
    // The message names the file without its directory.
    return QStringLiteral("Kann Datei nicht öffnen \"%1\".").arg(QFileInfo(path).fileName());
}

} // namespace

namespace {

std::function<void(TestWindow &)> &preparation()
{
    // Created at first use, so it can be set whatever the order in which the program's static
    // objects come up.
    static std::function<void(TestWindow &)> prepare;
    return prepare;
}

} // namespace

// Reaches a window created after this call; one that already exists is not prepared again.
void TestWindow::setPreparation(std::function<void(TestWindow &)> prepare)
{
    preparation() = std::move(prepare);
}

TestWindow *TestWindow::instance()
{
    return SingleWindow<TestWindow>::get([] {
        // The preparation runs on the finished window, after the constructor has made the controls
        // and opened an empty text.
        auto *window = new TestWindow;
        if (preparation())
            preparation()(*window);
        return window;
    });
}

// Creates no window, unlike instance(): the result is null when none is open, and callers must
// check it.
TestWindow *TestWindow::openWindow()
{
    return SingleWindow<TestWindow>::current();
}

void TestWindow::showWindow()
{
    TestWindow *window = instance();
    window->show();
    globalsModule::bringToFront(*window);
}

// The kept copy is given a way to ask for the text, not the text itself, because the document
// changes with each load. The function goes through testDisplay_, so it must not be called before
// CreateControls has run.
TestWindow::TestWindow()
    : keptText_(KeptText::snapshotOf([this]() -> const FTDocument & { return ownText(); }))
{
    setObjectName(QStringLiteral("TestWindow"));
    // The window deletes itself once closed; closeEvent therefore has to make SingleWindow forget
    // it.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    showTitle();
    content_ = new QWidget(this);
    content_->setMinimumSize(300, 300);
    setCentralWidget(content_);
    resize(792, 662);
    CreateControls();
    content_->installEventFilter(this);   // the controls follow the content area's size
    // The editor's own objects in a document's XML are recognised by tag name, in upper or lower
    // case; null is the answer for a tag that is not one of them.
    testDisplay_->XmlObjectCreate = [](RichTextControl &control, const QDomElement &element) -> std::shared_ptr<FTObject> {
        if (element.tagName().compare(QLatin1String("FTGraph"), Qt::CaseInsensitive) == 0)
            return std::make_shared<FTGraph>(&control, element, true);
        if (element.tagName().compare(QLatin1String("FTCustomHyperlink"), Qt::CaseInsensitive) == 0)
            return std::make_shared<FTCustomHyperlink>(&control, element, true);
        return nullptr;
    };
    // A text being read in place of another is not the editor's own until it has come in whole.
    testDisplay_->TextChanged = [this] {
        if (!opening_ && !textBeingReplaced_)
            textChanged();
    };
    // Set before open() below, so that the first document gets its identity too.
    testDisplay_->Open = [this] { TestDisplay_Open(); };
    // A new text is laid out on the paper it will be printed on.
    const QSizeF paper = DateiverwaltungUa::paperInches(globalsModule::gThePrintSettings);
    testDisplay_->PageWidth = paper.width();
    testDisplay_->PageHeight = paper.height();
    testDisplay_->open();
    // Falls only after open() has returned: changes reported while the empty text is set up do not
    // mark it as changed.
    opening_ = false;
    connectHandlers();
}

void TestWindow::TestDisplay_Open()
{
    setEditorXmlIdentity(*testDisplay_->getDoc());
}

void TestWindow::connectHandlers()
{
    // Finds a control by its object name and connects it as a push button or as an AutoButton. A
    // name that fits neither is passed over without a message, so a renamed control simply stops
    // answering.
    const auto onClick = [this](const char *name, void (TestWindow::*handler)()) {
        if (auto *button = qobject_cast<QAbstractButton *>(control(QLatin1String(name))))
            connect(button, &QAbstractButton::clicked, this, handler);
        else if (auto *picture = qobject_cast<AutoButton *>(control(QLatin1String(name))))
            connect(picture, &AutoButton::Action, this, handler);
    };
    onClick("BoldButton", &TestWindow::BoldButton_Action);
    onClick("UnderlineButton", &TestWindow::UnderlineButton_Action);
    onClick("UnderlineButton1", &TestWindow::UnderlineButton1_Action);
    onClick("SuperscriptButton11", &TestWindow::SuperscriptButton11_Action);
    onClick("SubsriptButton", &TestWindow::SubsriptButton_Action);
    onClick("AlignLeft", &TestWindow::AlignLeft_Action);
    onClick("AlignCenter", &TestWindow::AlignCenter_Action);
    onClick("Kleinschrift", &TestWindow::Kleinschrift_Action);
    onClick("Grussschrift", &TestWindow::Grussschrift_Action);
    onClick("FindButton", &TestWindow::FindButton_Action);
    onClick("ReplaceButton", &TestWindow::ReplaceButton_Action);
    onClick("FindButton111", &TestWindow::FindButton111_Action);
    onClick("AutoButton2", &TestWindow::AutoButton2_Action);
    onClick("AutoButton3", &TestWindow::AutoButton3_Action);
    onClick("TextLoesch", &TestWindow::TextLoesch_Action);
    onClick("steuerz", &TestWindow::steuerz_Action);
    onClick("StyledTextLaden", &TestWindow::StyledTextLaden_Action);
    onClick("export", &TestWindow::export_Action);
    onClick("export1", &TestWindow::export1_Action);
    onClick("FindButton1111", &TestWindow::FindButton1111_Action);
    onClick("PushButton1", &TestWindow::PushButton1_Action);
    onClick("AutoButton1", &TestWindow::AutoButton1_Action);
    onClick("Ausgang1", &TestWindow::Ausgang1_Action);
    onClick("raender1", &TestWindow::raender1_Action);
    onClick("raender", &TestWindow::raender_Action);
    onClick("Undo1", &TestWindow::Undo1_Action);
    onClick("Redo1", &TestWindow::Redo1_Action);
    // Here the control is taken for granted: the cast is unchecked, and SearchText must exist and
    // be a line edit.
    connect(static_cast<QLineEdit *>(control(QStringLiteral("SearchText"))), &QLineEdit::textChanged, this,
            &TestWindow::SearchText_TextChange);
    control(QStringLiteral("InfoKomp1211"))->installEventFilter(this);
    setUpMenus();
    setUpColourCanvases();
}

// The four menu buttons: each shows its entries and answers the chosen one.
void TestWindow::setUpMenus()
{
    const auto menuButton = [this](const char *name, const QStringList &entries, const QString &caption,
                                   void (TestWindow::*handler)(const QString &)) {
        auto *button = static_cast<BevelButton *>(control(QLatin1String(name)));
        // The menu is the button's child and is deleted with it.
        auto *menu = new QMenu(button);
        for (const QString &entry : entries)
            menu->addAction(entry);
        button->setMenu(menu);
        // The first caption is just a label; the handler is not called for it. Later the button
        // shows the entry chosen last, whatever text the caret stands in.
        button->setText(caption);
        connect(menu, &QMenu::triggered, this, [this, button, handler](QAction *action) {
            button->setText(action->text());
            (this->*handler)(action->text());
        });
    };
    menuButton("Schrift", QFontDatabase::families(),
               globalsModule::FontName.isEmpty() ? QStringLiteral("Arial") : globalsModule::FontName,
               &TestWindow::Schrift_Action);
    menuButton("SizeMenu", {"9", "10", "12", "14", "18", "24", "36", "72"}, QStringLiteral("12"),
               &TestWindow::SizeMenu_Action);
    menuButton("SizeMenu1", {"0.5", "0.75", "1", "1.5", "2", "2.5", "3"}, QStringLiteral("1"),
               &TestWindow::SizeMenu1_Action);
    menuButton("SizeMenu11", {"50%", "75%", "100%", "125%", "150%", "200%"}, QStringLiteral("100%"),
               &TestWindow::SizeMenu11_Action);
}

void TestWindow::Schrift_Action(const QString &font)
{
    testDisplay_->changeFont(font);
}

void TestWindow::SizeMenu_Action(const QString &size)
{
    testDisplay_->changeSize(size.toInt());
}

void TestWindow::SizeMenu1_Action(const QString &spacing)
{
    testDisplay_->changeLineSpacing(spacing.toDouble());
}

void TestWindow::SizeMenu11_Action(const QString &zoom)
{
    // "125%" becomes 125 and then a scale of 1.25.
    testDisplay_->setScale(QString(zoom).remove(u'%').toDouble() / 100.0, true);
    refresh();
}

QString TestWindow::getName() const
{
    // The stem for the save dialogs, which add their own extension to it.
    return currentFile_.isEmpty() ? UntitledName : GUString::getPrefix(QFileInfo(currentFile_).fileName());
}

const FTDocument &TestWindow::ownText() const
{
    // While a load is under way the display already holds the incoming text, so the user's own is
    // the one set aside. The reference holds good only until a load begins or ends.
    return textBeingReplaced_ ? textBeingReplaced_->document() : *testDisplay_->getDoc();
}

void TestWindow::showTitle()
{
    const QString name = currentFile_.isEmpty() ? UntitledName : QFileInfo(currentFile_).fileName();
    // Unlike getName, the title keeps the extension; it is set only when it differs.
    if (windowTitle() != name)
        setWindowTitle(name);
}

void TestWindow::markDirty(bool value)
{
    // While inhibitDirty_ is set the call does nothing at all: mark, title and kept copy stay as
    // they are.
    if (inhibitDirty_)
        return;
    showTitle();
    dirty_ = value;
    if (value)
        keptText_.changed();
    else
        keptText_.discard();
}

void TestWindow::textChanged()
{
    // The first change goes through markDirty, which sets the mark and the title; later ones only
    // renew the kept copy.
    if (dirty_)
        keptText_.changed();
    else
        markDirty(true);
    // A photo still coming from another program shows as its placeholder: the text is kept once
    // the photo is in place (it changes again then).
    if (testDisplay_->isPastePending())
        keptText_.holdBack();
}

QString TestWindow::popupText() const
{
    // The encoding chosen in the popup. It applies to reading a file as well as to saving plain
    // text, so it must be set before either.
    return static_cast<QComboBox *>(control(QStringLiteral("PopCode")))->currentText();
}

// For changes made past the display's own reporting: redraws, and counts the text as changed.
// Where only the view changes, updateFull alone is right.
void TestWindow::refresh()
{
    testDisplay_->updateFull();
    textChanged();
}

// Superscript and subscript toggle as the other styles do: removed where the range has the
// level throughout, else set. The button's own pressed state plays no part.
void TestWindow::toggleScript(bool superscript)
{
    FTDocument &doc = *testDisplay_->getDoc();
    // Settled before the formatting starts. A range that is superscript only in part gives true
    // and becomes superscript throughout; a second click then finds it so and removes it.
    const bool on = superscript ? !doc.selectionSuperscript(false) : !doc.selectionSubscript(false);
    testDisplay_->formatCharacters(superscript ? QStringLiteral("Superscript") : QStringLiteral("Subscript"),
                                   [superscript, on](FTDocument &d, const FTInsertionOffset &start,
                                                     const FTInsertionOffset &end) {
                                       if (superscript)
                                           d.changeSuperscript(start, end, on);
                                       else
                                           d.changeSubscript(start, end, on);
                                   });
}

void TestWindow::BoldButton_Action() { testDisplay_->changeBoldStyle(); }
// This button switches italics, despite its name; UnderlineButton does the underlining.
void TestWindow::UnderlineButton1_Action() { testDisplay_->changeItalicStyle(); }
void TestWindow::UnderlineButton_Action() { testDisplay_->changeUnderlineStyle(); }
void TestWindow::SuperscriptButton11_Action() { toggleScript(true); }
void TestWindow::SubsriptButton_Action() { toggleScript(false); }
void TestWindow::AlignLeft_Action() { testDisplay_->changeLeftAlignment(); }
void TestWindow::AlignCenter_Action() { testDisplay_->changeCenterAlignment(); }
void TestWindow::Undo1_Action() { testDisplay_->editUndoAction(); }
void TestWindow::Redo1_Action() { testDisplay_->editRedoAction(); }

void TestWindow::Kleinschrift_Action()
{
    testDisplay_->formatCharacters(QStringLiteral("Lower Case"), [](FTDocument &doc, const FTInsertionOffset &start,
                                                                     const FTInsertionOffset &end) {
        doc.changeToLowerCase(start, end);
    });
}

void TestWindow::Grussschrift_Action()
{
    testDisplay_->formatCharacters(QStringLiteral("Upper Case"), [](FTDocument &doc, const FTInsertionOffset &start,
                                                                     const FTInsertionOffset &end) {
        doc.changeToUpperCase(start, end);
    });
}

void TestWindow::FindButton_Action()
{
    const QString text = static_cast<QLineEdit *>(control(QStringLiteral("SearchText")))->text();
    // Without a match the alert sounds, and the view is still redrawn and scrolled to the
    // selection.
    if (!textsearch::findNext(*testDisplay_->getDoc(), text))
        alertsound::play();
    testDisplay_->updateFull();
    testDisplay_->scrollToSelection();
}

void TestWindow::ReplaceButton_Action()
{
    const QString replacement = static_cast<QLineEdit *>(control(QStringLiteral("ReplaceText")))->text();
    // Replaces what is selected, normally the last match; it does not search itself. When nothing
    // was replaced the text is not marked as changed.
    if (testDisplay_->replaceSelection(replacement)) {
        // Called through the hook, so the conditions set in the constructor apply here as well.
        testDisplay_->TextChanged();
        testDisplay_->updateFull();
        testDisplay_->scrollToSelection();
    }
}

void TestWindow::SearchText_TextChange()
{
    // The button follows the search field alone: an empty replacement is allowed.
    const bool searchable = !static_cast<QLineEdit *>(control(QStringLiteral("SearchText")))->text().isEmpty();
    control(QStringLiteral("ReplaceButton"))->setEnabled(searchable);
}

void TestWindow::InfoKomp1211_MouseDown()
{
    Preview1::textfenster(QStringLiteral("Info Bilder"),
                          QStringLiteral("\nNeben den in der rechten Leiste möglichen Einstellungen zur Textgestaltung, "
                                         "können Sie auch Bilder per 'drag and drop' in den Text einfügen.\n"),
                          500, 300);
}

void TestWindow::FindButton111_Action()
{
    testDisplay_->insertPageBreak();
}

void TestWindow::AutoButton2_Action()
{
    // Selecting is no change to the text, so the display is only redrawn and dirty_ stays as it
    // was.
    testDisplay_->getDoc()->selectAll();
    testDisplay_->updateFull();
}

void TestWindow::AutoButton3_Action()
{
    testDisplay_->getDoc()->deselectAll();
    testDisplay_->updateFull();
}

void TestWindow::TextLoesch_Action()
{
    if (!DateiverwaltungUa::ConfirmDelete(QStringLiteral(" der gesamte Text ")))
        return;
    testDisplay_->deleteAll();
    // The steps before the clearing refer to text that is gone: the clearing cannot be undone.
    testDisplay_->getUndoManager()->clear();
    // Marks the cleared text as changed. currentFile_ is kept, so the window still bears the
    // file's name.
    refresh();
}

void TestWindow::steuerz_Action()
{
    testDisplay_->showInvisibles = static_cast<QCheckBox *>(control(QStringLiteral("steuerz")))->isChecked();
    testDisplay_->updateFull();
}

void TestWindow::StyledTextLaden_Action()
{
    // Asked before the file dialog appears. A yes gives nothing up yet: if the user then cancels
    // the file dialog, the text and its changed mark are still there.
    if (!mayReplaceText())
        return;
    platform::FileRequest request;
    request.title = QStringLiteral("Text laden");
    request.filter = FileTypes::combinedFilter(DemoFiletypes::openFilterNames());
    const QString path = platform::dialogs().openFile(request);
    // An empty path means the dialog was cancelled.
    if (!path.isEmpty())
        loadFile(path);
}

// Reads the whole file first and only then touches the text, so an unreadable file never disturbs
// it. True when the new text is in place; on false the former one is. With an empty clock
// LoadProgress measures the time itself.
bool TestWindow::loadFile(const QString &path, LoadProgress::Clock clock)
{
    const platform::BusyCursor busy(platform::BusyCursor::After::Dialog);
    LoadProgress progress(this, QStringLiteral("„%1“").arg(QFileInfo(path).fileName()), std::move(clock));
    // Runs on each way out, before progress is destroyed, and types the keys held during the load
    // into whichever text is then in the window.
    const auto ended = qScopeGuard([&progress] { progress.end(); });
    const std::unique_ptr<platform::ByteSource> bytes = readFile(path, progress);
    if (!bytes || !replaceText(path, *bytes, path, progress))
        return false;
    // Comes before the guard's end(): keys typed during the load are inserted afterwards and so
    // count as a change to the new text.
    countAsUnchanged();
    return true;
}

// A file larger than the editor reads, or no ordinary file, is refused with one message before
// it is read, as a dropped one is; one that holds more than a text holds is refused with one
// message the moment its reading passes the limit, and nothing of it stays in the text.
std::unique_ptr<platform::ByteSource> TestWindow::readFile(const QString &path, LoadProgress &progress)
{
    progress.begin(LoadProgress::Stage::ReadingFile);
    platform::TextRefusal refusal = platform::TextRefusal::None;
    qint64 limit = 0;
    std::unique_ptr<platform::ByteSource> bytes;
    try {
        // reading_ points to the progress within this block only; on leaving, by an exception too,
        // it gets its former value back.
        const QScopedValueRollback reading(reading_, &progress);
        // Reports in two ways: refusal and limit are filled in when there is a reason to tell, and
        // the result is null when nothing was read. The watch moves the progress on and throws
        // ReadingStopped from inside the reading.
        bytes = TextFileBytes::read(path, refusal, limit, testDisplay_->textLimits(), editorfiles::encodingOf(popupText()),
                                    progress.watch());
    } catch (const platform::ReadingStopped &) {
        return nullptr;   // the session ends: the text stays as it is
    }
    // A refusal with its own reason gets its own message, and the return keeps the general one
    // below from following it.
    if (platform::isToldWithItsReason(refusal)) {
        platform::showRefusal(refusal, path, limit);
        return nullptr;
    }
    if (!bytes)
        GUDialogs::showError(openFailure(path), QString());
    return bytes;
}

bool TestWindow::replaceText(const QString &path, platform::ByteSource &bytes, const QString &textName, LoadProgress &progress)
{
    // The text read is composed once, when it is shown with the window's styles.
    const bool inhibited = testDisplay_->setInhibitUpdates(true);
    // The text as it is, with its undo history, set aside while the file is read, and put back
    // whole when the file turns out not to be a text the editor holds or the load is stopped,
    // while it is read or while its pages are set: its name, its changed mark and its kept
    // copy stay as they were meanwhile.
    textBeingReplaced_.emplace(testDisplay_->setTextAside());
    // No new copy is made while the display holds a half-read text.
    keptText_.holdBack();
    const QScopedValueRollback reading(reading_, &progress);
    const auto putBack = [&] {
        testDisplay_->setInhibitUpdates(inhibited);
        // The exchange hands the old text over and empties the optional, so that ownText() looks
        // to the display again.
        testDisplay_->putBack(*std::exchange(textBeingReplaced_, std::nullopt));
        // The copy was held back at the start, so a changed text must ask for it again; an
        // unchanged one needs none.
        if (dirty_)
            keptText_.changed();
    };
    try {
        // The bar, if shown, stands at 1000 of 3000 here and moves to 2000 when the pages begin.
        progress.begin(LoadProgress::Stage::ReadingText);
        // Lives as long as the try block. Like `watched` below it is destroyed before a handler
        // runs, so neither watches the document any more when the old text is put back.
        const FTDocument::ReadingLimits within(*testDisplay_->getDoc(), testDisplay_->textLimits(), progress.watch());
        editorfiles::setContent(*testDisplay_, path, bytes, editorfiles::encodingOf(popupText()));
        within.check();
        progress.begin(LoadProgress::Stage::SettingPages);
        // begin() never throws, so a stop already asked for is noticed here, before the pages are
        // set.
        progress.checkStopped();
        // Updates are allowed again only now: the composition in showNewText then runs once, with
        // the styles in place and under the watch.
        testDisplay_->setInhibitUpdates(inhibited);
        const FTDocument::CompositionWatch watched(*testDisplay_->getDoc(), progress.watch());
        showNewText();
        // The last moment to stop: up to here the old text can still be put back.
        progress.checkStopped();
    } catch (const platform::TextBeyondLimits &beyond) {
        // Put back before the message, so that the user reads it over the restored text.
        putBack();
        platform::dialogs().message(beyond.fileMessage(path), QStringLiteral("Es wurde nichts eingelesen."));
        return false;
    } catch (const platform::ReadingStopped &) {
        // No message: whoever stopped the load knows of it.
        putBack();
        return false;
    } catch (const std::exception &) {
        // Handlers are tried in order, so this general one has to stay last.
        putBack();
        GUDialogs::showError(openFailure(path), QString());
        return false;
    }
    // The text replaced goes once the new one is on the screen, its release not before it.
    testDisplay_->letGoOnceDrawn(*std::exchange(textBeingReplaced_, std::nullopt));
    // Set only on success. The title still shows the old name until loadFile calls
    // countAsUnchanged.
    currentFile_ = textName;
    return true;
}

void TestWindow::showNewText()
{
    // The window's styles go in before the redraw, so the text is laid out with them present.
    loadCharacterStyles();
    loadParagraphStyles();
    testDisplay_->updateFull();
}

// A loaded text counts as unchanged, under its file's name.
void TestWindow::newTextLoaded()
{
    showNewText();
    countAsUnchanged();
}

void TestWindow::countAsUnchanged()
{
    // Sets the mark directly, not through markDirty, so it takes effect even while inhibitDirty_
    // is set.
    dirty_ = false;
    keptText_.discard();
    showTitle();
}

// A saved text counts as unchanged, under the name of its new file.
void TestWindow::textSavedAs(const QString &path)
{
    // First the name, because countAsUnchanged builds the title from it.
    currentFile_ = path;
    countAsUnchanged();
}

void TestWindow::export_Action()
{
    saveFormattedAs();
}

// True only when the text is really in the file. mayGiveUpText relies on this: a cancelled dialog
// or a failed write must not let the text go.
bool TestWindow::saveFormattedAs()
{
    platform::FileRequest request;
    request.title = QStringLiteral("Als RTF-Text oder XML-Dokument speichern");
    request.filter = QStringLiteral("RTF (*.rtf);;") + DemoFiletypes::RUZ_XML().filter();
    request.suggestedName = getName() + QStringLiteral(".rtf");
    const QString path = platform::dialogs().saveFile(request);
    if (path.isEmpty())
        return false;
    bool written = false;
    platform::WriteFailure failure = platform::WriteFailure::None;
    {
        // The block ends the busy cursor before an error message can appear.
        const platform::BusyCursor busy(platform::BusyCursor::After::Dialog);
        written = editorfiles::saveFormatted(*testDisplay_->getDoc(), path, &failure);
    }
    if (!written) {
        const QFileInfo file(path);
        GUDialogs::showError(QStringLiteral("Kann Datei nicht speichern \"%1\".").arg(file.fileName()),
                             platform::writeFailureText(failure, path));
        return false;
    }
    textSavedAs(path);
    return true;
}

void TestWindow::export1_Action()
{
    // An encoding other than UTF-8 has to be confirmed first; declining ends the whole save before
    // a file is chosen.
    if (popupText() != QLatin1String("UTF-8")) {
        platform::Question question;
        question.message = QStringLiteral("Soll in der Codierung %1 gespeichert werden?").arg(popupText());
        question.explanation = QStringLiteral("Texte für das Programm (Zeugnisbemerkungen u.ä.) müssen in UTF-8 gespeichert werden.");
        question.actionCaption = QStringLiteral("Speichern");
        question.cancelCaption = QStringLiteral("Abbruch");
        if (!platform::dialogs().confirm(question))
            return;
    }
    platform::FileRequest request;
    request.title = QStringLiteral("Als reinen Text sichern");
    request.filter = QStringLiteral("Text (*.txt)");
    request.suggestedName = getName() + QStringLiteral(".txt");
    const QString path = platform::dialogs().saveFile(request);
    if (!path.isEmpty())
        Speichern(path);
}

// True means the file was written, not that it holds everything: in that second case the text
// stays marked as changed.
bool TestWindow::Speichern(const QString &path)
{
    bool written = false;
    bool holdsAll = false;
    {
        const platform::BusyCursor busy(platform::BusyCursor::After::Dialog);
        const FTDocument::PlainText plain = testDisplay_->getDoc()->getPlainText();
        bool everyCharacter = false;
        written = editorfiles::savePlainText(plain.text, path, editorfiles::encodingOf(popupText()), &everyCharacter);
        // Both must hold. A text with a picture saved in UTF-8 may lose no character and is still
        // not complete.
        holdsAll = plain.holdsAll && everyCharacter;
    }
    if (!written) {
        GUDialogs::showError(QStringLiteral("Kann Datei nicht speichern \"%1\".").arg(QFileInfo(path).fileName()), QString());
        return false;
    }
    // A plain text that lacks part of the text (its pictures, its formats, characters the
    // encoding has no bytes for) is not the text saved: the text is named by the file, but
    // counts as changed from now on, and is kept, whatever it was before (the file may be the
    // one it came from, which no longer holds it).
    if (!holdsAll) {
        currentFile_ = path;
        // Follows the new name, since markDirty also refreshes the title.
        markDirty(true);
        return true;
    }
    textSavedAs(path);
    return true;
}

void TestWindow::FindButton1111_Action()
{
    platform::FileRequest request;
    request.title = QStringLiteral("HTML-Export");
    request.filter = FileTypes::filter(QStringLiteral("HTML"));
    request.suggestedName = getName() + QStringLiteral(".html");
    const QString path = platform::dialogs().saveFile(request);
    if (path.isEmpty())
        return;
    bool written = false;
    {
        const platform::BusyCursor busy(platform::BusyCursor::After::Dialog);
        // An export only: neither the text's name nor its changed mark is touched, so closing
        // still asks about unsaved changes.
        written = editorfiles::saveHtml(*testDisplay_, path);
    }
    if (!written)
        GUDialogs::showError(QStringLiteral("Kann Datei nicht speichern \"%1\".").arg(QFileInfo(path).fileName()), QString());
}

void TestWindow::PushButton1_Action()
{
    if (!DateiverwaltungUa::ConfirmDelete(QStringLiteral("en die Textattribute")))
        return;
    // Remembered before the conversion, which can itself report changes and set dirty_.
    const bool changed = dirty_;
    try {
        const platform::BusyCursor busy(platform::BusyCursor::After::Dialog);
        if (!testDisplay_->convertToPlainText())
            return;   // beyond the text's limits: it stays as it was, and the refusal was said
    } catch (const std::exception &) {
        testDisplay_->updateFull();
        GUDialogs::showError(QStringLiteral("Kann Datei nicht umwandeln"), QString());
        return;
    }
    // A changed text still differs from its file (or has none): it stays changed, and its kept
    // copy follows the conversion. An unchanged one holds nothing its file lacks.
    if (changed)
        showNewText();
    else
        newTextLoaded();
}

void TestWindow::AutoButton1_Action()
{
    // Changes the display reports during printing do not mark an unchanged text as changed.
    inhibitDirty_ = true;
    printEditorText(*testDisplay_);
    inhibitDirty_ = false;
}

void TestWindow::Ausgang1_Action()
{
    // close() leads to closeEvent, which calls confirmClosing again; that call returns at once,
    // because the text is now saved or closingConfirmed_ is set.
    if (confirmClosing())
        close();
}

// A changed text is given up only when the user says so: the button `giveUpCaption` gives it
// up, "Speichern" keeps it in a file first (the formatted save), "Abbruch" (and Escape) keeps
// it. Nothing is given up here: the caller does that once the text has gone.
bool TestWindow::mayGiveUpText(const QString &explanation, const QString &giveUpCaption)
{
    if (!dirty_)
        return true;
    const QString answer = GUDialogs::showChoice(changedMessage, explanation, giveUpCaption, saveCaption);
    // The saving answer counts only if the save succeeded. An answer that is neither caption keeps
    // the text.
    return answer == giveUpCaption || (answer == saveCaption && saveFormattedAs());
}

bool TestWindow::mayReplaceText()
{
    return mayGiveUpText(replaceExplanation, replaceCaption);
}

// Closing asks about a changed text; once answered, the window closes without asking again.
bool TestWindow::confirmClosing()
{
    if (!dirty_ || closingConfirmed_)
        return true;
    // A refusal leaves this false, so the next attempt to close asks again.
    closingConfirmed_ = mayGiveUpText(changedExplanation, closeCaption);
    // The text is now saved or given up, so its copy is no longer needed.
    if (closingConfirmed_)
        keptText_.discard();
    return closingConfirmed_;
}

bool TestWindow::mayProgramEnd()
{
    TestWindow *editor = openWindow();
    // Without an open editor nothing stands in the way. If the user refuses, the window is brought
    // to the front, so that the text that holds up the end is in view.
    if (!editor || editor->confirmClosing())
        return true;
    editor->show();
    globalsModule::bringToFront(*editor);
    return false;
}

void TestWindow::raender1_Action()
{
    FTDocument &doc = *testDisplay_->getDoc();
    // The popup names the paper of the document's page; none when it is none of the listed.
    const int oldIndex = pagemargins::paperIndex(doc.getPageWidth(), doc.getPageHeight());
    int index = oldIndex;
    DocumentMarginsWindow dialog(doc.getLeftMargin(), doc.getRightMargin(), doc.getTopMargin(),
                                 doc.getBottomMargin(), oldIndex, {doc.getPageWidth(), doc.getPageHeight()}, this);
    dialog.exec();
    if (!dialog.getResult())
        return;
    double left = 0;
    double right = 0;
    double top = 0;
    double bottom = 0;
    dialog.getMargins(left, right, top, bottom, index);
    // Reads the document anew at each call, so the values before and after can be compared.
    const auto geometry = [&doc] {
        return QList<double>{doc.getPageWidth(), doc.getPageHeight(), doc.getLeftMargin(), doc.getRightMargin(),
                             doc.getTopMargin(), doc.getBottomMargin()};
    };
    const QList<double> before = geometry();
    PaperSize paper{0, 0};
    // The page size is set only when another paper was chosen. A page stored as 595/72 = 8.264
    // inches wide is listed as A4 and keeps that width, instead of becoming 8.27, when only
    // margins are edited. An index of -1 sets no size either.
    if (index != oldIndex && pagemargins::paperSize(index, paper))
        testDisplay_->setPageSize(paper.width, paper.height);
    testDisplay_->setMargins(left, right, top, bottom);
    // Confirming the dialog without changing a value does not mark the text as changed.
    if (geometry() != before)
        refresh();
}

void TestWindow::adjustParagraph()
{
    FTDocument &doc = *testDisplay_->getDoc();
    const int caretParagraph = doc.getInsertionOffset().paragraph;
    // Without a caret there is no paragraph whose values the dialog could show.
    if (caretParagraph < 0)
        return;
    // The dialog starts with the values of the caret's paragraph, even when the selection covers
    // others with different ones; applying gives them all the same five values.
    ParagraphWindow dialog(doc, paragraphmargins::of(doc, caretParagraph), this);
    dialog.exec();
    if (!dialog.getResult())
        return;
    // Both start at the caret's paragraph, which is the range if getSelectedParagraphIndexes
    // leaves them alone.
    int first = caretParagraph;
    int last = caretParagraph;
    doc.getSelectedParagraphIndexes(first, last);
    const ParagraphMargins margins = dialog.getMargins();
    // Checked before the undo step is opened: if apply refused later, a step without a change
    // would be left behind.
    if (!paragraphmargins::fit(doc, margins.left, margins.right, margins.first))
        return;
    RUZUndoManager &undo = *testDisplay_->getUndoManager();
    // The undo manager needs the paragraphs before and after the change, so apply must stay
    // between these two calls.
    undo.saveOriginalParagraph(QStringLiteral("Paragraph Margins"));
    paragraphmargins::apply(doc, first, last, margins);
    undo.saveNewParagraph();
    refresh();
}

bool TestWindow::Event_CancelClose(bool appQuitting)
{
    // True keeps the window open. When the program is quitting, the question is not even asked.
    return !appQuitting && !confirmClosing();
}

void TestWindow::loadCharacterStyles()
{
    FTDocument &doc = *testDisplay_->getDoc();
    const auto add = [&](const char *name, const std::function<void(FTCharacterStyle &)> &set) {
        // A style the document already has is left alone: a loaded text keeps its own "Title", and
        // repeated calls add nothing twice.
        if (doc.hasCharacterStyle(QLatin1String(name)))
            return;
        auto style = std::make_shared<FTCharacterStyle>(testDisplay_, QLatin1String(name));
        set(*style);
        doc.addCharacterStyle(style);
    };
    add("Title", [](FTCharacterStyle &s) { s.setFontName(QStringLiteral("Helvetica")); s.setFontSize(18); s.setBold(true); });
    add("Emphasis", [](FTCharacterStyle &s) { s.setBold(true); s.setItalic(true); });
    add("Figure", [](FTCharacterStyle &s) {
        s.setFontName(QStringLiteral("Helvetica"));
        s.setFontSize(10);
        s.setItalic(true);
        s.setTextColor(QColor(255, 0, 0));
    });
}

void TestWindow::loadParagraphStyles()
{
    FTDocument &doc = *testDisplay_->getDoc();
    const auto add = [&](const char *name, const std::function<void(FTParagraphStyle &)> &set) {
        // As with the character styles, the document's own definition wins. The two kinds are
        // looked up separately, so "Title" can exist in both.
        if (doc.hasParagraphStyle(QLatin1String(name)))
            return;
        auto style = std::make_shared<FTParagraphStyle>(testDisplay_, QLatin1String(name));
        set(*style);
        doc.addParagraphStyle(style);
    };
    add("Indented", [](FTParagraphStyle &s) { s.setLeftMargin(0.4); s.setRightMargin(0.3); s.setLineSpacing(1.0); });
    add("Title", [](FTParagraphStyle &s) { s.setBold(true); s.setAlignment(2); });
    add("Wild and Crazy", [](FTParagraphStyle &s) {
        s.setFontName(QStringLiteral("Helvetica"));
        s.setFontSize(14);
        s.setBold(true);
        s.setItalic(true);
        s.setUnderline(true);
        s.setTextColor(QColor(255, 0, 0));
        s.setAlignment(3);
        s.setLeftMargin(1.0);
    });
}

void TestWindow::closeEvent(QCloseEvent *event)
{
    // Ignoring the event leaves the window open with its text.
    if (Event_CancelClose(false)) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
    // The window is about to be deleted; after this, instance() makes a new one instead of
    // returning this one.
    SingleWindow<TestWindow>::forget();
}

void TestWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Centred at the first showing only, so a window the user has moved stays where it is when
    // shown again.
    if (!centred_) {
        centred_ = true;
        testDisplay_->setFocus();
        globalsModule::WindowToCenter(*this);
    }
}
