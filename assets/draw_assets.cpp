// Draws the program's pictures: the 16 x 16 window icon (PNG, and ICO for Windows) and the 80 x 81 logo.
// Usage: draw_assets <output folder>

#include <QColor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtEndian>

#include <cstdio>

namespace {

constexpr int DotsPerMeterAt96Dpi = 3780;

// A disc seen from above: a silver ring with a rainbow sheen and a hole.
void DrawDisc(QPainter& painter, const QRectF& bounds)
{
    const QPointF centre = bounds.center();
    QRadialGradient sheen(centre, bounds.width() / 2);
    sheen.setColorAt(0.0, QColor(235, 235, 245));
    sheen.setColorAt(0.45, QColor(180, 200, 235));
    sheen.setColorAt(0.7, QColor(230, 190, 225));
    sheen.setColorAt(1.0, QColor(150, 160, 180));
    painter.setPen(QPen(QColor(60, 60, 80), bounds.width() / 40));
    painter.setBrush(sheen);
    painter.drawEllipse(bounds);
    const qreal hole = bounds.width() * 0.18;
    painter.setBrush(QColor(30, 30, 50));
    painter.drawEllipse(centre, hole, hole);
}

QImage WindowIcon()
{
    QImage image(16, 16, QImage::Format_RGB888);
    image.fill(QColor(20, 40, 110));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    DrawDisc(painter, QRectF(1.5, 1.5, 13, 13));
    return image;
}

QImage Logo()
{
    QImage image(80, 81, QImage::Format_RGB32);
    image.setDotsPerMeterX(DotsPerMeterAt96Dpi);
    image.setDotsPerMeterY(DotsPerMeterAt96Dpi);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 81);
    sky.setColorAt(0, QColor(10, 30, 90));
    sky.setColorAt(1, QColor(120, 20, 110));
    painter.fillRect(image.rect(), sky);
    DrawDisc(painter, QRectF(8, 6, 64, 64));
    // A lightning bolt across the disc: the tool reworks images.
    QPainterPath bolt;
    bolt.moveTo(46, 4);
    bolt.lineTo(30, 42);
    bolt.lineTo(42, 42);
    bolt.lineTo(32, 78);
    bolt.lineTo(54, 34);
    bolt.lineTo(42, 34);
    bolt.closeSubpath();
    painter.setPen(QPen(QColor(90, 40, 0), 1.5));
    painter.setBrush(QColor(255, 200, 30));
    painter.drawPath(bolt);
    return image;
}

// An ICO file with one 24-bit image and an all-clear mask: fully opaque.
QByteArray IcoOf(const QImage& image)
{
    const int width = image.width();
    const int height = image.height();
    const int rowBytes = (width * 3 + 3) & ~3;
    const int maskRowBytes = ((width + 31) / 32) * 4;
    const int imageBytes = 40 + rowBytes * height + maskRowBytes * height;

    QByteArray ico;
    auto put16 = [&ico](quint16 v) { ico.append(char(v & 0xff)).append(char(v >> 8)); };
    auto put32 = [&](quint32 v) { put16(quint16(v & 0xffff)); put16(quint16(v >> 16)); };
    put16(0);
    put16(1); // an icon
    put16(1); // one image
    ico.append(char(width)).append(char(height)).append(char(0)).append(char(0));
    put16(1);
    put16(24);
    put32(quint32(imageBytes));
    put32(6 + 16);
    put32(40);
    put32(quint32(width));
    put32(quint32(height * 2)); // the colours and the mask
    put16(1);
    put16(24);
    put32(0);
    put32(quint32(rowBytes * height));
    put32(0);
    put32(0);
    put32(0);
    put32(0);
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            const QRgb pixel = image.pixel(x, y);
            ico.append(char(qBlue(pixel))).append(char(qGreen(pixel))).append(char(qRed(pixel)));
        }
        ico.append(QByteArray(rowBytes - width * 3, '\0'));
    }
    ico.append(QByteArray(maskRowBytes * height, '\0'));
    return ico;
}

bool Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: draw_assets <output folder>\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));

    const QImage icon = WindowIcon();
    QImageWriter logoWriter(out.filePath(QStringLiteral("logo.jpg")), "jpeg");
    logoWriter.setQuality(90);
    logoWriter.setProgressiveScanWrite(true);
    const bool ok = icon.save(out.filePath(QStringLiteral("window_icon.png")), "png")
        && Write(out.filePath(QStringLiteral("window_icon.ico")), IcoOf(icon)) && logoWriter.write(Logo());
    if (!ok) {
        std::fprintf(stderr, "draw_assets: cannot write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
