#pragma once

#include <chrono>
#include <functional>

// Runs the event loop until done holds, or until the bound has passed (false).
bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds bound);

// The bench process has no child process left, ended and unreaped ones included.
bool NoChildProcesses();
