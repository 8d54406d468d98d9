/*
 * Redirects descriptor 2 itself, not just the stdio stream, and keeps a duplicate to restore it
 * from.
 */
#include "platform/sdl/quiet_errors.h"

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

QuietErrors::QuietErrors() {
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    int sink = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && sink >= 0) dup2(sink, STDERR_FILENO);
    if (sink >= 0) close(sink);
}

QuietErrors::~QuietErrors() {
    // Text buffered while silenced must drain before the descriptor is swapped back.
    std::fflush(stderr);
    if (saved_ < 0) return;
    dup2(saved_, STDERR_FILENO);
    close(saved_);
}
