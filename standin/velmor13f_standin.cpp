// Stands in for the outside tool during development: shows the arguments it received, one a line,
// and appends them to a record that tests read. Never installed.
//
// The record is the file named by VELMOR_STANDIN_RECORD, or velmor13f.record beside this program.
// Each start appends one block: "argc=<n>", then "argv[i]=<argument>" for i >= 1, then an empty line.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

std::string RecordPath(const char* argv0)
{
    if (const char* path = std::getenv("VELMOR_STANDIN_RECORD"); path && *path)
        return path;
    std::string self = argv0;
    char resolved[4096];
    if (const ssize_t n = readlink("/proc/self/exe", resolved, sizeof resolved - 1); n > 0)
        self.assign(resolved, std::size_t(n));
    const std::size_t slash = self.find_last_of('/');
    return (slash == std::string::npos ? std::string() : self.substr(0, slash + 1)) + "velmor13f.record";
}

} // namespace

int main(int argc, char** argv)
{
    std::string block = "argc=" + std::to_string(argc) + "\n";
    for (int i = 1; i < argc; ++i)
        block += "argv[" + std::to_string(i) + "]=" + argv[i] + "\n";
    block += "\n";

    const std::string record = RecordPath(argv[0]);
    if (std::FILE* file = std::fopen(record.c_str(), "a")) {
        std::fputs(block.c_str(), file);
        std::fclose(file);
    } else {
        std::perror(record.c_str());
    }

    std::printf("velmor13f.exe (stand-in) received %d argument(s):\n", argc - 1);
    for (int i = 1; i < argc; ++i)
        std::printf("%s\n", argv[i]);
    std::fflush(stdout);

    // In a terminal window, keep it open until the user has read it.
    if (isatty(STDIN_FILENO)) {
        std::printf("\nPress Enter to close this window.\n");
        std::getchar();
    }
    return 0;
}
