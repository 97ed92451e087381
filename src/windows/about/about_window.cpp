#include "settings/about_window.h"

#include "core/window_helpers.h"
#include "platform/single_window.h"
#include "platform/files.h"
#include "settings/installer.h"
#include "settings/program_version.h"
#include "settings/screenshot.h"
#include "settings/update_check.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QUrl>

namespace {

struct LabelLook {
    QColor color = Qt::black;
    Qt::Alignment alignment = Qt::AlignHCenter | Qt::AlignTop;
    bool bold = false;
    bool underline = false;
    int pointSize = 0;   // 0: the system's size
};

QLabel *makeLabel(QWidget *parent, const QString &text, const QRect &geometry, const LabelLook &look)
{
    auto *label = new QLabel(text, parent);
    label->setGeometry(geometry);
    label->setAlignment(look.alignment);
    label->setWordWrap(text.contains(QLatin1Char('\n')));
    label->setTextFormat(Qt::PlainText);
    QFont font = QApplication::font();
    font.setBold(look.bold);
    font.setUnderline(look.underline);
    if (look.pointSize > 0)
        font.setPointSize(look.pointSize);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, look.color);
    label->setPalette(palette);
    return label;
}

} // namespace

AboutWindow *AboutWindow::instance()
{
    return SingleWindow<AboutWindow>::get([] { return new AboutWindow; });
}

bool AboutWindow::isOpen()
{
    return SingleWindow<AboutWindow>::current() != nullptr;
}

void AboutWindow::showWindow()
{
    AboutWindow *window = instance();
    globalsModule::bringToFront(*window);
}

void AboutWindow::closeIfOpen()
{
    if (AboutWindow *window = SingleWindow<AboutWindow>::current())
        window->close();
}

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
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                           | Qt::WindowMinimizeButtonHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
    Layout();
    Event_Open();
}

void AboutWindow::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    if (event->isAccepted())
        SingleWindow<AboutWindow>::forget();
}

void AboutWindow::Layout()
{
    setWindowTitle(QString());
    setFixedSize(496, 376);

    const QColor darkCyan(0, 83, 87);
    staticText1_ = makeLabel(this, QStringLiteral("Verwaltung von Neigungs-, Förder- und Projektkursen\nvon"),
                             QRect(98, 91, 296, 50), {});
    staticText2_ = makeLabel(this, QStringLiteral("Velorin"), QRect(24, 16, 452, 61),
                             {.color = QColor(4, 179, 0), .bold = true, .pointSize = 48});
    staticText3_ = makeLabel(this, QStringLiteral("Velorin-Team, Musterstadt"), QRect(137, 140, 222, 20),
                             {.color = QColor(210, 6, 11), .bold = true});
    staticText4_ = makeLabel(this, QStringLiteral("Version vom "), QRect(162, 336, 89, 20), {.color = darkCyan});
    staticText5_ = makeLabel(this, kProgramVersionDate, QRect(257, 336, 88, 20),
                             {.color = QColor(0, 80, 81), .alignment = Qt::AlignLeft | Qt::AlignTop, .bold = true});
    staticText9_ = makeLabel(this, QStringLiteral("Updates:\n"), QRect(147, 178, 91, 17), {});
    staticText10_ = makeLabel(this, QUrl(webAddress()).host() + QLatin1Char('\n'), QRect(231, 178, 99, 17),
                              {.color = QColor(0, 0, 255), .underline = true});
    staticText11_ = makeLabel(this, mailAddress(), QRect(189, 199, 170, 20), {.underline = true});
    staticText12_ = makeLabel(this, QStringLiteral("Mail:"), QRect(153, 200, 38, 20),
                              {.alignment = Qt::AlignLeft | Qt::AlignTop});

    pushButton2_ = new QPushButton(QStringLiteral("Lomar-Install"), this);
    pushButton2_->setGeometry(106, 288, 112, 20);
    pushButton2_->setAutoDefault(false);

    staticText15_ = makeLabel(this, QStringLiteral("'Velorin' beenden und Installationsprogramm starten\n\n"),
                              QRect(230, 285, 179, 32), {.color = QColor(5, 17, 255), .pointSize = 11});

    bevelButton1_ = new QPushButton(QStringLiteral("Die letzten Programmänderungen"), this);
    bevelButton1_->setGeometry(98, 242, 321, 22);
    QFont bold = bevelButton1_->font();
    bold.setBold(true);
    bevelButton1_->setFont(bold);
    bevelButton1_->setFocusPolicy(Qt::NoFocus);
    bevelButton1_->setAutoDefault(false);
    // The change log needs the text editor's viewer; until it is installed the button rests.
    bevelButton1_->setEnabled(cAutoUpdate::canShowChangeLog());

    for (QLabel *link : {staticText10_, staticText11_}) {
        link->setCursor(Qt::PointingHandCursor);
        link->installEventFilter(this);
    }
    connect(pushButton2_, &QPushButton::clicked, this, &AboutWindow::PushButton2_Action);
    connect(bevelButton1_, &QPushButton::clicked, this, &AboutWindow::BevelButton1_Action);
}

void AboutWindow::Event_Open()
{
    globalsModule::WindowToCenter(*this);
}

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
    return QWidget::eventFilter(watched, event);
}

void AboutWindow::StaticText10_MouseDown()
{
    platform::openUrl(QUrl(webAddress()));
}

void AboutWindow::StaticText11_MouseDown()
{
    platform::openUrl(QUrl(QStringLiteral("mailto:") + mailAddress()));
}

void AboutWindow::PushButton2_Action()
{
    DateiverwaltungUa::Updateladen();
}

void AboutWindow::BevelButton1_Action()
{
    cAutoUpdate().CheckVersion1(DateiverwaltungUa::openWindowsFrontToBack().value(0));
}
