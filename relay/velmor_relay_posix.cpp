// Reads the error output of a tool that the program started without a terminal on once the program has
// gone, however it went, so that the tool is not ended by a broken pipe, and passes it on to the error
// output it was given:
//   velmor-relay [--lifeline] [--first] (on|off)...
// The program starts it with its descriptors laid out as platform/process/relay_posix.h says, and
// nothing else open but its error output.

#include "platform/process/relay_posix.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

int Usage()
{
    std::fputs("usage: velmor-relay [--lifeline] [--first] (on|off)...\n", stderr);
    return 2;
}

// The whole file from its start, whatever its offset.
std::string ReadWhole(int fd)
{
    std::string bytes;
    struct stat file {};
    if (::fstat(fd, &file) != 0)
        return bytes;
    bytes.resize(std::size_t(file.st_size));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t read = ::pread(fd, bytes.data() + done, bytes.size() - done, off_t(done));
        if (read < 0 && errno == EINTR)
            continue;
        if (read <= 0)
            break;
        done += std::size_t(read);
    }
    bytes.resize(done);
    ::close(fd);
    return bytes;
}

} // namespace

int main(int argc, char** argv)
{
    namespace relay = platform::relay;
    // An error output that nobody reads any more fails the write; the pipes are still read on.
    std::signal(SIGPIPE, SIG_IGN);
    int word = 1;
    const bool lifeline = word < argc && std::strcmp(argv[word], relay::LifelineWord) == 0;
    word += lifeline ? 1 : 0;
    const bool first = word < argc && std::strcmp(argv[word], relay::FirstWord) == 0;
    word += first ? 1 : 0;
    std::vector<char> passOn;
    for (; word < argc; ++word) {
        if (std::strcmp(argv[word], relay::PassOnWord) != 0 && std::strcmp(argv[word], relay::DropWord) != 0)
            return Usage();
        passOn.push_back(std::strcmp(argv[word], relay::PassOnWord) == 0);
    }
    int fd = relay::FirstDescriptor;
    const int lifelineFd = lifeline ? fd++ : -1;
    const std::string firstBytes = first ? ReadWhole(fd++) : std::string();
    std::vector<pollfd> ends;
    for (std::size_t i = 0; i < passOn.size(); ++i)
        ends.push_back({fd++, POLLIN, 0});
    if (lifeline)
        ends.push_back({lifelineFd, POLLIN, 0});
    relay::Run(ends.data(), passOn.data(), passOn.size(), lifeline, firstBytes.data(), firstBytes.size());
}
