/*
 * Checks ArmsOf against a table: for a box character it must give the kind of line towards each
 * side of the cell, and for other characters an empty optional. Each row of armsOf_data carries
 * one character and its expected arms, and armsOf runs once for each row.
 */
#include "credits/box_arms.h"

#include <QtTest>

#include <optional>

using MaybeArms = std::optional<BoxArms>;
// Test columns keep their values by metatype, so the optional is declared as one.
Q_DECLARE_METATYPE(MaybeArms)

class tst_BoxArms : public QObject {
    Q_OBJECT
private slots:
    void armsOf_data();
    void armsOf();
};

void tst_BoxArms::armsOf_data()
{
    QTest::addColumn<QString>("character");
    QTest::addColumn<MaybeArms>("arms");
    constexpr Arm o = Arm::None, s = Arm::Single, d = Arm::Double;
    // up, down, left, right
    QTest::newRow("─ runs across") << QStringLiteral("─") << MaybeArms(BoxArms {o, o, s, s});
    QTest::newRow("┌ opens down and to the right") << QStringLiteral("┌") << MaybeArms(BoxArms {o, s, o, s});
    QTest::newRow("┴ joins from above") << QStringLiteral("┴") << MaybeArms(BoxArms {s, o, s, s});
    QTest::newRow("║ runs up and down, double") << QStringLiteral("║") << MaybeArms(BoxArms {d, d, o, o});
    QTest::newRow("╝ closes from above and the left") << QStringLiteral("╝") << MaybeArms(BoxArms {d, o, d, o});
    QTest::newRow("╬ crosses double") << QStringLiteral("╬") << MaybeArms(BoxArms {d, d, d, d});
    QTest::newRow("╒ single down, double to the right") << QStringLiteral("╒") << MaybeArms(BoxArms {o, s, o, d});
    QTest::newRow("╖ double down, single to the left") << QStringLiteral("╖") << MaybeArms(BoxArms {o, d, s, o});
    QTest::newRow("╟ double up and down, single to the right") << QStringLiteral("╟") << MaybeArms(BoxArms {d, d, o, s});
    QTest::newRow("╧ single up, double across") << QStringLiteral("╧") << MaybeArms(BoxArms {s, o, d, d});
    QTest::newRow("╪ single up and down, double across") << QStringLiteral("╪") << MaybeArms(BoxArms {s, s, d, d});
    // An empty optional is not the same as four times Arm::None: the two compare unequal, so a
    // BoxArms without lines would fail here.
    QTest::newRow("a full block") << QStringLiteral("█") << MaybeArms();
    QTest::newRow("a letter") << QStringLiteral("A") << MaybeArms();
    // Box characters that code page 437 lacks are left to the font.
    QTest::newRow("a heavy corner") << QStringLiteral("┏") << MaybeArms();
    QTest::newRow("a round corner") << QStringLiteral("╭") << MaybeArms();
}

void tst_BoxArms::armsOf()
{
    QFETCH(QString, character);
    QFETCH(MaybeArms, arms);
    // One UTF-16 unit is enough, as no character in the table needs a surrogate pair. A failure
    // names the row, not the arms found.
    QVERIFY(ArmsOf(character.at(0).unicode()) == arms);
}

QTEST_MAIN(tst_BoxArms)
#include "tst_box_arms.moc"
