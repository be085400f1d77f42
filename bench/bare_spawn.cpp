/*
 * Starts a program by posix_spawn without waiting, and keeps each child's process id until reap()
 * or the destructor collects it, so that no zombie is left.
 */
#include "bare_spawn.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

BareSpawn::BareSpawn(const QStringList& words) : m_argv(words)
{
    posix_spawn_file_actions_init(&m_actions);
    posix_spawn_file_actions_addopen(&m_actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
}

BareSpawn::~BareSpawn()
{
    reap();
    posix_spawn_file_actions_destroy(&m_actions);
}

bool BareSpawn::operator()()
{
    pid_t pid = 0;
    // posix_spawn does not search PATH, so the first word has to be a path.
    if (posix_spawn(&pid, m_argv.data()[0], &m_actions, nullptr, m_argv.data(), environ) != 0)
        return false;
    m_children.push_back(pid);
    return true;
}

void BareSpawn::reap()
{
    for (const pid_t pid : m_children)
        ::waitpid(pid, nullptr, 0);
    m_children.clear();
}
