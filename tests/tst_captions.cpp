/*
 * Checks the language switch of the main window against its own first state: init records every
 * text that WindowCaptions reads, and the tests trigger menu items and compare the texts with that
 * record, or with the record after the ten English rows are put in. Texts outside those rows must
 * therefore stay as they were at the start.
 */
#include "captions/caption_tables.h"
#include "shell/elided_label.h"
#include "shell/main_window.h"

#include "window_captions.h"

#include <QCheckBox>
#include <QMenu>
#include <QtTest>

class tst_Captions : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void englishTable();
    void switchesInAnyOrder_data();
    void switchesInAnyOrder();
    void switchKeepsTheChoiceAndTheBoxes();
    void longestCaptionIsReadable();

private:
    void choose(const char* item) { m_window->findChild<QAction*>(QLatin1String(item))->trigger(); }

    frmMain* m_window = nullptr;
    // The window's texts before any choice, taken anew in init for each test and data row.
    QMap<QString, QString> m_first;
};

void tst_Captions::init()
{
    m_window = new frmMain;
    m_window->show();
    m_first = WindowCaptions(*m_window);
}

void tst_Captions::cleanup()
{
    delete m_window;
}

namespace {

// The window's texts with the English table applied: the first texts with the table's ten rows in place.
QMap<QString, QString> English(QMap<QString, QString> captions)
{
    captions["Label1"] = "Title :";
    captions["Label2"] = "Size :";
    captions["Label4"] = "[ T ] Tweak align method (Force all files on 32k.)";
    captions["Label3"] = "[ S ] Auto Detection and Fix Streaming Files";
    captions["mnuDatei"] = "File";
    captions["mnuOpen"] = "Open";
    captions["mnuEnd"] = "Close";
    captions["mnuOption"] = "Perferences";
    captions["mnuLang"] = "Language";
    captions["mnuDeutsch"] = "German";
    return captions;
}

} // namespace

void tst_Captions::englishTable()
{
    choose("mnuEnglish");
    QCOMPARE(WindowCaptions(*m_window), English(m_first));
    for (const char* item : {"mnuEnglish", "mnuDeutsch"})
        QVERIFY(!m_window->findChild<QAction*>(item)->isCheckable());
}

void tst_Captions::switchesInAnyOrder_data()
{
    QTest::addColumn<QStringList>("choices");
    QTest::addColumn<bool>("english");
    QTest::newRow("German at the start changes nothing") << QStringList {"mnuDeutsch"} << false;
    QTest::newRow("English, then German: the first state") << QStringList {"mnuEnglish", "mnuDeutsch"} << false;
    QTest::newRow("English twice is English once") << QStringList {"mnuEnglish", "mnuEnglish"} << true;
    QTest::newRow("back and forth") << QStringList {"mnuEnglish", "mnuDeutsch", "mnuDeutsch", "mnuEnglish"} << true;
}

void tst_Captions::switchesInAnyOrder()
{
    QFETCH(QStringList, choices);
    QFETCH(bool, english);
    for (const QString& item : choices)
        choose(qPrintable(item));
    // Only the last choice counts: "mnuEnglish", "mnuDeutsch" must give back the first texts
    // exactly, with nothing left over from the English table.
    QCOMPARE(WindowCaptions(*m_window), english ? English(m_first) : m_first);
}

void tst_Captions::switchKeepsTheChoiceAndTheBoxes()
{
    m_window->findChild<QLabel*>("lblName")->setText("disc.gcm");
    m_window->findChild<QLabel*>("lblSize")->setText("42 bytes");
    // Only one box is checked, so the end of the test can tell a kept state from one that the
    // switches set alike for both.
    m_window->findChild<QCheckBox*>("Check2")->setChecked(true);
    choose("mnuEnglish");
    choose("mnuDeutsch");
    choose("mnuEnglish");
    QCOMPARE(m_window->findChild<QLabel*>("lblName")->text(), QStringLiteral("disc.gcm"));
    QCOMPARE(m_window->findChild<QLabel*>("lblSize")->text(), QStringLiteral("42 bytes"));
    QVERIFY(m_window->findChild<QCheckBox*>("Check2")->isChecked());
    QVERIFY(!m_window->findChild<QCheckBox*>("Check1")->isChecked());
}

void tst_Captions::longestCaptionIsReadable()
{
    // The captions are measured after the switch, so the English texts have to fit the labels'
    // width.
    choose("mnuEnglish");
    for (const char* name : {"Label1", "Label2", "Label3", "Label4"}) {
        auto* label = m_window->findChild<QLabel*>(name);
        QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->contentsRect().width(), name);
    }
}

QTEST_MAIN(tst_Captions)
#include "tst_captions.moc"
