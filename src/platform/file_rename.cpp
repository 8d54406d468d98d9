#include "platform/file_rename.h"
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

bool renameFile(const char* from, const char* to) { return std::rename(from, to) == 0; }

RenameResult renameFileKeeping(const char* from, const char* to) {
    if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return RenameResult::Done;
    if (errno == EEXIST) return RenameResult::TargetExists;
    if (errno != EINVAL && errno != ENOSYS) return RenameResult::Failed;
    // A file system without the no-replace rename: a hard link fails on an existing name too.
    if (::link(from, to) != 0) return errno == EEXIST ? RenameResult::TargetExists : RenameResult::Failed;
    if (::unlink(from) != 0) {
        ::unlink(to);
        return RenameResult::Failed;
    }
    return RenameResult::Done;
}
