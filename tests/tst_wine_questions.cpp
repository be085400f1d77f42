/*
 * Checks which questions are put to wine for a given tool, image and helper, without wine ever
 * answering. Before each test a fresh temporary folder is filled with a wine script, a prefix and
 * the helper, and PATH and WINEPREFIX are pointed at it; afterwards the environment is put back.
 * The tests then place a tool and an image in that folder and compare the questions returned. The
 * knowledge object handed from call to call lets them see what carries over between choices.
 */
#include "launch/console_facts.h"

#include "file_fixtures.h"

#include <QtTest>

#include <memory>

// The questions to wine that the choice of an image asks ahead of the click, in a program folder of the
// test's own: a wine on PATH (never run here), a prefix whose drive Z: is the root, and the helper beside
// the tool.
class tst_WineQuestions : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void questionsOfAChoice_data();
    void questionsOfAChoice();
    void anotherToolFileIsLookedAtAgain();

private:
    QString path(const QString& name) const { return m_dir->filePath(name); }
    QList<launch::WineQuestion> questionsFor(const QString& image, launch::ChoiceKnowledge& known) const
    {
        return launch::WineQuestionsFor(m_dir->path(), image, platform::IdentityOf(image), m_noAnswers, known);
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    QByteArray m_path;
    // Gives no answer to any question, so a question that is due stays open and shows up in the
    // returned list.
    const launch::WineAnswerSource m_noAnswers = [](const launch::WineQuestion&) {
        return std::optional<platform::ShortPath>();
    };
};

namespace {

const QString AnsiTool = QStringLiteral(WINDOWS_ANSI_STANDIN);
const QString WideTool = QStringLiteral(WINDOWS_STANDIN);
const QString LinuxTool = QStringLiteral("linux");

bool PutTool(const QString& tool, const QString& at)
{
    // QFile::copy refuses to overwrite, so a tool placed earlier in the same test has to go first.
    QFile::remove(at);
    // LinuxTool is a marker and no path: a shell script is written for it, while the other two are
    // copied from real files.
    if (tool == LinuxTool)
        return MakeFileHolding(at, "#!/bin/sh\n", true);
    return QFile::copy(tool, at);
}

} // namespace

void tst_WineQuestions::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(MakeFileHolding(path("wine"), "#!/bin/sh\nexit 1\n", true));
    QVERIFY(QDir().mkpath(path("prefix/dosdevices")));
    QVERIFY(QFile::link(QStringLiteral("/"), path("prefix/dosdevices/z:")));
    QVERIFY(QFile::copy(WideTool, path("velmor-shortname.exe")));
    m_path = qgetenv("PATH");
    // The folder goes in front, so its wine is found before an installed one.
    qputenv("PATH", QFile::encodeName(m_dir->path()) + ':' + m_path);
    qputenv("WINEPREFIX", QFile::encodeName(path("prefix")));
}

void tst_WineQuestions::cleanup()
{
    qputenv("PATH", m_path);
    qunsetenv("WINEPREFIX");
    // Deletes the folder with all that the test put in it.
    m_dir.reset();
}

void tst_WineQuestions::questionsOfAChoice_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QString>("image");
    QTest::addColumn<bool>("helperChangeableByOthers");
    QTest::addColumn<bool>("asked");
    // Letters of no one ANSI code page.
    const QString outsideAnsi = QStringLiteral("łódź 日本.iso");
    QTest::newRow("ANSI tool, a name outside the code page: asked") << AnsiTool << outsideAnsi << false << true;
    QTest::newRow("ANSI tool, a short ASCII name") << AnsiTool << "disc.iso" << false << false;
    QTest::newRow("wide tool") << WideTool << outsideAnsi << false << false;
    QTest::newRow("no Windows program") << LinuxTool << outsideAnsi << false << false;
    // Differs from the first row only in the helper's permissions, so these alone turn the
    // question off.
    QTest::newRow("a helper that another account can change is not run") << AnsiTool << outsideAnsi << true << false;
}

void tst_WineQuestions::questionsOfAChoice()
{
    QFETCH(QString, tool);
    QFETCH(QString, image);
    QFETCH(bool, helperChangeableByOthers);
    QFETCH(bool, asked);
    QVERIFY(PutTool(tool, path("velmor13f.exe")));
    QVERIFY(MakeFile(path(image)));
    if (helperChangeableByOthers)
        QVERIFY(QFile::setPermissions(path("velmor-shortname.exe"),
                                      QFile::permissions(path("velmor-shortname.exe")) | QFile::WriteOther));
    launch::ChoiceKnowledge known;
    const QList<launch::WineQuestion> questions = questionsFor(path(image), known);
    if (!asked) {
        QCOMPARE(questions, QList<launch::WineQuestion>());
        return;
    }
    // A wrong count ends the test here, before questions[0] could reach into an empty list.
    QCOMPARE(questions.size(), 1);
    QCOMPARE(questions[0].identity, platform::IdentityOf(path(image)));
    QCOMPARE(questions[0].question.helper, path("velmor-shortname.exe"));
    // Only the end is compared, as the temporary folder's name in front changes from run to run.
    QVERIFY2(questions[0].question.windowsPath.endsWith(QStringLiteral("\\łódź 日本.iso")),
             qPrintable(questions[0].question.windowsPath));
    // The next choice, with all of it known, asks the same.
    QCOMPARE(questionsFor(path(image), known), questions);
}

// What was learned of the tool holds only for its file: another one in its place is read again.
void tst_WineQuestions::anotherToolFileIsLookedAtAgain()
{
    const QString image = path(QStringLiteral("łódź 日本.iso"));
    QVERIFY(MakeFile(image));
    // Shared by all three calls on purpose: with the path unchanged, the counts 0, 1, 0 come out
    // only if each swapped tool is read anew.
    launch::ChoiceKnowledge known;
    QVERIFY(PutTool(LinuxTool, path("velmor13f.exe")));
    QCOMPARE(questionsFor(image, known).size(), 0);
    QVERIFY(PutTool(AnsiTool, path("velmor13f.exe")));
    QCOMPARE(questionsFor(image, known).size(), 1);
    QVERIFY(PutTool(WideTool, path("velmor13f.exe")));
    QCOMPARE(questionsFor(image, known).size(), 0);
}

// Runs on a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(tst_WineQuestions)
#include "tst_wine_questions.moc"
