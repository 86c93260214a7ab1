/*
 * Handles a database as a main file plus the companions SQLite names after it. It can tell a file
 * that was never filled from a real database, delete the set, and put a finished file in another's
 * place. Replacing leaves companions alone, so a caller must deal with those of the old file
 * itself.
 */
#include "content/db/database_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/base/log.h"

namespace zubrel {

namespace {

// The page size this game writes; every database file is at least one page long.
constexpr std::uintmax_t kPageSize = 4096;

constexpr std::array<const char*, 3> kCompanionSuffixes{"-journal", "-wal", "-shm"};

void syncDirectoryOf(const std::string& path) {
    // A bare name such as "game.db" has no parent path, so the current directory is used.
    std::string directory = std::filesystem::path(path).parent_path().string();
    if (directory.empty()) {
        directory = ".";
    }
    // A rename changes the directory, not the file, so it is the directory that must be synced to
    // survive a power loss.
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

bool holdsNoDatabase(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        return false;
    }
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size >= kPageSize) {
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    std::array<char, kPageSize> bytes{};
    in.read(bytes.data(), static_cast<std::streamsize>(size));
    // A short read must not pass, since the unread part of the buffer is zero and would look like
    // file content.
    if (static_cast<std::uintmax_t>(in.gcount()) != size) {
        return false;
    }
    // For an empty file the range is empty and all_of returns true.
    return std::all_of(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size),
                       [](char byte) { return byte == 0; });
}

void removeCompanionFiles(const std::string& path) {
    std::error_code error;
    for (const char* suffix : kCompanionSuffixes) {
        // A missing companion is normal, so the error is ignored.
        std::filesystem::remove(path + suffix, error);
    }
}

void removeDatabaseFiles(const std::string& path) {
    // Companions go first: an interruption then cannot leave a journal without its database, to be
    // applied to a later file of that name.
    removeCompanionFiles(path);
    std::error_code error;
    std::filesystem::remove(path, error);
}

bool replaceDatabaseFile(const std::string& from, const std::string& to) {
    std::error_code error;
    std::filesystem::rename(from, to, error);
    if (error) {
        engine::log("cannot rename %s to %s: %s", from.c_str(), to.c_str(),
                    error.message().c_str());
        return false;
    }
    syncDirectoryOf(to);
    return true;
}

}  // namespace zubrel
