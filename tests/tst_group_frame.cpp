#include "shell/group_frame.h"

#include <QtTest>

// The group frame looks as a group box of the same title, font, palette and state, whether the style
// draws it or its kept drawing is copied, and once any of them changes.
class tst_GroupFrame : public QObject {
    Q_OBJECT
private slots:
    void looksAsAGroupBox_data();
    void looksAsAGroupBox();
};

using Change = std::function<void(QGroupBox& box)>;
Q_DECLARE_METATYPE(Change)

void tst_GroupFrame::looksAsAGroupBox_data()
{
    QTest::addColumn<Change>("change");
    QTest::newRow("as made") << Change([](QGroupBox&) {});
    QTest::newRow("another title") << Change([](QGroupBox& box) { box.setTitle(QStringLiteral("Other title")); });
    QTest::newRow("bold font") << Change([](QGroupBox& box) {
        QFont font = box.font();
        font.setBold(true);
        box.setFont(font);
    });
    QTest::newRow("another palette") << Change([](QGroupBox& box) {
        QPalette palette = box.palette();
        palette.setColor(QPalette::WindowText, Qt::red);
        palette.setColor(QPalette::Window, Qt::yellow);
        box.setPalette(palette);
    });
    QTest::newRow("disabled") << Change([](QGroupBox& box) { box.setEnabled(false); });
    QTest::newRow("resized") << Change([](QGroupBox& box) { box.resize(box.width() + 40, box.height() + 10); });
}

void tst_GroupFrame::looksAsAGroupBox()
{
    QFETCH(Change, change);
    QWidget window;
    window.resize(640, 200);
    GroupFrame frame(QStringLiteral("Image nfo : "), &window);
    QGroupBox box(QStringLiteral("Image nfo : "), &window);
    frame.setGeometry(10, 10, 280, 90);
    box.setGeometry(320, 10, 280, 90);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const auto same = [&] {
        // The first paint of a look is the style's; the frame keeps it from the event loop on.
        const QImage first = frame.grab().toImage();
        QCoreApplication::processEvents();
        const QImage kept = frame.grab().toImage();
        const QImage expected = box.grab().toImage();
        return first == expected && kept == expected;
    };
    QVERIFY(same());
    change(frame);
    change(box);
    QVERIFY(same());
}

QTEST_MAIN(tst_GroupFrame)
#include "tst_group_frame.moc"
