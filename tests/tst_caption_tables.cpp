/*
 * Drives the main window through its language menu and checks what the eye and a screen reader
 * then get: captions, check marks, the notification of the switch, and the names and relations of
 * boxes and value labels. Expected texts come from the fixture's German and English maps, keyed by
 * object name. Each test picks items by triggering their actions, then reads the live window
 * through its widgets or their accessibility interfaces. A new window for each data row keeps one
 * row's language out of the next.
 */
#include "captions/caption_tables.h"
#include "shell/elided_label.h"
#include "shell/main_window.h"

#include "window_captions.h"

#include <QAccessible>
#include <QCheckBox>
#include <QMenu>
#include <QtTest>

class tst_CaptionTables : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls this before each test function and again before each data row, so rows with no
    // choices see the window exactly as it starts.
    void init();
    void cleanup();
    void englishTable();
    void eachItemShowsItsColumn_data();
    void eachItemShowsItsColumn();
    void switchesInAnyOrder_data();
    void switchesInAnyOrder();
    void switchKeepsTheChoiceAndTheBoxes();
    void boxesAreNamedByTheirLabels_data();
    void boxesAreNamedByTheirLabels();
    void valuesSayTheirCaptionAndValue_data();
    void valuesSayTheirCaptionAndValue();
    void longestCaptionIsReadable();

private:
    // Triggers the action as a click on the menu item would, without opening the menu. The name
    // must be that of an action in the window, since the pointer found is used at once.
    void choose(const char* item) { m_window->findChild<QAction*>(QLatin1String(item))->trigger(); }

    // Owned by the test: made in init and deleted in cleanup, which QtTest also runs after a
    // failed check.
    frmMain* m_window = nullptr;
};

void tst_CaptionTables::init()
{
    m_window = new frmMain;
    // A child widget counts as visible only when its window is shown too, and switchesInAnyOrder
    // asks the notification for isVisible.
    m_window->show();
}

void tst_CaptionTables::cleanup()
{
    delete m_window;
}

namespace {

// The window's texts in language, as the fixture has them.
QMap<QString, QString> CaptionsIn(Language language)
{
    // There is no default, so that a compiler which checks switches over enums can point out a
    // Language without a case. The empty map below is only for a value that matches none.
    switch (language) {
    case Language::German:
        return GermanCaptions();
    case Language::English:
        return EnglishCaptions();
    }
    return {};
}

} // namespace

void tst_CaptionTables::englishTable()
{
    choose("mnuEnglish");
    // The comparison gives text, empty when the maps agree, so a failure can print it as its
    // message.
    const QString differences = CaptionDifferences(WindowCaptions(*m_window), EnglishCaptions());
    QVERIFY2(differences.isEmpty(), qPrintable(differences));
}

void tst_CaptionTables::eachItemShowsItsColumn_data()
{
    // The column holds the index into LanguageItems, a plain int, so the item's own type need not
    // be known to the test table. Rows follow the table: an item added there is tested without a
    // change here.
    QTest::addColumn<int>("item");
    for (int item = 0; item < int(LanguageItems.size()); ++item)
        QTest::newRow(LanguageItems[item].objectName) << item;
}

// After every other language, the window shows the item's language, every language item included.
void tst_CaptionTables::eachItemShowsItsColumn()
{
    QFETCH(int, item);
    const LanguageItem& chosen = LanguageItems[item];
    for (const LanguageItem& other : LanguageItems) {
        // Languages are compared, not object names: an item that shares the chosen language is
        // skipped too, so the window is not already in that language through such an item when the
        // chosen one is triggered.
        if (other.language != chosen.language)
            choose(other.objectName);
    }
    choose(chosen.objectName);
    const QString differences = CaptionDifferences(WindowCaptions(*m_window), CaptionsIn(chosen.language));
    QVERIFY2(differences.isEmpty(), qPrintable(differences));
}

void tst_CaptionTables::switchesInAnyOrder_data()
{
    QTest::addColumn<QStringList>("choices");
    QTest::addColumn<bool>("english");
    // With no choices nothing is triggered, so this row checks the starting state itself, its
    // check marks and the hidden notification included.
    QTest::newRow("German at the start") << QStringList() << false;
    QTest::newRow("German at the start changes nothing") << QStringList {"mnuDeutsch"} << false;
    QTest::newRow("English, then German: the first state") << QStringList {"mnuEnglish", "mnuDeutsch"} << false;
    QTest::newRow("English twice is English once") << QStringList {"mnuEnglish", "mnuEnglish"} << true;
    QTest::newRow("back and forth") << QStringList {"mnuEnglish", "mnuDeutsch", "mnuDeutsch", "mnuEnglish"} << true;
}

void tst_CaptionTables::switchesInAnyOrder()
{
    QFETCH(QStringList, choices);
    QFETCH(bool, english);
    for (const QString& item : choices)
        choose(qPrintable(item));
    const QString differences
        = CaptionDifferences(WindowCaptions(*m_window), english ? EnglishCaptions() : GermanCaptions());
    QVERIFY2(differences.isEmpty(), qPrintable(differences));
    // The eye and a screen reader learn the language shown from the items' check marks.
    auto* englishItem = m_window->findChild<QAction*>("mnuEnglish");
    auto* germanItem = m_window->findChild<QAction*>("mnuDeutsch");
    QVERIFY(englishItem->isCheckable() && germanItem->isCheckable());
    // The marks must exclude each other: after "mnuEnglish", "mnuDeutsch" the English item is
    // unchecked and the German one checked, and with no choices likewise.
    QCOMPARE(englishItem->isChecked(), english);
    QCOMPARE(germanItem->isChecked(), !english);
    QAccessibleInterface* menuFace = QAccessible::queryAccessibleInterface(m_window->findChild<QMenu*>("mnuLang"));
    QVERIFY(menuFace);
    // The English item must be the first entry of the menu; the check on the object below fails if
    // the order changes.
    QAccessibleInterface* englishFace = menuFace->child(0);
    QVERIFY(englishFace && englishFace->object() == englishItem && englishFace->state().checkable);
    QCOMPARE(bool(englishFace->state().checked), english);
    // The focus stays where it was: a notification shows, which a reader says, naming the language.
    auto* switched = m_window->findChild<QWidget*>("languageSwitched");
    QAccessibleInterface* switchedFace = QAccessible::queryAccessibleInterface(switched);
    QVERIFY(switchedFace);
    QCOMPARE(switchedFace->role(), QAccessible::Notification);
    // It follows the choosing, not a change of language: "mnuDeutsch" alone leaves the captions as
    // they were, yet the notification must show.
    QCOMPARE(switched->isVisible(), !choices.isEmpty());
    if (!choices.isEmpty())
        QCOMPARE(switchedFace->text(QAccessible::Name), english ? QStringLiteral("English") : QStringLiteral("Deutsch"));
}

// The values are set before the switches, and these go both ways, so neither table may write over
// a value label or touch a box. One box is checked and the other not, so that a reset and a stray
// check would both be noticed.
void tst_CaptionTables::switchKeepsTheChoiceAndTheBoxes()
{
    m_window->findChild<QLabel*>("lblName")->setText("disc.gcm");
    m_window->findChild<QLabel*>("lblSize")->setText("42 bytes");
    m_window->findChild<QCheckBox*>("Check2")->setChecked(true);
    choose("mnuEnglish");
    choose("mnuDeutsch");
    choose("mnuEnglish");
    QCOMPARE(m_window->findChild<QLabel*>("lblName")->text(), QStringLiteral("disc.gcm"));
    QCOMPARE(m_window->findChild<QLabel*>("lblSize")->text(), QStringLiteral("42 bytes"));
    QVERIFY(m_window->findChild<QCheckBox*>("Check2")->isChecked());
    QVERIFY(!m_window->findChild<QCheckBox*>("Check1")->isChecked());
}

// The numbers do not match up: Check1 belongs to Label4 and Check2 to Label3. The expected name is
// read from the fixture under the label's key. The rows with both choices make sure that a name is
// renewed on the way back and not only on the first switch.
void tst_CaptionTables::boxesAreNamedByTheirLabels_data()
{
    QTest::addColumn<QStringList>("choices");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("name");
    const QMap<QString, QString> german = GermanCaptions();
    const QMap<QString, QString> english = EnglishCaptions();
    const QStringList toEnglish {"mnuEnglish"};
    const QStringList back {"mnuEnglish", "mnuDeutsch"};
    QTest::newRow("Check1, German at the start") << QStringList() << "Check1" << "Label4" << german["Label4"];
    QTest::newRow("Check2, German at the start") << QStringList() << "Check2" << "Label3" << german["Label3"];
    QTest::newRow("Check1, English") << toEnglish << "Check1" << "Label4" << english["Label4"];
    QTest::newRow("Check2, English") << toEnglish << "Check2" << "Label3" << english["Label3"];
    QTest::newRow("Check1, English, then German") << back << "Check1" << "Label4" << german["Label4"];
    QTest::newRow("Check2, English, then German") << back << "Check2" << "Label3" << german["Label3"];
}

// A screen reader names each box with the text of its label, in the language shown, and knows the
// label as the box's: the box is labelled by it, and it is the label for the box.
void tst_CaptionTables::boxesAreNamedByTheirLabels()
{
    QFETCH(QStringList, choices);
    QFETCH(QString, box);
    QFETCH(QString, label);
    QFETCH(QString, name);
    for (const QString& item : choices)
        choose(qPrintable(item));
    QAccessibleInterface* boxFace = QAccessible::queryAccessibleInterface(m_window->findChild<QCheckBox*>(box));
    QAccessibleInterface* labelFace = QAccessible::queryAccessibleInterface(m_window->findChild<QLabel*>(label));
    QVERIFY(boxFace && labelFace);
    QCOMPARE(boxFace->text(QAccessible::Name), name);
    QCOMPARE(labelFace->text(QAccessible::Name), name);

    using Related = QList<QPair<QObject*, QAccessible::Relation>>;
    // Turns the interfaces into their objects, so that the lists can be compared by the widgets
    // they stand for.
    const auto related = [](QAccessibleInterface* face, QAccessible::Relation match) {
        Related found;
        for (const auto& [other, relation] : face->relations(match))
            found.append({other->object(), relation});
        return found;
    };
    // Whole lists are compared, so a second label for the box, or a second box for the label,
    // fails as well. The relation tells what the other object is to the one asked: the label is
    // the Label of the box, and the box is Labelled by the label.
    QCOMPARE(related(boxFace, QAccessible::Label), (Related {{labelFace->object(), QAccessible::Label}}));
    QCOMPARE(related(labelFace, QAccessible::Labelled), (Related {{boxFace->object(), QAccessible::Labelled}}));
}

// Value and caption are separate columns because the reader gets them from two objects: for an
// empty name the value label's own name must be "", while the caption still comes from Label1.
void tst_CaptionTables::valuesSayTheirCaptionAndValue_data()
{
    QTest::addColumn<QStringList>("choices");
    QTest::addColumn<QString>("valueLabel");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("captionLabel");
    const QMap<QString, QString> german = GermanCaptions();
    const QMap<QString, QString> english = EnglishCaptions();
    const QStringList toEnglish {"mnuEnglish"};
    const QStringList back {"mnuEnglish", "mnuDeutsch"};
    QTest::newRow("empty name, German at the start") << QStringList() << "lblName" << "" << german["Label1"] << "Label1";
    QTest::newRow("empty size, German at the start") << QStringList() << "lblSize" << "" << german["Label2"] << "Label2";
    QTest::newRow("name, German at the start") << QStringList() << "lblName" << "disc.gcm" << german["Label1"] << "Label1";
    QTest::newRow("size, English") << toEnglish << "lblSize" << "42 bytes" << english["Label2"] << "Label2";
    QTest::newRow("empty name, English") << toEnglish << "lblName" << "" << english["Label1"] << "Label1";
    QTest::newRow("name, English, then German") << back << "lblName" << "disc.gcm" << german["Label1"] << "Label1";
}

// A value label says its value, whole, and never the frame's title when it is empty; it is labelled by the
// caption beside it in the language shown, which knows it as its own: a reader says both.
void tst_CaptionTables::valuesSayTheirCaptionAndValue()
{
    QFETCH(QStringList, choices);
    QFETCH(QString, valueLabel);
    QFETCH(QString, value);
    QFETCH(QString, caption);
    QFETCH(QString, captionLabel);
    auto* shown = m_window->findChild<QLabel*>(valueLabel);
    // Set before the language is chosen, so the value has to outlast the switches as well.
    shown->setText(value);
    for (const QString& item : choices)
        choose(qPrintable(item));
    QAccessibleInterface* valueFace = QAccessible::queryAccessibleInterface(shown);
    QAccessibleInterface* captionFace = QAccessible::queryAccessibleInterface(m_window->findChild<QLabel*>(captionLabel));
    QVERIFY(valueFace && captionFace);
    QCOMPARE(valueFace->text(QAccessible::Name), value);
    QCOMPARE(captionFace->text(QAccessible::Name), caption);
    QCOMPARE(valueFace->role(), QAccessible::StaticText);
    // A reader may take the text from this interface instead of the name, so both must give the
    // whole value. For an empty value the range is 0 to 0 and the text is "".
    QAccessibleTextInterface* valueText = valueFace->textInterface();
    QVERIFY(valueText);
    QCOMPARE(valueText->text(0, valueText->characterCount()), value);

    QList<QObject*> labelledBy;
    for (const auto& [other, relation] : valueFace->relations(QAccessible::Label))
        labelledBy << other->object();
    // Other labels are allowed here, as Qt may also report an enclosing group box as one. In the
    // other direction, below, the caption must belong to this value alone.
    QVERIFY(labelledBy.contains(captionFace->object()));
    QList<QObject*> labelFor;
    for (const auto& [other, relation] : captionFace->relations(QAccessible::Labelled))
        labelFor << other->object();
    QCOMPARE(labelFor, QList<QObject*> {shown});
}

// Measures each English caption on one line in the label's own font, and requires that it fits the
// width inside the label's margins. All four are measured, so it does not matter which is the
// longest; a failure prints the label's name.
void tst_CaptionTables::longestCaptionIsReadable()
{
    choose("mnuEnglish");
    for (const char* name : {"Label1", "Label2", "Label3", "Label4"}) {
        auto* label = m_window->findChild<QLabel*>(name);
        QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->contentsRect().width(), name);
    }
}

// The main function made here creates the application object that widgets need. The moc file is
// included because the class with Q_OBJECT is defined in this source file.
QTEST_MAIN(tst_CaptionTables)
#include "tst_caption_tables.moc"
