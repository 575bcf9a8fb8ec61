/*
 * Finds a display for tests or starts one. A DISPLAY already set is taken as it is; otherwise an
 * Xvfb child is forked, its display number is read from a pipe, and DISPLAY is set from it for the
 * whole process. The child's pid is shared with an exit handler that ends it.
 */
#include "TestDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <cstdlib>
#include <cstring>

namespace engine::testing {

namespace {
pid_t g_xvfb = 0;

void StopXvfb() {
    if (g_xvfb > 0) {
        kill(g_xvfb, SIGTERM);
        waitpid(g_xvfb, nullptr, 0);
        g_xvfb = 0;
    }
}

bool OnPath(const char* program) {
    const char* path = std::getenv("PATH");
    std::string p = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    // With "/usr/bin:/bin" the entries cut out are [0, 8) and [9, 13); start then becomes 14, past
    // the size of 13, which ends the loop.
    while (start <= p.size()) {
        size_t end = p.find(':', start);
        if (end == std::string::npos) end = p.size();
        const std::string candidate = p.substr(start, end - start) + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}
}  // namespace

bool EnsureDisplay(std::string* why) {
    const char* display = std::getenv("DISPLAY");
    if (display && *display) return true;
    if (g_xvfb > 0) return true;
    if (!OnPath("Xvfb")) {
        if (why) *why = "no display (DISPLAY is unset) and Xvfb is not installed (apt-get install xvfb)";
        return false;
    }
    // Xvfb picks a free display number itself and writes it to the pipe (-displayfd).
    int fds[2];
    if (pipe(fds) != 0) {
        if (why) *why = "could not start Xvfb: pipe failed";
        return false;
    }
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        const int devnull = open("/dev/null", O_WRONLY);
        if (devnull >= 0) {
            dup2(devnull, STDOUT_FILENO);
            dup2(devnull, STDERR_FILENO);
        }
        const std::string fd = std::to_string(fds[1]);
        // The pipe's write end stays open across exec, so Xvfb can use it by its number. The line
        // after this runs only when exec fails.
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x2048x24", "-nolisten", "tcp",
               "-noreset", static_cast<char*>(nullptr));
        // _exit leaves out the exit handlers the child inherited from the test process.
        _exit(127);
    }
    // With the parent's copy closed, a child that dies ends the read below with end of file
    // instead of the 10 second wait.
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        if (why) *why = "could not start Xvfb: fork failed";
        return false;
    }
    std::string number;
    pollfd pfd{fds[0], POLLIN, 0};
    char c;
    while (poll(&pfd, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        if (why) *why = "Xvfb did not start";
        return false;
    }
    g_xvfb = pid;
    std::atexit(StopXvfb);
    setenv("DISPLAY", (":" + number).c_str(), 1);
    return true;
}

}  // namespace engine::testing
