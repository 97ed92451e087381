/*
 * Shows the change log in a single window that is reused while it is open. showChangeLog fetches
 * or makes that window, empties its display, reads the RTF into the document and brings the window
 * forward. A closed viewer deletes itself, so closeEvent also removes it from SingleWindow, and
 * the next call makes a new one. The controls are placed for a fixed base size, and anchors_ moves
 * them on each resize.
 */
#include "editor/textwindow1.h"

#include "editor/editor_display.h"

#include "platform/single_window.h"
#include "richtext/control/ft_scrollbar.h"
#include "richtext/control/vezevozad_ezid.h"
#include "richtext/model/ft_document.h"
#include "widgets/auto_button.h"
#include "widgets/control_builders.h"
#include "widgets/icons.h"
#include "widgets/window_placement.h"

#include <QCloseEvent>
#include <QLabel>

namespace {

const QSize changeLogWindowSize(792, 842);

} // namespace

Textwindow1 *Textwindow1::instance()
{
    // The lambda stands inside a member function and may therefore call the private constructor.
    return SingleWindow<Textwindow1>::get([] { return new Textwindow1; });
}

void Textwindow1::showChangeLog(const QByteArray &rtf)
{
    Textwindow1 *viewer = instance();
    VezevozadEzid *display = viewer->TestDisplay();
    // Set before open() is called, so the handler is in place when the display opens.
    display->Open = [viewer] { viewer->TestDisplay_Open(); };
    display->open();
    try {
        // A viewer that was still open holds the earlier text, which would otherwise remain.
        display->deleteAll();
        display->getDoc()->setRTF(rtf);
    } catch (const std::exception &) {
        // The reader keeps what it could read of a malformed file; that is shown.
    }
    // Stands after the try block so that a partly read text is drawn as well.
    display->updateFull();
    viewer->setWindowTitle(QStringLiteral("Letzte Änderungen"));
    viewer->show();
    globalsModule::bringToFront(*viewer);
}

Textwindow1::Textwindow1()
{
    setObjectName(QStringLiteral("Textwindow1"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    resize(changeLogWindowSize);
    setMinimumSize(300, 300);
    CreateControls();
    // The buttons are null until CreateControls has run, so they are connected only now.
    connect(autoButton1_, &AutoButton::Action, this, &Textwindow1::AutoButton1_Action);
    connect(ausgang1_, &AutoButton::Action, this, &Textwindow1::Ausgang1_Action);
}

void Textwindow1::TestDisplay_Open()
{
    setEditorXmlIdentity(*testDisplay_->getDoc());
}

void Textwindow1::CreateControls()
{
    testDisplay_ = makeEditorDisplay(this, QString(), 14, QString());
    testDisplay_->setGeometry(20, 12, 752, 747);
    controls::LabelLook centred;
    centred.pointSize = 11;
    centred.alignment = Qt::AlignHCenter;
    label1_ = controls::makeLabel(this, QStringLiteral("Drucken"), QRect(639, 809, 58, 14), centred);
    label1_->setObjectName(QStringLiteral("Label1"));
    autoButton1_ = controls::makePictureButton(this, icons::Print(), QRect(652, 778, 30, 27));
    autoButton1_->setObjectName(QStringLiteral("AutoButton1"));
    ausgang1_ = controls::makePictureButton(this, icons::Exit1(), QRect(743, 783, 29, 22));
    ausgang1_->setObjectName(QStringLiteral("Ausgang1"));
    // The reference size is the one the constructor gave to resize(), for which the rectangles
    // above are written.
    anchors_.anchor(testDisplay_, Anchors::All, changeLogWindowSize);
    for (QWidget *control : {static_cast<QWidget *>(label1_), static_cast<QWidget *>(autoButton1_),
                             static_cast<QWidget *>(ausgang1_)})
        anchors_.anchor(control, Anchors::Right | Anchors::Bottom, changeLogWindowSize);
}

void Textwindow1::AutoButton1_Action()
{
    printEditorText(*testDisplay_);
}

void Textwindow1::Ausgang1_Action()
{
    close();
}

void Textwindow1::closeEvent(QCloseEvent *event)
{
    // The base class goes first, because the result is read from the event: a refused close leaves
    // the viewer registered.
    QWidget::closeEvent(event);
    if (event->isAccepted())
        SingleWindow<Textwindow1>::forget();
}

void Textwindow1::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    anchors_.apply(size());
}

void Textwindow1::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Show events come again when the window is shown again or restored. Centring only on the
    // first leaves it where the user has moved it.
    if (!centred_) {
        centred_ = true;
        globalsModule::WindowToCenter(*this);
    }
}
