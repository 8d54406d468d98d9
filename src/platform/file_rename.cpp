#include "platform/file_rename.h"
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

bool renameFile(const char* from, const char* to) { return std::rename(from, to) == 0; }

RenameResult renameFileKeeping(const char* from, const char* to) {
    // The name is taken first, by creating it only if nothing of that name exists (a file, a
    // folder or a link), so that the rename can replace nothing but its own empty placeholder.
    const int placeholder = ::open(to, O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (placeholder < 0) return errno == EEXIST ? RenameResult::TargetExists : RenameResult::Failed;
    ::close(placeholder);
    if (std::rename(from, to) != 0) {
        ::unlink(to);
        return RenameResult::Failed;
    }
    return RenameResult::Done;
}
