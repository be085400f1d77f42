/*
 * Hands OutsideDesktopSession ready-made SessionFacts and compares its answer with the one
 * expected. The facts come from the table and not from the surroundings, so the rows hold wherever
 * the test runs. Each row sets at most one fact, so a failing row names the fact that was
 * misjudged.
 */
#include "shell/desktop_session.h"

#include <QtTest>

Q_DECLARE_METATYPE(SessionFacts)

// Whether the program stands outside a desktop session, where Qt would abort for want of a platform.
class tst_DesktopSession : public QObject {
    Q_OBJECT
private slots:
    void outside_data();
    void outside();
};

void tst_DesktopSession::outside_data()
{
    QTest::addColumn<SessionFacts>("facts");
    QTest::addColumn<bool>("outside");
    QTest::newRow("nothing") << SessionFacts {} << true;
    QTest::newRow("empty variables, as if unset") << SessionFacts {"", "", "", false, false} << true;
    QTest::newRow("DISPLAY") << SessionFacts {":0", "", "", false, false} << false;
    QTest::newRow("WAYLAND_DISPLAY") << SessionFacts {"", "wayland-0", "", false, false} << false;
    QTest::newRow("QT_QPA_PLATFORM") << SessionFacts {"", "", "offscreen", false, false} << false;
    QTest::newRow("-platform") << SessionFacts {"", "", "", true, false} << false;
    QTest::newRow("X11's -display") << SessionFacts {"", "", "", false, true} << false;
}

void tst_DesktopSession::outside()
{
    QFETCH(SessionFacts, facts);
    QFETCH(bool, outside);
    QCOMPARE(OutsideDesktopSession(facts), outside);
}

// The guiless main makes a QCoreApplication, which loads no platform plugin, so this test itself
// runs without a display.
QTEST_GUILESS_MAIN(tst_DesktopSession)
#include "tst_desktop_session.moc"
