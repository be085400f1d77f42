/*
 * Checks how a filter text of description and pattern pairs, parted by "|", becomes Qt's filter
 * strings, and how a file name or a filter as Qt shows it leads back to the number of its pair.
 * Pairs count from 1, and 0 means that none fits. Qt Test runs each test once per row of the _data
 * slot named after it.
 */
#include "platform/ui/name_filters.h"

#include <QtTest>

using platform::FilterIndexFor;
using platform::FilterIndexOfShown;
using platform::QtNameFilters;

// The open dialog's filter text as Qt's dialog takes it, and which filter lists a file.
class tst_NameFilters : public QObject {
    Q_OBJECT
private slots:
    void qtFilters_data();
    void qtFilters();
    void filterOfAFile_data();
    void filterOfAFile();
    void filterOfWhatQtShows_data();
    void filterOfWhatQtShows();
};

namespace {

// The second pattern, *iSO, lacks the dot that its description shows, so "disciso" gets 2 only if
// the pattern is matched and not the description.
const QString Images = QStringLiteral("GCM (*.GCM)|*.GCM|GCiSO (*.iSO)|*iSO");

} // namespace

void tst_NameFilters::qtFilters_data()
{
    QTest::addColumn<QString>("filterText");
    QTest::addColumn<QStringList>("filters");
    QTest::newRow("the images: the pattern, not the shown one, in the last group")
        << Images << QStringList {"GCM (*.GCM) (*.GCM)", "GCiSO (*.iSO) (*iSO)"};
    // A ";" parts patterns within one pair; Qt takes them parted by spaces inside one pair of
    // brackets.
    QTest::newRow("several patterns") << "Discs|*.gcm;*.iso" << QStringList {"Discs (*.gcm *.iso)"};
    QTest::newRow("a description without its pattern is dropped") << "GCM (*.GCM)|*.GCM|Odd" << QStringList {"GCM (*.GCM) (*.GCM)"};
    QTest::newRow("empty") << "" << QStringList();
}

void tst_NameFilters::qtFilters()
{
    QFETCH(QString, filterText);
    QFETCH(QStringList, filters);
    QCOMPARE(QtNameFilters(filterText), filters);
}

void tst_NameFilters::filterOfAFile_data()
{
    QTest::addColumn<QString>("fileTitle");
    QTest::addColumn<int>("index");
    QTest::newRow("GCM") << "DISC.GCM" << 1;
    QTest::newRow("gcm in small letters: case does not count") << "disc.gcm" << 1;
    QTest::newRow("iso with a dot") << "disc.iso" << 2;
    QTest::newRow("iso without a dot") << "disciso" << 2;
    QTest::newRow("ISO in capitals") << "DISC.ISO" << 2;
    QTest::newRow("neither") << "disc.bin" << 0;
    QTest::newRow("GCM inside, not at the end") << "disc.gcm.bak" << 0;
    QTest::newRow("no file") << "" << 0;
}

void tst_NameFilters::filterOfAFile()
{
    QFETCH(QString, fileTitle);
    QFETCH(int, index);
    QCOMPARE(FilterIndexFor(Images, fileTitle), index);
}

void tst_NameFilters::filterOfWhatQtShows_data()
{
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("index");
    QTest::newRow("the description, as listed without details") << "GCiSO (*.iSO)" << 2;
    // With or without the appended pattern, the shown text must lead to the same pair.
    QTest::newRow("Qt's whole filter") << "GCM (*.GCM) (*.GCM)" << 1;
    QTest::newRow("something else") << "All files (*)" << 0;
}

void tst_NameFilters::filterOfWhatQtShows()
{
    QFETCH(QString, shown);
    QFETCH(int, index);
    QCOMPARE(FilterIndexOfShown(Images, shown), index);
}

// No application object exists while these tests run, so the functions they call must work without
// one.
QTEST_APPLESS_MAIN(tst_NameFilters)
#include "tst_name_filters.moc"
