// Draws the program's pictures: the icon in 16 to 256 pixels (PNG each, for the desktop's icon theme; 16
// is the window icon, opaque, and the larger ones have a transparent background) and as one ICO of
// several sizes for Windows, and the 80 x 81 logo, whose motif the icons show.
// Usage: draw_assets <output folder>

#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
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

// The logo's motif in its own 80 x 81 frame: the disc, and a lightning bolt across it (the tool reworks
// images).
void DrawMotif(QPainter& painter)
{
    DrawDisc(painter, QRectF(8, 6, 64, 64));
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
}

// Where the motif lies in its frame, its outlines included.
const QRectF MotifBounds(7, 3, 66, 76);

void FillWithSky(QPainter& painter, const QRectF& area)
{
    QLinearGradient sky(area.topLeft(), area.bottomLeft());
    sky.setColorAt(0, QColor(10, 30, 90));
    sky.setColorAt(1, QColor(120, 20, 110));
    painter.fillRect(area, sky);
}

constexpr int IconSizes[] = {16, 32, 48, 64, 128, 256};
// Windows shows 16, 32 and 48 in its lists and scales 256 down for the rest.
constexpr int IcoSizes[] = {16, 32, 48, 256};
// The window icon's own size, and the one of its sizes that is opaque: at 16 pixels the motif needs the
// logo's sky behind it to be seen on a light title bar as on a dark one.
constexpr int WindowIconSize = 16;

// The icon: the logo's motif, filling the square; on the logo's sky at the window icon's size, else on a
// transparent background.
QImage Icon(int size)
{
    const bool opaque = size == WindowIconSize;
    QImage image(size, size, opaque ? QImage::Format_RGB888 : QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    if (opaque)
        FillWithSky(painter, QRectF(image.rect()));
    const qreal scale = size / MotifBounds.height();
    painter.translate((size - MotifBounds.width() * scale) / 2, 0);
    painter.scale(scale, scale);
    painter.translate(-MotifBounds.topLeft());
    DrawMotif(painter);
    painter.end();
    return opaque ? image : image.convertToFormat(QImage::Format_ARGB32);
}

QImage Logo()
{
    QImage image(80, 81, QImage::Format_RGB32);
    image.setDotsPerMeterX(DotsPerMeterAt96Dpi);
    image.setDotsPerMeterY(DotsPerMeterAt96Dpi);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    FillWithSky(painter, QRectF(image.rect()));
    DrawMotif(painter);
    return image;
}

// One image of an ICO file: 24-bit colours for an opaque image, 32-bit colours with their alpha for one
// with transparent pixels; the mask marks the fully transparent pixels, for what reads no alpha.
QByteArray IcoBitmapOf(const QImage& image)
{
    const int width = image.width();
    const int height = image.height();
    const bool alpha = image.hasAlphaChannel();
    const int bytesPerPixel = alpha ? 4 : 3;
    const int rowBytes = (width * bytesPerPixel + 3) & ~3;
    const int maskRowBytes = ((width + 31) / 32) * 4;

    QByteArray bitmap;
    auto put16 = [&bitmap](quint16 v) { bitmap.append(char(v & 0xff)).append(char(v >> 8)); };
    auto put32 = [&](quint32 v) { put16(quint16(v & 0xffff)); put16(quint16(v >> 16)); };
    put32(40);
    put32(quint32(width));
    put32(quint32(height * 2)); // the colours and the mask
    put16(1);
    put16(quint16(bytesPerPixel * 8));
    put32(0);
    put32(quint32(rowBytes * height));
    put32(0);
    put32(0);
    put32(0);
    put32(0);
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            const QRgb pixel = image.pixel(x, y);
            bitmap.append(char(qBlue(pixel))).append(char(qGreen(pixel))).append(char(qRed(pixel)));
            if (alpha)
                bitmap.append(char(qAlpha(pixel)));
        }
        bitmap.append(QByteArray(rowBytes - width * bytesPerPixel, '\0'));
    }
    for (int y = height - 1; y >= 0; --y) {
        QByteArray row(maskRowBytes, '\0');
        for (int x = 0; x < width; ++x) {
            if (qAlpha(image.pixel(x, y)) == 0)
                row[x / 8] = char(quint8(row[x / 8]) | (0x80 >> (x % 8)));
        }
        bitmap.append(row);
    }
    return bitmap;
}

QByteArray PngOf(const QImage& image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "png");
    return png;
}

// An ICO file with one image of each size. 256 pixels go in as PNG, which Windows reads only as 32-bit
// ARGB.
QByteArray IcoOf(const QList<QImage>& images)
{
    QList<QByteArray> entries;
    QList<quint16> bitsPerPixel;
    for (const QImage& image : images) {
        const bool png = image.width() >= 256;
        entries << (png ? PngOf(image.convertToFormat(QImage::Format_ARGB32)) : IcoBitmapOf(image));
        bitsPerPixel << (png || image.hasAlphaChannel() ? 32 : 24);
    }

    QByteArray ico;
    auto put16 = [&ico](quint16 v) { ico.append(char(v & 0xff)).append(char(v >> 8)); };
    auto put32 = [&](quint32 v) { put16(quint16(v & 0xffff)); put16(quint16(v >> 16)); };
    put16(0);
    put16(1); // an icon
    put16(quint16(images.size()));
    quint32 offset = quint32(6 + 16 * images.size());
    for (qsizetype i = 0; i < images.size(); ++i) {
        // A size of 256 is written as 0.
        ico.append(char(images[i].width() & 0xff)).append(char(images[i].height() & 0xff));
        ico.append(char(0)).append(char(0));
        put16(1);
        put16(bitsPerPixel[i]);
        put32(quint32(entries[i].size()));
        put32(offset);
        offset += quint32(entries[i].size());
    }
    for (const QByteArray& entry : entries)
        ico.append(entry);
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

    bool ok = true;
    for (int size : IconSizes)
        ok = ok && Icon(size).save(out.filePath(QStringLiteral("icon_%1.png").arg(size)), "png");
    QList<QImage> icoImages;
    for (int size : IcoSizes)
        icoImages << Icon(size);
    // PNG, which QtGui reads itself: a JPEG would need an image format plugin at start.
    ok = ok && Icon(WindowIconSize).save(out.filePath(QStringLiteral("window_icon.png")), "png")
        && Write(out.filePath(QStringLiteral("window_icon.ico")), IcoOf(icoImages))
        && Logo().save(out.filePath(QStringLiteral("logo.png")), "png");
    if (!ok) {
        std::fprintf(stderr, "draw_assets: cannot write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
