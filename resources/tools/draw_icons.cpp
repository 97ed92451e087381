// Draws the program's own icons: the three day marks of the date picker and the two red
// information marks. Build and run (writes the PNG files into the given folder):
//   g++ -std=c++20 -fPIC draw_icons.cpp $(pkg-config --cflags --libs Qt6Gui) -o draw_icons
//   QT_QPA_PLATFORM=offscreen ./draw_icons ../icons
#include <QColor>
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

namespace {

// A day mark: a rounded tile in the mark's colour with a darker rim.
QImage dayMark(const QColor &colour)
{
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour.darker(130), 1.0));
    painter.setBrush(colour);
    painter.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
    return image;
}

// An information mark: a white "i" on a red disc.
QImage infoMark(int size, const QColor &colour)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour.darker(140), 1.0));
    painter.setBrush(colour);
    painter.drawEllipse(QRectF(0.5, 0.5, size - 1, size - 1));
    painter.setPen(Qt::white);
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setBold(true);
    font.setPixelSize(size * 3 / 4);
    painter.setFont(font);
    painter.drawText(QRect(0, 0, size, size), Qt::AlignCenter, QStringLiteral("i"));
    return image;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    bool ok = true;
    ok &= dayMark(QColor(0xe0, 0x7a, 0x8f)).save(folder.filePath(QStringLiteral("rose.png")));
    ok &= dayMark(QColor(0xf7, 0xc6, 0xd0)).save(folder.filePath(QStringLiteral("rosa.png")));
    ok &= dayMark(QColor(0xf5, 0xe0, 0x4c)).save(folder.filePath(QStringLiteral("gelb.png")));
    ok &= infoMark(22, QColor(0xcc, 0x22, 0x22)).save(folder.filePath(QStringLiteral("InfominiRot.png")));
    ok &= infoMark(16, QColor(0xcc, 0x22, 0x22)).save(folder.filePath(QStringLiteral("InfominiRot2.png")));
    return ok ? 0 : 1;
}
