// Finds and reads resource files through search paths, and owns the writable directory.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/value.h"

namespace engine {

class PackagedFiles;
class ProcessState;

// Resource lookup and whole-file access. Main thread only.
class FileUtils {
  public:
    // The process-wide instance.
    static FileUtils* getInstance();

    FileUtils(const FileUtils&) = delete;
    FileUtils& operator=(const FileUtils&) = delete;
    ~FileUtils();

    // Sets the directory that relative names and relative search paths live under.
    void setResourceRoot(std::string root);
    // The resource root, ending with '/' (empty when unset).
    const std::string& resourceRoot() const { return resourceRoot_; }

    // Search directories in lookup order, as absolute paths ending with '/'.
    std::vector<std::string> searchPaths() const;
    // Replaces the search paths; relative entries are taken under the resource root, which
    // itself stays the last place looked in.
    void setSearchPaths(std::vector<std::string> paths);
    // Adds one search path at the front (tried first) or at the back.
    void addSearchPath(const std::string& path, bool front);

    // Files of the application package, looked up after the file system: every relative search
    // path is also tried inside the package. Null removes them.
    void setPackagedFiles(std::unique_ptr<PackagedFiles> files);
    // Full paths of packaged files start with this; they name no file of the file system.
    static constexpr const char* kPackagePrefix = "package:";
    static bool isPackagedPath(const std::string& fullPath);

    // The absolute path of the first match through the search paths, then inside the package,
    // or "" when none exists. An absolute or packaged full path is returned as it is when the
    // file exists. A relative name found under the resource root or in the package is
    // remembered until the root, the search paths or the package change: the installation's
    // files do not change while the game runs.
    std::string fullPathForFilename(const std::string& name) const;
    // True when fullPathForFilename finds the file.
    bool isFileExist(const std::string& name) const;

    // The whole file as text; "" when it cannot be read.
    std::string getStringFromFile(const std::string& name) const;
    // The whole file as bytes; empty when it cannot be read.
    std::vector<unsigned char> getDataFromFile(const std::string& name) const;

    // An XML property list whose root is a dictionary; empty when missing or malformed.
    ValueMap getValueMapFromFile(const std::string& name) const;
    // An XML property list whose root is an array; empty when missing or malformed.
    ValueVector getValueVectorFromFile(const std::string& name) const;

    // The directory for files the game writes; always ends with '/'.
    std::string getWritablePath();
    // Moves the writable directory (created when missing).
    void setWritablePath(const std::string& dir);

    // Creates or truncates the file and writes the bytes; false on any failure.
    bool writeDataToFile(std::span<const unsigned char> data, const std::string& fullPath);
    // Text or char-buffer variant of writeDataToFile.
    bool writeDataToFile(std::span<const char> data, const std::string& fullPath);
    // Deletes the file; false when it did not exist or could not be removed.
    bool removeFile(const std::string& fullPath);

  private:
    friend class engine::ProcessState;
    FileUtils();

    bool readWholeFile(const std::string& name, std::string& out) const;
    Value readPlistFile(const std::string& name) const;

    std::string resourceRoot_;
    std::vector<std::string> searchPaths_;
    mutable std::unordered_map<std::string, std::string> found_;
    std::string writablePath_;
    std::unique_ptr<PackagedFiles> packaged_;
};

}  // namespace engine
