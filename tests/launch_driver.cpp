// Presses the "3 GB Image" button's operation once, with both options, on the image named by its first
// argument, on the display it is given, with the tool of its own folder or of the folder named second:
// the terminal checks run the real start through it. It starts as the program does, standard
// descriptors first. With --stay first it stays, as the window does, until it is killed, and says
// "started" once the start has returned.

#include "launch/launch_tool.h"
#include "platform/program_directory.h"
#include "platform/standard_descriptors.h"

#include <QApplication>
#include <QFile>

#include <cstdio>

int main(int argc, char** argv)
{
    platform::OpenClosedStandardDescriptors();
    QApplication app(argc, argv);
    const bool stay = argc > 1 && qstrcmp(argv[1], "--stay") == 0;
    if (stay) {
        --argc;
        ++argv;
    }
    if (argc != 2 && argc != 3) {
        std::fputs("usage: launch_driver [--stay] IMAGE [PROGRAM_FOLDER]\n", stderr);
        return 2;
    }
    const auto programDirectory = argc == 3 ? std::variant<QString, platform::Failure>(QFile::decodeName(argv[2]))
                                            : platform::ProgramDirectory();
    std::optional<platform::Failure> failure;
    if (const auto* folder = std::get_if<QString>(&programDirectory))
        failure = launch::LaunchTool(*folder, launch::CheckValue::Checked, launch::CheckValue::Checked,
                                     QFile::decodeName(argv[1]), u'g');
    else
        failure = std::get<platform::Failure>(programDirectory);
    if (failure) {
        std::fprintf(stderr, "%s\n%s\n", qPrintable(failure->what), qPrintable(failure->why));
        return 1;
    }
    if (!stay)
        return 0;
    std::puts("started");
    std::fflush(stdout);
    return QApplication::exec();
}
