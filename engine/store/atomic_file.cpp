/*
 * Writes a file beside its target and swaps it in by renaming. writeFileAtomically runs write,
 * fsync, close and rename in that order, each only after the one before succeeded, and then syncs
 * the directory. A FileDescriptor owns each opened descriptor, so early returns close it too.
 */
#include "engine/store/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "engine/base/log.h"

namespace engine {
namespace {

// Closes the descriptor when the scope ends.
class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    // A copy would close the same descriptor number twice, perhaps after it had been reused.
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return fd_; }
    // Closes now and reports whether the close succeeded.
    bool close() { return ::close(std::exchange(fd_, -1)) == 0; }

  private:
    int fd_;
};

bool fail(const char* step, const std::string& path) {
    // Reads errno, so it must run before another call can change it; that is why the caller logs
    // before it unlinks.
    log("writeFileAtomically: %s %s failed: %s", step, path.c_str(), std::strerror(errno));
    return false;
}

bool writeAll(int fd, std::string_view content) {
    while (!content.empty()) {
        const ssize_t written = ::write(fd, content.data(), content.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        // write may take fewer bytes than asked: after 4 of 10, the loop goes on with the last 6.
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

std::string directoryOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    // A file in the root, such as "/a", would otherwise give an empty directory name.
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

bool writeFileAtomically(const std::string& path, std::string_view content) {
    const std::string temp = path + ".tmp";
    FileDescriptor file(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (file.get() < 0) {
        return fail("open", temp);
    }
    const char* failedStep = nullptr;
    // fsync comes before rename so that the new name cannot reach the disk ahead of the data.
    if (!writeAll(file.get(), content)) {
        failedStep = "write";
    } else if (::fsync(file.get()) != 0) {
        failedStep = "fsync";
    } else if (!file.close()) {
        failedStep = "close";
    } else if (::rename(temp.c_str(), path.c_str()) != 0) {
        failedStep = "rename";
    }
    if (failedStep != nullptr) {
        fail(failedStep, temp);
        ::unlink(temp.c_str());
        return false;
    }
    // The rename itself only lasts once the directory entry is on disk.
    const std::string dir = directoryOf(path);
    const FileDescriptor directory(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.get() < 0 || ::fsync(directory.get()) != 0) {
        return fail("fsync of directory", dir);
    }
    return true;
}

}  // namespace engine
