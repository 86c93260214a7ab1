// Read-only access to the files shipped with the app: a folder on Linux, the package's assets
// through the asset manager on a phone.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine::android {

class AssetFiles {
  public:
    virtual ~AssetFiles() = default;
    // The whole file named relative to the asset root ("a/b.png"), or nothing when it is
    // missing, unreadable, or the name leaves the root.
    virtual std::optional<std::vector<unsigned char>> read(const std::string& name) const = 0;
};

// The assets as a folder tree under `root`.
std::unique_ptr<AssetFiles> makeFolderAssets(std::string root);

// Names that stay under the root: relative, no "..", no empty or "." parts.
bool isAssetName(const std::string& name);

}  // namespace engine::android
