#include "assets/assets.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

class tst_Assets : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void picturesLoadWithoutImagePlugins_data();
    void picturesLoadWithoutImagePlugins();
    void windowIconIsSixteenPixels();
    void icoHoldsSeveralSizes();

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
    QTest::newRow("window icon") << WindowIcon().pixmap(16) << QSize(16, 16);
}

void tst_Assets::picturesLoadWithoutImagePlugins()
{
    QFETCH(QPixmap, picture);
    QFETCH(QSize, size);
    QCOMPARE(picture.size(), size);
}

void tst_Assets::windowIconIsSixteenPixels()
{
    QCOMPARE(WindowIcon().availableSizes(), QList<QSize> {QSize(16, 16)});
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
        }
        sizes << width;
    }
    QCOMPARE(sizes, (QList<int> {16, 32, 48, 256}));
}

QTEST_MAIN(tst_Assets)
#include "tst_assets.moc"
