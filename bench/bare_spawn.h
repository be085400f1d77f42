#pragma once

#include "platform/process/program_start.h"

#include <QStringList>

#include <vector>

#include <spawn.h>
#include <sys/types.h>

// The least a start needs: one posix_spawn of the words, with the same null input as the tool gets (or the
// stand-in would wait for Enter), without waiting for it.
class BareSpawn {
public:
    explicit BareSpawn(const QStringList& words);
    ~BareSpawn();
    BareSpawn(const BareSpawn&) = delete;
    BareSpawn& operator=(const BareSpawn&) = delete;

    bool operator()();
    // Waits for every program started so far.
    void reap();

private:
    platform::NativeWords m_argv;
    posix_spawn_file_actions_t m_actions;
    std::vector<pid_t> m_children;
};
