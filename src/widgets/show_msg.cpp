/*
 * Shows a text in a single dark dialog that is resized for each new text. `showText` measures the
 * text, sizes window and label to it and brings the window up; the resize event then puts the
 * button back near the lower edge. Closing ends in `finished`, which clears the accessor, so the
 * next message gets a new window.
 */
#include "show_msg.h"

#include "control_builders.h"
#include "core/window_helpers.h"
#include "platform/single_window.h"
#include "widgets/window_placement.h"

#include <QLabel>
#include <QPushButton>

namespace {

constexpr int WindowWidth = 662;
constexpr int InitialHeight = 290;
constexpr int TextLeft = 20;
constexpr int TextTop = 16;
constexpr int TextSize = 14;
constexpr int ButtonWidth = 44;
constexpr int ButtonHeight = 20;
constexpr int ButtonBottomGap = 11;
// Window height = text height + this: the text's top, the gap to the button, the button and
// the gap under it.
constexpr int HeightBesideText = 53;

} // namespace

ShowMSG *ShowMSG::instance()
{
    return SingleWindow<ShowMSG>::get([] { return new ShowMSG; });
}

ShowMSG::ShowMSG()
    : QDialog(nullptr)
{
    setAttribute(Qt::WA_DeleteOnClose);
    // A closed window is gone for the accessor at once, even before it is deleted.
    connect(this, &QDialog::finished, this, [] { SingleWindow<ShowMSG>::forget(); });
    // These flags leave a title bar without a close button; the OK button and the Escape key still
    // close the window.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QString());
    setMinimumSize(64, 64);
    setFixedSize(WindowWidth, InitialHeight);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(0x1C1C1C));
    setPalette(colours);
    createControls();
    connect(PushClose_, &QPushButton::clicked, this, &ShowMSG::PushClose_Action);
}

ShowMSG::~ShowMSG() = default;

void ShowMSG::createControls()
{
    message_ = new QLabel(this);
    message_->setGeometry(TextLeft, TextTop, WindowWidth - 2 * TextLeft, 221);
    message_->setWordWrap(true);
    message_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Plain text keeps characters such as < and & in a message from being read as markup.
    message_->setTextFormat(Qt::PlainText);
    controls::setTextSize(message_, TextSize);
    QPalette text = message_->palette();
    text.setColor(QPalette::WindowText, QColor(0xD6D6D6));
    message_->setPalette(text);
    message_->setTextInteractionFlags(Qt::NoTextInteraction);

    PushClose_ = new QPushButton(QStringLiteral("OK"), this);
    PushClose_->setGeometry((WindowWidth - ButtonWidth) / 2, 259, ButtonWidth, ButtonHeight);
    // Push buttons in a dialog are auto-default unless told otherwise; switched off, Return does
    // not press OK.
    PushClose_->setAutoDefault(false);
    PushClose_->setDefault(false);
}

void ShowMSG::showText(const QString &text)
{
    const int textHeight = globalsModule::messageTextHeight(message_->font(), text);
    // A text 100 pixels high gives a window of 153: the text ends at 116 and the button begins at
    // 153 - 11 - 20 = 122.
    setFixedSize(WindowWidth, textHeight + HeightBesideText);
    message_->resize(message_->width(), textHeight);
    message_->setText(text);
    globalsModule::bringToFront(*this);
}

// The constructor sets the size before the button exists. That is harmless because Qt holds back a
// hidden window's resize event until the window is shown.
void ShowMSG::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // The button keeps its distance to the window's lower edge.
    PushClose_->move(PushClose_->x(), height() - ButtonBottomGap - ButtonHeight);
}

void ShowMSG::PushClose_Action()
{
    close();
}
