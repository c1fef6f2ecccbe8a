// Whether a call opened a name as a device: a process that leads a session without a
// controlling terminal takes the first terminal it opens (without O_NOCTTY) as its own.
// Code that reads only regular files must never open a device to find out what it is.
#pragma once

#include <fcntl.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <string>

namespace test_support {

// Runs `open` on the name of a new pseudo-terminal in a child process that leads a session
// of its own, without a terminal. true when the child had a controlling terminal afterwards
// (the terminal was opened as one); nullopt when no pseudo-terminal can be made here.
inline std::optional<bool> OpeningTakesATerminal(const std::function<void(const std::string&)>& open) {
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0 || ::ptsname(master) == nullptr) {
        if (master >= 0) {
            ::close(master);
        }
        return std::nullopt;
    }
    const std::string terminal = ::ptsname(master);
    const pid_t child = ::fork();
    if (child == 0) {
        ::setsid();
        open(terminal);
        ::_exit(::open("/dev/tty", O_RDWR | O_NOCTTY) >= 0 ? 1 : 0);
    }
    int status = 0;
    const bool waited = child > 0 && ::waitpid(child, &status, 0) == child;
    ::close(master);
    if (!waited || !WIFEXITED(status)) {
        return std::nullopt;
    }
    return WEXITSTATUS(status) == 1;
}

}  // namespace test_support
