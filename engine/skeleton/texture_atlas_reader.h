// Reads the texture-atlas XML subset described in docs/skeleton-format.md:
//   <TextureAtlas name imagePath>
//     <SubTexture name x y width height [frameX frameY frameWidth frameHeight]/>
//   </TextureAtlas>
#pragma once

#include <optional>
#include <string>

#include "engine/skeleton/skeleton_data.h"

namespace engine::skeleton {

// The atlas in the XML text (without its texture); nullopt with `error` saying what is wrong.
std::optional<TextureAtlasData> readTextureAtlas(const std::string& xml, std::string& error);

}  // namespace engine::skeleton
