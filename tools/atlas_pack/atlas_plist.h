// Writes the XML property list that describes a packed atlas to the sprite-frame cache.
#pragma once

#include <string>

#include "tools/atlas_pack/atlas_packer.h"

namespace tools {

// The property list of `atlas` whose sheet is the file `textureFileName` beside it.
std::string atlasPlist(const PackedAtlas& atlas, const std::string& textureFileName);

}  // namespace tools
