// The real program run as a player's shell runs it: its output, its status, and a limit after
// which it is killed.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

struct ProgramRun {
    bool ended = false;
    int status = -1;
    std::string out, err;
};

inline std::string drain(int descriptor) {
    std::string text;
    char buffer[4096];
    ssize_t got = 0;
    while ((got = ::read(descriptor, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(got));
    return text;
}

// Runs the real program (beside the tests' working directory, in the build's run folder) with
// these variables taken out of or put into its environment; killed after the time limit.
inline ProgramRun runProgram(const std::vector<std::string>& arguments, const std::vector<const char*>& unset,
                             const std::vector<std::pair<const char*, const char*>>& set, int seconds) {
    ProgramRun run;
    int out[2];
    int err[2];
    if (::pipe(out) != 0 || ::pipe(err) != 0) return run;
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::dup2(err[1], STDERR_FILENO);
        ::close(out[0]);
        ::close(err[0]);
        for (const char* name : unset) ::unsetenv(name);
        for (const auto& [name, value] : set) ::setenv(name, value, 1);
        std::vector<char*> argv{const_cast<char*>("./cabrolix")};
        for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        ::execv("./cabrolix", argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    ::close(err[1]);
    ::fcntl(out[0], F_SETFL, O_NONBLOCK);
    ::fcntl(err[0], F_SETFL, O_NONBLOCK);
    int status = 0;
    for (int waited = 0; waited < seconds * 100; ++waited) {
        run.out += drain(out[0]);
        run.err += drain(err[0]);
        if (::waitpid(child, &status, WNOHANG) == child) {
            run.ended = true;
            run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            break;
        }
        ::usleep(10'000);
    }
    if (!run.ended) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
    }
    run.out += drain(out[0]);
    run.err += drain(err[0]);
    ::close(out[0]);
    ::close(err[0]);
    return run;
}
