// A piece of a test run in a child process that must end within a time limit: a file operation
// that would wait for ever fails its case instead of hanging the whole suite, and a test may
// change the process's standard streams or limits without touching the test program's own.
#pragma once
#include <chrono>
#include <csignal>
#include <functional>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

struct ChildRun {
    bool finished = false; // false: it was still running at the limit and was killed
    std::string answer;    // what the work returned
};

// Runs work in a child and hands back the text it returned.
inline ChildRun runInChild(const std::function<std::string()>& work, int seconds = 20) {
    ChildRun run;
    int channel[2];
    if (::pipe(channel) != 0) return run;
    const pid_t child = ::fork();
    if (child < 0) return run;
    if (child == 0) {
        ::close(channel[0]);
        std::string answer;
        try {
            answer = work();
        } catch (...) {
            answer = "(an exception)";
        }
        for (size_t at = 0; at < answer.size();) {
            const ssize_t written = ::write(channel[1], answer.data() + at, answer.size() - at);
            if (written <= 0) break;
            at += static_cast<size_t>(written);
        }
        ::_exit(0);
    }
    ::close(channel[1]);
    ::fcntl(channel[0], F_SETFL, O_NONBLOCK);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    int status = 0;
    for (;;) {
        char buffer[4096];
        ssize_t got = 0;
        while ((got = ::read(channel[0], buffer, sizeof buffer)) > 0)
            run.answer.append(buffer, static_cast<size_t>(got));
        if (::waitpid(child, &status, WNOHANG) == child) {
            run.finished = WIFEXITED(status);
            while ((got = ::read(channel[0], buffer, sizeof buffer)) > 0) {
                run.answer.append(buffer, static_cast<size_t>(got));
            }
            break;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ::close(channel[0]);
    return run;
}
