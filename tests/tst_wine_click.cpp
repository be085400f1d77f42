#include "launch/wine_asker.h"
#include "shell/command_button.h"
#include "shell/main_window.h"

#include "dialog_driver.h"
#include "file_fixtures.h"
#include "program_end.h"

#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include <memory>

// The main window with an ANSI Windows tool beside it (this test's folder holds one), run by a wine that is
// a shell script: it answers the short-name helper's question with the short form of the image, once the
// file "hold" is gone, and notes each tool it is given to run.
class tst_WineClick : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void answerOfTheChoiceServesTheClick();
    void pressWhileWineAnswersStartsOnceAfterwards();
    void wineWithoutAnswerGivesTheMessage();
    void closingWhileWineAnswersEndsItsRun();

private:
    QString note(const char* name) const { return m_dir->filePath(QString::fromUtf8(name)); }
    QStringList lines(const char* name) const
    {
        QFile file(note(name));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }
    void choose(const QString& image) { m_window->openImageFromDesktop({image, true}); }
    CommandButton* button(const char* name) const { return m_window->findChild<CommandButton*>(QLatin1String(name)); }

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_image;
    QByteArray m_path;
    frmMain* m_window = nullptr;
};

namespace {

const QString ShortForm = QStringLiteral("Z:\\IMAGE~1.ISO");

// Gone, or a zombie until whoever inherited it reaps it.
bool Ended(const QString& pid)
{
    QFile stat("/proc/" + pid + "/stat");
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray fields = stat.readAll();
    return fields.mid(fields.lastIndexOf(')') + 2, 1) == "Z";
}

} // namespace

void tst_WineClick::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    const QByteArray wine = "#!/bin/sh\n"
                            "case \"$1\" in\n"
                            "*velmor-shortname.exe)\n"
                            "  echo $$ >>\"$FAKE_NOTES/helpers\"\n"
                            "  printf '%s\\n' \"$2\" >>\"$FAKE_NOTES/asked\"\n"
                            "  while [ -e \"$FAKE_NOTES/hold\" ]; do sleep 0.05; done\n"
                            "  printf '%s\\r\\nsame\\r\\n%s\\r\\nchanged\\r\\n%s\\r\\n' \"$FAKE_SHORT\" \"$FAKE_UNIX\" \"$2\" ;;\n"
                            "*) printf '%s\\n' \"$*\" >>\"$FAKE_NOTES/starts\" ;;\n"
                            "esac\n";
    QVERIFY(MakeFileHolding(note("wine"), wine, true));
    QVERIFY(QDir().mkpath(note("prefix/dosdevices")));
    QVERIFY(QFile::link(QStringLiteral("/"), note("prefix/dosdevices/z:")));
    // Letters of no one ANSI code page: every ANSI tool needs the short form.
    m_image = note("łódź 日本.iso");
    QVERIFY(MakeFile(m_image));
    m_path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(m_dir->path()) + ':' + m_path);
    qputenv("WINEPREFIX", QFile::encodeName(note("prefix")));
    qputenv("FAKE_NOTES", QFile::encodeName(m_dir->path()));
    qputenv("FAKE_SHORT", ShortForm.toUtf8());
    qputenv("FAKE_UNIX", QFile::encodeName(m_image));
    m_window = new frmMain;
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void tst_WineClick::cleanup()
{
    delete m_window;
    m_window = nullptr;
    for (const QString& pid : lines("helpers"))
        QTRY_VERIFY2(Ended(pid), qPrintable(pid));
    qputenv("PATH", m_path);
    for (const char* name : {"WINEPREFIX", "FAKE_NOTES", "FAKE_SHORT", "FAKE_UNIX"})
        qunsetenv(name);
    m_dir.reset();
}

// Wine is asked as the image is chosen, and the click starts the tool with that answer at once: a second
// question would be held up, and the tool would not start.
void tst_WineClick::answerOfTheChoiceServesTheClick()
{
    choose(m_image);
    QTRY_COMPARE(lines("asked").size(), 1);
    QTRY_VERIFY(!m_window->findChild<launch::WineAsker*>()->asking());
    QVERIFY(MakeFile(note("hold")));
    QTest::mouseClick(button("Command1"), Qt::LeftButton);
    QTRY_COMPARE(lines("starts").size(), 1);
    QVERIFY2(lines("starts")[0].contains(ShortForm) && lines("starts")[0].endsWith(" g"),
             qPrintable(lines("starts")[0]));
    QCOMPARE(lines("asked").size(), 1);
}

// A press before wine has answered waits for the answer without holding up the window: the menus open,
// and the button shows that it waits. A second press, of either button, starts nothing of its own; the
// first press's tool starts once, when the answer comes.
void tst_WineClick::pressWhileWineAnswersStartsOnceAfterwards()
{
    QVERIFY(MakeFile(note("hold")));
    choose(m_image);
    QTRY_COMPARE(lines("asked").size(), 1);
    QTest::mouseClick(button("Command1"), Qt::LeftButton);
    QVERIFY(button("Command1")->waiting());
    QVERIFY(!button("Command1")->accessibleDescription().isEmpty());
    QCOMPARE(m_window->cursor().shape(), Qt::BusyCursor);
    QTest::mouseClick(button("Command2"), Qt::LeftButton);
    QTest::mouseClick(button("Command1"), Qt::LeftButton);

    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    QTest::keyClick(m_window, Qt::Key_F10);
    auto* datei = m_window->findChild<QMenu*>("mnuDatei");
    QTRY_VERIFY(datei->isVisible());
    QTest::keyClick(datei, Qt::Key_Escape);
    QTRY_VERIFY(!datei->isVisible());
    // Wherever the focus went, the press still shows that it waits.
    QVERIFY(button("Command1")->waiting());
    QVERIFY(!button("Command2")->waiting());
    QVERIFY(lines("starts").isEmpty());

    QVERIFY(QFile::remove(note("hold")));
    QTRY_COMPARE(lines("starts").size(), 1);
    QVERIFY2(lines("starts")[0].contains(ShortForm) && lines("starts")[0].endsWith(" g"),
             qPrintable(lines("starts")[0]));
    QTRY_COMPARE(m_window->cursor().shape(), Qt::ArrowCursor);
    QVERIFY(!button("Command1")->waiting());
    QVERIFY(button("Command1")->accessibleDescription().isEmpty());
    // The question of the choice was the one waited for.
    QCOMPARE(lines("asked").size(), 1);
    // Had a second press been kept for later, its start would follow.
    QVERIFY(!QTest::qWaitFor([&] { return lines("starts").size() > 1; }, 2000));
}

// A wine that does not answer within the bound is ended, and the press is refused with why.
void tst_WineClick::wineWithoutAnswerGivesTheMessage()
{
    m_window->findChild<launch::WineAsker*>()->setBound(std::chrono::seconds(1));
    QVERIFY(MakeFile(note("hold")));
    choose(m_image);
    QString said;
    WhenModalOpens<QMessageBox>([&](QMessageBox* box) {
        said = box->text() + u'\n' + box->informativeText() + u'\n' + box->detailedText();
        box->accept();
    });
    QTest::mouseClick(button("Command2"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!said.isEmpty(), 20000);
    QVERIFY2(said.contains(QStringLiteral("wine gave no answer within 1 seconds.")), qPrintable(said));
    QVERIFY(lines("starts").isEmpty());
    for (const QString& pid : lines("helpers"))
        QTRY_VERIFY2(Ended(pid), qPrintable(pid));
    QTRY_COMPARE(m_window->cursor().shape(), Qt::ArrowCursor);
}

// The end of the program while a press waits for wine does not wait for wine: its run is ended with it.
void tst_WineClick::closingWhileWineAnswersEndsItsRun()
{
    QVERIFY(MakeFile(note("hold")));
    choose(m_image);
    QTRY_COMPARE(lines("asked").size(), 1);
    QTest::mouseClick(button("Command1"), Qt::LeftButton);
    QTimer::singleShot(0, m_window, [this] { m_window->close(); });
    QCOMPARE(RunUntilTheProgramEnds(), 0);
    delete m_window;
    m_window = nullptr;
    for (const QString& pid : lines("helpers"))
        QTRY_VERIFY2(Ended(pid), qPrintable(pid));
    QVERIFY(lines("starts").isEmpty());
}

QTEST_MAIN(tst_WineClick)
#include "tst_wine_click.moc"
