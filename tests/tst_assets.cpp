#include "assets/assets.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

namespace {

// The images of an ICO file by their width, read by its directory, as Windows reads it: the Qt of the
// Windows build has no ICO plugin. A DIB is decoded here, 24-bit or 32-bit with its alpha.
QMap<int, QImage> IcoImages(const QByteArray& ico)
{
    const auto le16 = [&](qsizetype at) { return qFromLittleEndian<quint16>(ico.constData() + at); };
    const auto le32 = [&](qsizetype at) { return qFromLittleEndian<quint32>(ico.constData() + at); };
    QMap<int, QImage> images;
    const int count = ico.size() >= 6 ? le16(4) : 0;
    for (int i = 0; i < count && ico.size() >= 6 + 16 * (i + 1); ++i) {
        const qsizetype entry = 6 + 16 * i;
        const int width = quint8(ico[entry]) ? quint8(ico[entry]) : 256;
        const quint32 offset = le32(entry + 12);
        const QByteArray data = ico.mid(offset, le32(entry + 8));
        if (data.startsWith("\x89PNG")) {
            images[width] = QImage::fromData(data, "PNG").convertToFormat(QImage::Format_ARGB32);
            continue;
        }
        const int bits = le16(offset + 14);
        const int bytes = bits / 8;
        const int rowBytes = (width * bytes + 3) & ~3;
        if ((bits != 24 && bits != 32) || data.size() < 40 + rowBytes * width)
            continue;
        QImage image(width, width, QImage::Format_ARGB32);
        for (int y = 0; y < width; ++y) {
            const char* row = data.constData() + 40 + rowBytes * (width - 1 - y);
            for (int x = 0; x < width; ++x) {
                const auto* p = reinterpret_cast<const uchar*>(row + x * bytes);
                image.setPixel(x, y, qRgba(p[2], p[1], p[0], bytes == 4 ? p[3] : 255));
            }
        }
        images[width] = image;
    }
    return images;
}

QByteArray IcoFile()
{
    QFile file(QStringLiteral(ASSETS_DIR "/window_icon.ico"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The logo's motif: the yellow of its bolt and the light silver of its disc.
bool IsBoltYellow(QRgb pixel)
{
    return qAlpha(pixel) == 255 && qRed(pixel) >= 200 && qGreen(pixel) >= 150 && qBlue(pixel) <= 100;
}

bool IsDiscSilver(QRgb pixel)
{
    return qAlpha(pixel) == 255 && qRed(pixel) >= 170 && qGreen(pixel) >= 170 && qBlue(pixel) >= 200;
}

} // namespace

class tst_Assets : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void picturesLoadWithoutImagePlugins_data();
    void picturesLoadWithoutImagePlugins();
    void windowIconHoldsEverySize();
    void icoHoldsSeveralSizes();
    void iconsShowTheLogosMotif_data();
    void iconsShowTheLogosMotif();

private:
    QTemporaryDir noPlugins_;
};

// The Windows zip ships no image format plugin, so every picture must load with QtGui alone: Qt looks
// for plugins only in an empty folder here.
void tst_Assets::initTestCase()
{
    QVERIFY(noPlugins_.isValid());
    QCoreApplication::setLibraryPaths({noPlugins_.path()});
    QVERIFY(!QImageReader::supportedImageFormats().contains("jpeg"));
}

void tst_Assets::picturesLoadWithoutImagePlugins_data()
{
    QTest::addColumn<QPixmap>("picture");
    QTest::addColumn<QSize>("size");
    QTest::newRow("logo") << LogoPicture() << QSize(80, 81);
    for (const int size : {16, 32, 48, 64, 128, 256})
        QTest::newRow(qPrintable(QStringLiteral("window icon of %1 px").arg(size))) << WindowIcon().pixmap(size)
                                                                                 << QSize(size, size);
}

void tst_Assets::picturesLoadWithoutImagePlugins()
{
    QFETCH(QPixmap, picture);
    QFETCH(QSize, size);
    QCOMPARE(picture.size(), size);
}

// Each size drawn for itself: a task bar that finds 16 pixels only scales them up.
void tst_Assets::windowIconHoldsEverySize()
{
    QList<QSize> sizes = WindowIcon().availableSizes();
    std::sort(sizes.begin(), sizes.end(), [](QSize a, QSize b) { return a.width() < b.width(); });
    QCOMPARE(sizes, (QList<QSize> {{16, 16}, {32, 32}, {48, 48}, {64, 64}, {128, 128}, {256, 256}}));
}

// Read by its directory, as Windows reads it: the Qt of the Windows build has no ICO plugin.
void tst_Assets::icoHoldsSeveralSizes()
{
    QFile file(QStringLiteral(ASSETS_DIR "/window_icon.ico"));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.errorString()));
    const QByteArray ico = file.readAll();
    const auto le16 = [&](qsizetype at) { return qFromLittleEndian<quint16>(ico.constData() + at); };
    const auto le32 = [&](qsizetype at) { return qFromLittleEndian<quint32>(ico.constData() + at); };
    QVERIFY(ico.size() >= 6);
    QCOMPARE(le16(0), quint16(0));
    QCOMPARE(le16(2), quint16(1)); // an icon, not a cursor
    const int count = le16(4);
    QVERIFY(ico.size() >= 6 + 16 * count);
    QList<int> sizes;
    for (int i = 0; i < count; ++i) {
        const qsizetype entry = 6 + 16 * i;
        const int width = quint8(ico[entry]) ? quint8(ico[entry]) : 256;
        const int height = quint8(ico[entry + 1]) ? quint8(ico[entry + 1]) : 256;
        QCOMPARE(width, height);
        const quint32 length = le32(entry + 8), offset = le32(entry + 12);
        QVERIFY(offset + quint64(length) <= quint64(ico.size()) && length >= 40);
        const QByteArray data = ico.mid(offset, length);
        if (data.startsWith("\x89PNG")) {
            QCOMPARE(QImage::fromData(data, "PNG").size(), QSize(width, height));
            // Windows reads a PNG in an icon only as 32-bit ARGB: 8 bits a channel, colour type 6.
            QCOMPARE(le16(entry + 6), quint16(32));
            QCOMPARE(int(quint8(data[24])), 8);
            QCOMPARE(int(quint8(data[25])), 6);
        } else {
            // A DIB: its header, then the picture and its mask, so twice the height.
            QCOMPARE(le32(offset), quint32(40));
            QCOMPARE(int(le32(offset + 4)), width);
            QCOMPARE(int(le32(offset + 8)), 2 * height);
            // The window icon is opaque 24-bit colour; the larger ones carry their alpha.
            QCOMPARE(int(le16(offset + 14)), width == 16 ? 24 : 32);
            QCOMPARE(le16(entry + 6), quint16(width == 16 ? 24 : 32));
        }
        sizes << width;
    }
    QCOMPARE(sizes, (QList<int> {16, 32, 48, 256}));
}

void tst_Assets::iconsShowTheLogosMotif_data()
{
    QTest::addColumn<QImage>("icon");
    QTest::addColumn<bool>("opaque");
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        QTest::newRow(qPrintable(QStringLiteral("window icon of %1 px").arg(size)))
            << WindowIcon().pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32) << (size == 16);
        const QImage png(QStringLiteral(ASSETS_DIR "/icon_%1.png").arg(size));
        QTest::newRow(qPrintable(QStringLiteral("desktop icon of %1 px").arg(size)))
            << png.convertToFormat(QImage::Format_ARGB32) << (size == 16);
    }
    const QMap<int, QImage> ico = IcoImages(IcoFile());
    for (auto image = ico.cbegin(); image != ico.cend(); ++image)
        QTest::newRow(qPrintable(QStringLiteral("program file's icon of %1 px").arg(image.key())))
            << image.value() << (image.key() == 16);
}

// Every icon shows the logo's disc and bolt. Those of 16 pixels, the window icon's own size, are opaque:
// the motif on the logo's sky. The larger ones stand on a transparent background, so that
// they look like the logo and not like a dark square.
void tst_Assets::iconsShowTheLogosMotif()
{
    QFETCH(QImage, icon);
    QFETCH(bool, opaque);
    QVERIFY(!icon.isNull());
    int yellow = 0, silver = 0, clear = 0;
    for (int y = 0; y < icon.height(); ++y) {
        for (int x = 0; x < icon.width(); ++x) {
            const QRgb pixel = icon.pixel(x, y);
            yellow += IsBoltYellow(pixel);
            silver += IsDiscSilver(pixel);
            clear += qAlpha(pixel) < 255;
        }
    }
    QVERIFY2(yellow > 0, "no pixel of the bolt's yellow");
    QVERIFY2(silver > 0, "no pixel of the disc's silver");
    if (opaque) {
        QCOMPARE(clear, 0);
        return;
    }
    const int last = icon.width() - 1;
    for (const QPoint corner : {QPoint(0, 0), QPoint(last, 0), QPoint(0, last), QPoint(last, last)})
        QCOMPARE(qAlpha(icon.pixel(corner)), 0);
    QCOMPARE(qAlpha(icon.pixel(icon.width() / 2, icon.height() / 2)), 255);
}

QTEST_MAIN(tst_Assets)
#include "tst_assets.moc"
