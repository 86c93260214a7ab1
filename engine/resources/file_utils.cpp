/*
 * Resolves resource names to full paths, reads the files behind them, and writes files elsewhere.
 * The read functions go through readWholeFile(), which asks fullPathForFilename() for the place
 * and then reads from the package or the file system; property lists are parsed on top of that.
 * Hits inside the installation are remembered in found_, so whatever changes the root, the search
 * paths or the package must clear it. Failures are logged and come back as empty values or false,
 * and the writable directory is chosen on first request unless one was set before.
 */
#include "engine/resources/file_utils.h"

#include "engine/app/process_state.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>

#include "engine/base/log.h"
#include "engine/resources/packaged_files.h"
#include "engine/resources/plist_reader.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// An empty string stays empty: a slash would turn "no directory" into the file system root.
std::string withSlash(std::string dir) {
    if (!dir.empty() && dir.back() != '/') {
        dir += '/';
    }
    return dir;
}

// The name inside the package of a packaged full path.
std::string packagedName(const std::string& fullPath) {
    // The path must start with the prefix: "package:img/a.png" gives "img/a.png".
    return fullPath.substr(std::char_traits<char>::length(FileUtils::kPackagePrefix));
}

bool isRegularFile(const std::string& path) {
    // The error_code overload keeps a failed check from throwing; it then counts as not a file.
    std::error_code error;
    return fs::is_regular_file(path, error);
}

// The user's data directory, following the XDG convention.
std::string defaultWritablePath() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // A relative value is ignored, as the result would depend on the working directory.
    if (dataHome != nullptr && dataHome[0] == '/') {
        return withSlash(dataHome) + "zubrel/";
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') {
        return withSlash(home) + ".local/share/zubrel/";
    }
    return withSlash(fs::temp_directory_path().string()) + "zubrel/";
}

bool writeBytes(const char* data, std::size_t size, const std::string& fullPath) {
    std::ofstream out(fullPath, std::ios::binary | std::ios::trunc);
    if (!out) {
        log("FileUtils: cannot open %s for writing", fullPath.c_str());
        return false;
    }
    out.write(data, static_cast<std::streamsize>(size));
    // Closing flushes the buffer, so a full disk may show up only here; the stream is therefore
    // tested after the close.
    out.close();
    if (!out) {
        log("FileUtils: writing %s failed", fullPath.c_str());
        return false;
    }
    return true;
}

}  // namespace

FileUtils* FileUtils::getInstance() {
    return ProcessState::getInstance()->files();
}

// The empty entry stands for the resource root itself.
FileUtils::FileUtils() : searchPaths_{""} {}

// Defined here, where PackagedFiles is a complete type, because unique_ptr needs that to delete
// it.
FileUtils::~FileUtils() = default;

void FileUtils::setPackagedFiles(std::unique_ptr<PackagedFiles> files) {
    packaged_ = std::move(files);
    found_.clear();
}

bool FileUtils::isPackagedPath(const std::string& fullPath) {
    return fullPath.starts_with(kPackagePrefix);
}

void FileUtils::setResourceRoot(std::string root) {
    resourceRoot_ = withSlash(std::move(root));
    found_.clear();
}

std::vector<std::string> FileUtils::searchPaths() const {
    std::vector<std::string> paths;
    paths.reserve(searchPaths_.size());
    // With the root "/game/", the entry "img" becomes "/game/img/", the empty entry "/game/" and
    // "/data" just "/data/".
    for (const auto& entry : searchPaths_) {
        paths.push_back(entry.starts_with('/') ? withSlash(entry)
                                               : resourceRoot_ + withSlash(entry));
    }
    return paths;
}

void FileUtils::setSearchPaths(std::vector<std::string> paths) {
    searchPaths_ = std::move(paths);
    found_.clear();
    // The resource root itself always stays the last place a relative name is looked for.
    if (std::find(searchPaths_.begin(), searchPaths_.end(), std::string()) == searchPaths_.end()) {
        searchPaths_.emplace_back();
    }
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    searchPaths_.push_back(path);
    found_.clear();
    if (front) {
        // Over reversed iterators this moves the last element to the front and keeps the order of
        // the rest: a, b, new becomes new, a, b.
        std::rotate(searchPaths_.rbegin(), searchPaths_.rbegin() + 1, searchPaths_.rend());
    }
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) {
        return {};
    }
    if (name.starts_with('/')) {
        return isRegularFile(name) ? name : std::string();
    }
    if (isPackagedPath(name)) {
        return packaged_ && packaged_->exists(packagedName(name)) ? name : std::string();
    }
    // Only hits are stored, so a name that was missing is searched for again and can be found once
    // its file exists.
    if (const auto known = found_.find(name); known != found_.end()) {
        return known->second;
    }
    for (const auto& dir : searchPaths()) {
        std::string candidate = dir + name;
        if (isRegularFile(candidate)) {
            // Files found outside the resource root are not remembered, as they may come and go
            // while the game runs.
            if (!resourceRoot_.empty() && candidate.starts_with(resourceRoot_)) {
                found_.emplace(name, candidate);
            }
            return candidate;
        }
    }
    if (packaged_) {
        // The raw entries are used instead of searchPaths(), because names inside the package do
        // not include the resource root. Entry "img" and name "a.png" ask for "img/a.png" and
        // return "package:img/a.png".
        for (const auto& entry : searchPaths_) {
            if (entry.starts_with('/')) {
                continue;
            }
            std::string candidate = withSlash(entry) + name;
            if (packaged_->exists(candidate)) {
                // The package is part of the installation too.
                return found_.emplace(name, kPackagePrefix + candidate).first->second;
            }
        }
    }
    return {};
}

bool FileUtils::isFileExist(const std::string& name) const {
    return !fullPathForFilename(name).empty();
}

bool FileUtils::readWholeFile(const std::string& name, std::string& out) const {
    const std::string path = fullPathForFilename(name);
    if (path.empty()) {
        log("FileUtils: %s not found", name.c_str());
        return false;
    }
    if (isPackagedPath(path)) {
        // packaged_ cannot be null here: package paths are returned only while a package is set,
        // and replacing it clears the remembered ones.
        std::optional<std::vector<unsigned char>> bytes = packaged_->read(packagedName(path));
        if (!bytes) {
            log("FileUtils: reading %s failed", path.c_str());
            return false;
        }
        out.assign(bytes->begin(), bytes->end());
        return true;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        log("FileUtils: cannot open %s", path.c_str());
        return false;
    }
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    out.resize(size > 0 ? static_cast<std::size_t>(size) : 0);
    in.read(out.data(), static_cast<std::streamsize>(out.size()));
    // A failed tellg() gives -1, and a file shorter than measured sets the stream's fail bit;
    // either way no partial content is left in the output.
    if (size < 0 || !in) {
        log("FileUtils: reading %s failed", path.c_str());
        out.clear();
        return false;
    }
    return true;
}

std::string FileUtils::getStringFromFile(const std::string& name) const {
    std::string text;
    // The result is not needed: the text stays empty on failure, so an empty file and an
    // unreadable one differ only in the log.
    readWholeFile(name, text);
    return text;
}

std::vector<unsigned char> FileUtils::getDataFromFile(const std::string& name) const {
    std::string text;
    if (!readWholeFile(name, text)) {
        return {};
    }
    return {text.begin(), text.end()};
}

// Returns a null Value both for an unreadable file and for a malformed list, having logged the
// cause.
Value FileUtils::readPlistFile(const std::string& name) const {
    std::string text;
    if (!readWholeFile(name, text)) {
        return {};
    }
    std::string error;
    std::optional<Value> value = parsePlist(text, error);
    if (!value) {
        log("FileUtils: malformed property list %s: %s", name.c_str(), error.c_str());
        return {};
    }
    return std::move(*value);
}

ValueMap FileUtils::getValueMapFromFile(const std::string& name) const {
    Value value = readPlistFile(name);
    if (value.type() == Value::Type::Map) {
        return std::move(value.asMap());
    }
    // Null means the failure was already logged, so only a root of the wrong type is reported
    // here.
    if (!value.isNull()) {
        log("FileUtils: property list %s is not a dictionary", name.c_str());
    }
    return {};
}

ValueVector FileUtils::getValueVectorFromFile(const std::string& name) const {
    Value value = readPlistFile(name);
    if (value.type() == Value::Type::Vector) {
        return std::move(value.asVector());
    }
    if (!value.isNull()) {
        log("FileUtils: property list %s is not an array", name.c_str());
    }
    return {};
}

std::string FileUtils::getWritablePath() {
    if (writablePath_.empty()) {
        // Delayed until someone asks, so setting a directory beforehand keeps the default one from
        // being created.
        setWritablePath(defaultWritablePath());
    }
    return writablePath_;
}

void FileUtils::setWritablePath(const std::string& dir) {
    writablePath_ = withSlash(dir);
    std::error_code error;
    fs::create_directories(writablePath_, error);
    // A directory that already exists is no error. After a failure the path is still kept, and
    // later writes into it report their own errors.
    if (error) {
        log("FileUtils: cannot create %s: %s", writablePath_.c_str(), error.message().c_str());
    }
}

bool FileUtils::writeDataToFile(std::span<const unsigned char> data, const std::string& fullPath) {
    // Bytes are bytes: the char view only changes how the stream is fed.
    return writeBytes(reinterpret_cast<const char*>(data.data()), data.size(), fullPath);
}

bool FileUtils::writeDataToFile(std::span<const char> data, const std::string& fullPath) {
    return writeBytes(data.data(), data.size(), fullPath);
}

bool FileUtils::removeFile(const std::string& fullPath) {
    std::error_code error;
    // A missing file sets no error, so it returns false without a log line.
    const bool removed = fs::remove(fullPath, error);
    if (error) {
        log("FileUtils: cannot remove %s: %s", fullPath.c_str(), error.message().c_str());
    }
    return removed;
}

}  // namespace engine
