#include "platform/file_rename.h"
#include <cerrno>
#include <cstdint>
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

namespace {
// Where the n-th damaged copy of a file is kept: ".damaged", then ".damaged.2", ".damaged.3", ...
std::string keptName(const std::string& name, int32_t n) {
    return name + ".damaged" + (n == 1 ? "" : "." + std::to_string(n));
}
constexpr int32_t keptLimit = 999;
} // namespace

std::string keepDamagedFile(const std::string& name) {
    // A file kept from an earlier damage is never replaced: the next free number is taken.
    for (int32_t n = 1; n <= keptLimit; ++n) {
        const std::string kept = keptName(name, n);
        switch (renameFileKeeping(name.c_str(), kept.c_str())) {
        case RenameResult::Done: return kept;
        case RenameResult::TargetExists: continue;
        case RenameResult::Failed: return "";
        }
    }
    return "";
}
