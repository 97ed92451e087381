#include "widgets/control_builders.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// The darkest grey level of the control's painted text.
int darkestLevel(QWidget *control)
{
    const QImage image = control->grab().toImage();
    int darkest = 255;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            darkest = std::min(darkest, qGray(image.pixel(x, y)));
    }
    return darkest;
}

} // namespace

// A disabled label or field shows the style's greyed-out text, whatever colour it was given.
TEST(ControlBuilders, DisabledControlsAreDrawnGreyedOut)
{
    QWidget window;
    window.resize(300, 100);
    QLabel *label = controls::makeLabel(&window, QStringLiteral("ID 123"), {10, 10, 120, 20}, {.colour = Qt::black});
    QLineEdit *field = controls::makeField(&window, {10, 40, 120, 22});
    field->setText(QStringLiteral("12345"));
    for (QWidget *control : std::initializer_list<QWidget *>{label, field}) {
        SCOPED_TRACE(control->metaObject()->className());
        EXPECT_LT(darkestLevel(control), 60);   // enabled: black text
        control->setEnabled(false);
        EXPECT_GT(darkestLevel(control), 80);   // disabled: grey
    }
    EXPECT_EQ(label->palette().color(QPalette::Disabled, QPalette::WindowText),
              QApplication::palette().color(QPalette::Disabled, QPalette::WindowText));
    EXPECT_EQ(label->palette().color(QPalette::Active, QPalette::WindowText), QColor(Qt::black));
}
