#pragma once
// A small filesystem for full-disk tests: a tmpfs of a given size, mounted in a child process's own
// mount namespace, so that it is gone when the child ends whatever happens. As the superuser the
// child only needs its own mount namespace; as anyone else it also takes a user namespace, where
// the machine allows that.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace wg::test {

struct SmallDiskRun {
    std::string skipReason;  // set when no small disk could be had
    bool passed = false;     // the body ran without a failed check
};

namespace small_disk_detail {

inline bool writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path);
    out << text;
    return static_cast<bool>(out.flush());
}

// Empty on success, else why the tmpfs could not be mounted.
inline std::string mountPrivateTmpfs(const std::string& dir, std::size_t bytes) {
    uid_t uid = getuid();
    gid_t gid = getgid();
    if (geteuid() != 0) {
        if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            return std::string("no user namespace for an ordinary user: ") + std::strerror(errno);
        if (!writeFile("/proc/self/setgroups", "deny") ||
            !writeFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
            !writeFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
            return "the user namespace's identity maps cannot be written";
    } else if (unshare(CLONE_NEWNS) != 0) {
        return std::string("no mount namespace: ") + std::strerror(errno);
    }
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return std::string("mounts cannot be made private: ") + std::strerror(errno);
    std::string options = "size=" + std::to_string(bytes) + ",mode=0700";
    if (mount("tmpfs", dir.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0)
        return std::string("a tmpfs cannot be mounted: ") + std::strerror(errno);
    return {};
}

}  // namespace small_disk_detail

// Runs `body` in a child process with a tmpfs of `bytes` at `dir` (an existing empty directory).
// The body's checks print in the child; the result says whether they all held.
inline SmallDiskRun onSmallDisk(const std::string& dir, std::size_t bytes,
                                const std::function<void()>& body) {
    constexpr int kSkipped = 77;
    int fds[2];
    if (pipe(fds) != 0) return {"no pipe", false};
    fflush(nullptr);
    pid_t child = fork();
    if (child < 0) return {"no child process", false};
    if (child == 0) {
        close(fds[0]);
        std::string reason = small_disk_detail::mountPrivateTmpfs(dir, bytes);
        if (!reason.empty()) {
            ssize_t written = write(fds[1], reason.data(), reason.size());
            (void)written;
            _exit(kSkipped);
        }
        close(fds[1]);
        body();
        fflush(nullptr);
        _exit(testing::Test::HasFailure() ? 1 : 0);
    }
    close(fds[1]);
    std::string reason;
    char buffer[256];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
        reason.append(buffer, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    if (waitpid(child, &status, 0) != child) return {"the child was lost", false};
    if (WIFEXITED(status) && WEXITSTATUS(status) == kSkipped) return {reason, false};
    return {{}, WIFEXITED(status) && WEXITSTATUS(status) == 0};
}

// Takes every free byte of the filesystem at `path` (a file that grows until the disk is full).
inline void fillUp(const std::string& path) {
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (fd < 0) return;
    std::vector<char> block(4096, 'x');
    for (std::size_t size = block.size(); size > 0;) {
        if (write(fd, block.data(), size) < 0) size /= 2;  // the last few bytes in smaller pieces
    }
    close(fd);
}

}  // namespace wg::test
