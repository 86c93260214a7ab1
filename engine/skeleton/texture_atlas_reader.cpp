/*
 * Turns texture-atlas XML into named pixel rectangles and leaves the texture unset. The reads
 * share one XmlFields that keeps the first error, so an entry is read whole, checked, and stored
 * only if nothing has failed; a single fault rejects the atlas.
 */
#include "engine/skeleton/texture_atlas_reader.h"

#include "engine/skeleton/xml_fields.h"

namespace engine::skeleton {

std::optional<TextureAtlasData> readTextureAtlas(const std::string& xml, std::string& error) {
    pugi::xml_document document;
    const pugi::xml_node root = parseRoot(xml, "TextureAtlas", document, error);
    if (!root) {
        return std::nullopt;
    }
    XmlFields fields;
    TextureAtlasData atlas;
    atlas.name = fields.text(root, "name");
    atlas.imagePath = fields.required(root, "imagePath");
    for (const pugi::xml_node& node : root.children("SubTexture")) {
        const std::string name = fields.required(node, "name");
        SubTexture sub;
        sub.region = {{fields.number(node, "x", 0), fields.number(node, "y", 0)},
                      {fields.number(node, "width", 0), fields.number(node, "height", 0)}};
        // frameX/frameY place the frame relative to the trimmed picture, so they are <= 0.
        sub.offsetInFrame = {-fields.number(node, "frameX", 0), -fields.number(node, "frameY", 0)};
        // Without frame attributes the logical frame is the region's own size: a 40 x 20 region
        // gets a 40 x 20 frame. A written frameX of -3 puts the region 3 pixels into its frame.
        sub.frameSize = {fields.number(node, "frameWidth", sub.region.size.width),
                         fields.number(node, "frameHeight", sub.region.size.height)};
        if (sub.region.origin.x < 0 || sub.region.origin.y < 0 || sub.region.size.width <= 0 ||
            sub.region.size.height <= 0) {
            fields.fail("SubTexture '" + name + "' has no area inside the image");
        }
        // Needed because emplace would silently keep the first entry of that name.
        if (atlas.subTextures.contains(name)) {
            fields.fail("SubTexture '" + name + "' is defined twice");
        }
        if (fields.failed()) {
            break;
        }
        atlas.subTextures.emplace(name, sub);
    }
    if (fields.failed()) {
        error = fields.error();
        return std::nullopt;
    }
    return atlas;
}

}  // namespace engine::skeleton
