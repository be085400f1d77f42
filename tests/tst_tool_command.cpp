/*
 * Checks how the chosen options and the image path become the tool's command. OptionTail turns two
 * check values and a mode letter into a tail with a blank at both ends, or into nothing when a
 * value is grayed. ToolArguments and WindowsCommandLine each take such a tail with an image path
 * and give a list of arguments or one single line. The tail's outer blanks vanish in the list but
 * stay in the line, which is compared character by character.
 */
#include "launch/tool_command.h"

#include <QtTest>

using launch::CheckValue;
using launch::OptionTail;
using launch::ToolArguments;
using launch::WindowsCommandLine;

Q_DECLARE_METATYPE(CheckValue)
Q_DECLARE_METATYPE(std::optional<QString>)

class tst_ToolCommand : public QObject {
    Q_OBJECT
private slots:
    void optionTail_data();
    void optionTail();
    void toolArguments_data();
    void toolArguments();
    void windowsCommandLine_data();
    void windowsCommandLine();
};

void tst_ToolCommand::optionTail_data()
{
    QTest::addColumn<CheckValue>("t");
    QTest::addColumn<CheckValue>("s");
    QTest::addColumn<QChar>("mode");
    // An empty optional means that no tail can be made, which is not the same as a tail without
    // options, " g ".
    QTest::addColumn<std::optional<QString>>("expected");

    const auto C = CheckValue::Clear, X = CheckValue::Checked, G = CheckValue::Grayed;
    QTest::newRow("T and S, 3 GB") << X << X << QChar(u'g') << std::optional<QString>(" T S g ");
    QTest::newRow("T and S, 1,4 GB") << X << X << QChar(u'f') << std::optional<QString>(" T S f ");
    QTest::newRow("T alone") << X << C << QChar(u'g') << std::optional<QString>(" T g ");
    QTest::newRow("S alone") << C << X << QChar(u'f') << std::optional<QString>(" S f ");
    QTest::newRow("no option") << C << C << QChar(u'g') << std::optional<QString>(" g ");
    // One grayed value is enough to give no tail, even when the other one is checked.
    QTest::newRow("T grayed") << G << X << QChar(u'g') << std::optional<QString>();
    QTest::newRow("S grayed") << C << G << QChar(u'f') << std::optional<QString>();
    QTest::newRow("both grayed") << G << G << QChar(u'g') << std::optional<QString>();
}

void tst_ToolCommand::optionTail()
{
    QFETCH(CheckValue, t);
    QFETCH(CheckValue, s);
    QFETCH(QChar, mode);
    QFETCH(std::optional<QString>, expected);
    QCOMPARE(OptionTail(t, s, mode), expected);
}

void tst_ToolCommand::toolArguments_data()
{
    QTest::addColumn<QString>("image");
    QTest::addColumn<QString>("tail");
    QTest::addColumn<QStringList>("expected");

    // The tail is split at its blanks and the empty pieces at both ends are dropped: " T f " gives
    // "T" and "f".
    QTest::newRow("plain path") << "/img/disc.gcm" << " T f " << QStringList {"/img/disc.gcm", "T", "f"};
    // An empty image adds no argument at all; an empty string in the list would reach the tool as
    // a first argument.
    QTest::newRow("no image") << "" << " T S g " << QStringList {"T", "S", "g"};
    // Only the tail is split. The image stays one argument as it is, with no quotes added, since a
    // list needs none.
    QTest::newRow("path with blanks") << "/My Images/a b.iso" << " g " << QStringList {"/My Images/a b.iso", "g"};
    QTest::newRow("path with tab and quotes") << "/x/a\t\"b\".iso" << " g " << QStringList {"/x/a\t\"b\".iso", "g"};
    QTest::newRow("path with shell characters") << "/x/& ; $(rm -rf ~) `id` | > .gcm" << " S f "
                                                << QStringList {"/x/& ; $(rm -rf ~) `id` | > .gcm", "S", "f"};
    // A blank is a path like others: only the empty string counts as no image.
    QTest::newRow("path of a blank") << " " << " g " << QStringList {" ", "g"};
    QTest::newRow("non-ASCII letters") << "/Bilder/Größe ÄÖÜ 日本.iso" << " f " << QStringList {"/Bilder/Größe ÄÖÜ 日本.iso", "f"};
}

void tst_ToolCommand::toolArguments()
{
    QFETCH(QString, image);
    QFETCH(QString, tail);
    QFETCH(QStringList, expected);
    QCOMPARE(ToolArguments(image, tail), expected);
}

void tst_ToolCommand::windowsCommandLine_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QString>("image");
    QTest::addColumn<QString>("tail");
    QTest::addColumn<QString>("expected");

    // The line is the tool, one blank, the image and then the tail, which brings its own blank
    // before T and keeps its last one.
    QTest::newRow("plain paths, byte for byte") << R"(C:\Tools\velmor13f.exe)" << R"(D:\Images\disc.gcm)" << " T f "
                                                << R"(C:\Tools\velmor13f.exe D:\Images\disc.gcm T f )";
    // The blank after the tool stays although the image is empty, and the tail's first blank
    // follows it.
    QTest::newRow("no image: two blanks") << R"(C:\Tools\velmor13f.exe)" << "" << " g "
                                          << R"(C:\Tools\velmor13f.exe  g )";
    QTest::newRow("drive root keeps both backslashes") << R"(C:\\velmor13f.exe)" << R"(C:\disc.gcm)" << " g "
                                                       << R"(C:\\velmor13f.exe C:\disc.gcm g )";
    QTest::newRow("image with blanks") << R"(C:\Tools\velmor13f.exe)" << R"(D:\My Images\disc.gcm)" << " S g "
                                       << R"(C:\Tools\velmor13f.exe "D:\My Images\disc.gcm" S g )";
    QTest::newRow("tool folder with blanks") << R"(C:\Program Files\V\velmor13f.exe)" << R"(D:\disc.gcm)" << " g "
                                             << R"("C:\Program Files\V\velmor13f.exe" D:\disc.gcm g )";
    QTest::newRow("backslashes before the closing quote are doubled")
        << R"(C:\velmor13f.exe)" << R"(D:\My Dir\)" << " g " << R"(C:\velmor13f.exe "D:\My Dir\\" g )";
    // A quote in the path calls for quoting even without a blank. The backslash before it is
    // doubled and one more escapes the quote, so one backslash becomes three.
    QTest::newRow("quote in the image") << R"(C:\velmor13f.exe)" << R"(/x/a\"b)" << " f "
                                        << R"(C:\velmor13f.exe "/x/a\\\"b" f )";
    // & and ; mean something to a shell only, not to the splitting of a command line into
    // arguments.
    QTest::newRow("shell characters need no quotes") << R"(C:\velmor13f.exe)" << R"(D:\a&b;c.iso)" << " g "
                                                     << R"(C:\velmor13f.exe D:\a&b;c.iso g )";
}

void tst_ToolCommand::windowsCommandLine()
{
    QFETCH(QString, tool);
    QFETCH(QString, image);
    QFETCH(QString, tail);
    QFETCH(QString, expected);
    QCOMPARE(WindowsCommandLine(tool, image, tail), expected);
}

QTEST_GUILESS_MAIN(tst_ToolCommand)
#include "tst_tool_command.moc"
