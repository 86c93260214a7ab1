// A fresh directory under the system temp dir, removed with everything in it at destruction.
#pragma once

#include <string>

namespace testing_support {

// Owns a unique temporary directory.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // The directory, ending with '/'.
    const std::string& path() const { return path_; }
    // Writes a file below the directory (parents created) and returns its full path.
    std::string write(const std::string& relative, const std::string& content) const;

  private:
    std::string path_;
};

}  // namespace testing_support
