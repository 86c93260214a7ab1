/*
 * Moves whole files between disk and memory as raw bytes, with no newline translation. Writing
 * goes to a ".part" file beside the target, which is renamed over it only after the data was
 * flushed without error.
 */
#include "tools/support/files.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace tools {

bool readFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    // An empty file sets the fail state on the buffer, not on the input, so it reads as an empty
    // string.
    if (in.bad()) {
        return false;
    }
    out = buffer.str();
    return true;
}

bool writeFile(const std::string& path, std::string_view data) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path target(path);
    if (target.has_parent_path()) {
        fs::create_directories(target.parent_path(), ec);
        if (ec) {
            return false;
        }
    }
    const fs::path temp = fs::path(path + ".part");
    {
        // The inner block closes the stream before the rename.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) {
            return false;
        }
        out.write(data.data(), static_cast<std::streamsize>(data.size()));
        out.flush();
        if (!out) {
            out.close();
            fs::remove(temp, ec);
            return false;
        }
    }
    fs::rename(temp, target, ec);
    if (ec) {
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

std::string fileName(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

}  // namespace tools
