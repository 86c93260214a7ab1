/*
 * Serves packaged files from an ordinary folder and holds the name check that the asset manager
 * reader shares. Each name passes isAssetName() before it is joined to the root, so a lookup
 * cannot climb out through "..".
 */
#include "engine/backends/android/asset_files.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace engine::android {

namespace {

class FolderAssets final : public PackagedFiles {
  public:
    explicit FolderAssets(std::string root) : root_(std::move(root)) {
        // Names are appended directly, so "data" becomes "data/"; an empty root stays empty and
        // names are then relative to the working directory.
        if (!root_.empty() && root_.back() != '/') {
            root_ += '/';
        }
    }

    bool exists(const std::string& name) const override {
        // With an error code the check returns false on failure instead of throwing.
        std::error_code error;
        return isAssetName(name) && std::filesystem::is_regular_file(root_ + name, error);
    }

    std::optional<std::vector<unsigned char>> read(const std::string& name) const override {
        if (!exists(name)) {
            return std::nullopt;
        }
        std::ifstream file(root_ + name, std::ios::binary);
        if (!file) {
            return std::nullopt;
        }
        std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)),
                                         std::istreambuf_iterator<char>());
        if (file.bad()) {
            return std::nullopt;
        }
        return bytes;
    }

  private:
    std::string root_;
};

}  // namespace

bool isAssetName(const std::string& name) {
    if (name.empty() || name.front() == '/') {
        return false;
    }
    std::istringstream parts(name);
    std::string part;
    while (std::getline(parts, part, '/')) {
        if (part.empty() || part == "." || part == "..") {
            return false;
        }
    }
    // getline() yields no empty part after a final slash, so "a/b/" gets through the loop and is
    // refused here.
    return name.back() != '/';
}

std::unique_ptr<PackagedFiles> makeFolderAssets(std::string root) {
    return std::make_unique<FolderAssets>(std::move(root));
}

}  // namespace engine::android
