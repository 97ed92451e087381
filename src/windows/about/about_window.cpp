/*
 * Shows program details with links for web and mail, and starts the installer or the change log
 * from two buttons. The constructor builds the controls, connects them and centres the window, in
 * that order, since each step uses what the one before made. The links are plain labels whose
 * mouse presses reach the handlers through an event filter. The accessor holds at most one window
 * and is cleared when a close is accepted.
 */
#include "about_window.h"

#include "editor/test_window.h"
#include "platform/files.h"
#include "platform/single_window.h"
#include "settings/installer.h"
#include "settings/program_version.h"
#include "widgets/screenshot.h"
#include "settings/update_check.h"
#include "widgets/control_builders.h"
#include "widgets/window_placement.h"
#include "windows/menu/fixed_window.h"

#include <QCloseEvent>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QUrl>

using controls::LabelLook;
using controls::makeLabel;

namespace {

// Labels of this window are centred at the top unless the layout says otherwise.
constexpr Qt::Alignment AboutCentred = Qt::AlignHCenter | Qt::AlignTop;
constexpr Qt::Alignment AboutLeft = Qt::AlignLeft | Qt::AlignTop;

} // namespace

AboutWindow *AboutWindow::instance()
{
    // The update check closes the window after each outcome; it knows no windows itself.
    cAutoUpdate::setAfterCheck(&AboutWindow::closeIfOpen);
    return SingleWindow<AboutWindow>::get([] { return new AboutWindow; });
}

// Only looks the window up; unlike `instance`, it creates none.
bool AboutWindow::isOpen()
{
    return SingleWindow<AboutWindow>::current() != nullptr;
}

void AboutWindow::showWindow()
{
    AboutWindow *window = instance();
    globalsModule::bringToFront(*window);
}

// May run while one of the window's own button handlers is still active: with delete-on-close, Qt
// deletes the window later from the event loop, not inside `close`.
void AboutWindow::closeIfOpen()
{
    if (AboutWindow *window = SingleWindow<AboutWindow>::current())
        window->close();
}

// The label and the click handler both take the address from here, so the text shown and the page
// opened stay in step. The string is made on the first call and lives until the program ends, so
// the reference stays valid.
const QString &AboutWindow::webAddress()
{
    static const QString address = QStringLiteral("http://velorin.example");
    return address;
}

const QString &AboutWindow::mailAddress()
{
    static const QString address = QStringLiteral("info@velorin.example");
    return address;
}

AboutWindow::AboutWindow()
{
    setAttribute(Qt::WA_DeleteOnClose);
    Layout();
    connectHandlers();
    Event_Open();
}

void AboutWindow::closeEvent(QCloseEvent *event)
{
    QMainWindow::closeEvent(event);
    // A refused close leaves the window open; forgetting it then would let `instance` create a
    // second one.
    if (event->isAccepted())
        SingleWindow<AboutWindow>::forget();
}

void AboutWindow::Layout()
{
    // The controls are placed in the widget returned here, not directly in the main window.
    QWidget *w = setUpFixedWindow(this, QString(), {496, 376});

    const QColor darkCyan(0, 83, 87);
    staticText1_ = makeLabel(w, QStringLiteral("Verwaltung von Neigungs-, Förder- und Projektkursen\nvon"),
                             {98, 91, 296, 50}, {.alignment = AboutCentred, .multiLine = true});
    staticText2_ = makeLabel(w, QStringLiteral("Velorin"), {24, 16, 452, 61},
                             {.colour = QColor(4, 179, 0), .pointSize = 48, .bold = true, .alignment = AboutCentred});
    staticText3_ = makeLabel(w, QStringLiteral("Velorin-Team, Musterstadt"), {137, 140, 222, 20},
                             {.colour = QColor(210, 6, 11), .bold = true, .alignment = AboutCentred});
    staticText4_ = makeLabel(w, QStringLiteral("Version vom "), {162, 336, 89, 20}, {.colour = darkCyan, .alignment = AboutCentred});
    staticText5_ = makeLabel(w, kProgramVersionDate, {257, 336, 88, 20},
                             {.colour = QColor(0, 80, 81), .bold = true, .alignment = AboutLeft});
    staticText9_ = makeLabel(w, QStringLiteral("Updates:\n"), {147, 178, 91, 17}, {.alignment = AboutCentred, .multiLine = true});
    // Only the host part of the web address is shown, while the click opens the whole address.
    staticText10_ = makeLabel(w, QUrl(webAddress()).host() + QLatin1Char('\n'), {231, 178, 99, 17},
                              {.colour = QColor(0, 0, 255), .underline = true, .alignment = AboutCentred, .multiLine = true});
    staticText11_ = makeLabel(w, mailAddress(), {189, 199, 170, 20}, {.underline = true, .alignment = AboutCentred});
    staticText12_ = makeLabel(w, QStringLiteral("Mail:"), {153, 200, 38, 20}, {.alignment = AboutLeft});

    pushButton2_ = controls::makePushButton(w, QStringLiteral("Lomar-Install"), {106, 288, 112, 20});

    staticText15_ = makeLabel(w, QStringLiteral("'Velorin' beenden und Installationsprogramm starten\n\n"),
                              {230, 285, 179, 32},
                              {.colour = QColor(5, 17, 255), .pointSize = 11, .alignment = AboutCentred, .multiLine = true});

    bevelButton1_ = controls::makePushButton(w, QStringLiteral("Die letzten Programmänderungen"), {98, 242, 321, 22});
    QFont bold = bevelButton1_->font();
    bold.setBold(true);
    bevelButton1_->setFont(bold);
    bevelButton1_->setFocusPolicy(Qt::NoFocus);
    // The change log needs the text editor's viewer; until it is installed the button rests.
    bevelButton1_->setEnabled(cAutoUpdate::canShowChangeLog());
}

// Must run after `Layout`, because it uses the labels and buttons created there.
void AboutWindow::connectHandlers()
{
    // A QLabel has no clicked signal, so this window watches the events of both labels and gives
    // them the hand cursor as the sign of a link.
    for (QLabel *link : {staticText10_, staticText11_}) {
        link->setCursor(Qt::PointingHandCursor);
        link->installEventFilter(this);
    }
    connect(pushButton2_, &QPushButton::clicked, this, &AboutWindow::PushButton2_Action);
    connect(bevelButton1_, &QPushButton::clicked, this, &AboutWindow::BevelButton1_Action);
}

void AboutWindow::Event_Open()
{
    // The window is not shown yet, so its frame does not count in the centring.
    globalsModule::WindowToCenter(*this);
}

// Reacts to the press, not the release, and to whichever mouse button was used. Answering true
// ends the event there, so the label does not see it; everything else goes on to the base class.
bool AboutWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == staticText10_) {
            StaticText10_MouseDown();
            return true;
        }
        if (watched == staticText11_) {
            StaticText11_MouseDown();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void AboutWindow::StaticText10_MouseDown()
{
    platform::openUrl(QUrl(webAddress()));
}

void AboutWindow::StaticText11_MouseDown()
{
    // The mailto scheme makes the system open its mail program with the address filled in.
    platform::openUrl(QUrl(QStringLiteral("mailto:") + mailAddress()));
}

void AboutWindow::PushButton2_Action()
{
    // Passes the function itself, not its answer, so whether the program may end can be asked at
    // the time it matters.
    DateiverwaltungUa::Updateladen(TestWindow::mayProgramEnd);
}

// The front window, normally this one after the click, is handed to the check; `value(0)` gives a
// null pointer instead of failing when the list is empty. The check can close this window through
// the callback set in `instance`, so code added after the call should not count on the window
// still being open.
void AboutWindow::BevelButton1_Action()
{
    cAutoUpdate().CheckVersion1(DateiverwaltungUa::openWindowsFrontToBack().value(0));
}
