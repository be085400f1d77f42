#include "assets/assets.h"

#include <QImageReader>
#include <QtTest>

class tst_Assets : public QObject {
    Q_OBJECT
private slots:
    void windowIconIsSixteenPixels();
    void icoHoldsSeveralSizes();
};

void tst_Assets::windowIconIsSixteenPixels()
{
    QCOMPARE(WindowIcon().availableSizes(), QList<QSize> {QSize(16, 16)});
}

void tst_Assets::icoHoldsSeveralSizes()
{
    QImageReader reader(QStringLiteral(ASSETS_DIR "/window_icon.ico"));
    QVERIFY2(reader.canRead(), qPrintable(reader.errorString()));
    QList<int> sizes;
    do {
        const QImage image = reader.read();
        QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
        QCOMPARE(image.width(), image.height());
        sizes << image.width();
    } while (reader.jumpToNextImage());
    QCOMPARE(sizes, (QList<int> {16, 32, 48, 256}));
}

QTEST_GUILESS_MAIN(tst_Assets)
#include "tst_assets.moc"
