// Files shipped inside the application package, reached by name rather than by a path of the
// file system (a phone's asset manager, say).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {

class PackagedFiles {
  public:
    virtual ~PackagedFiles() = default;
    // Whether `name` ("a/b.png", relative to the package root) is a file of the package.
    virtual bool exists(const std::string& name) const = 0;
    // The whole file, or nothing when it is missing, unreadable, or the name leaves the root.
    virtual std::optional<std::vector<unsigned char>> read(const std::string& name) const = 0;
};

}  // namespace engine
