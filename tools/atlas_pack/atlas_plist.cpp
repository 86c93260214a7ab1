/*
 * Turns a packed atlas into property list text without touching the picture data. atlasPlist
 * builds the document in memory with pugixml, one entry per frame under "frames" and then the
 * sheet's own data under "metadata", and saves it to a string. Places come straight from the
 * frames, so the atlas must be packed first.
 */
#include "tools/atlas_pack/atlas_plist.h"

#include <pugixml.hpp>

#include <sstream>

namespace tools {

namespace {

// Gives "{3,4}" for 3 and 4; rectText nests two of these, as in "{{1,1},{30,30}}".
std::string pointText(int x, int y) {
    return "{" + std::to_string(x) + "," + std::to_string(y) + "}";
}

std::string rectText(int x, int y, int w, int h) {
    return "{" + pointText(x, y) + "," + pointText(w, h) + "}";
}

// A property list dict pairs each key with the element right after it, so the two must be appended
// together and in this order.
void addString(pugi::xml_node dict, const char* key, const std::string& value) {
    dict.append_child("key").text().set(key);
    dict.append_child("string").text().set(value.c_str());
}

}  // namespace

std::string atlasPlist(const PackedAtlas& atlas, const std::string& textureFileName) {
    pugi::xml_document doc;
    pugi::xml_node declaration = doc.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    pugi::xml_node plist = doc.append_child("plist");
    plist.append_attribute("version") = "1.0";
    pugi::xml_node root = plist.append_child("dict");

    root.append_child("key").text().set("frames");
    pugi::xml_node frames = root.append_child("dict");
    for (const AtlasFrame& frame : atlas.frames) {
        const int w = frame.image.width;
        const int h = frame.image.height;
        frames.append_child("key").text().set(frame.name.c_str());
        pugi::xml_node entry = frames.append_child("dict");
        // The place and size are those of the picture alone; the extruded ring lies outside this
        // rectangle.
        addString(entry, "frame", rectText(frame.x, frame.y, w, h));
        // Frames are packed whole, without trimming, so the offset is zero and the source
        // rectangle and size equal the picture's.
        addString(entry, "offset", pointText(0, 0));
        entry.append_child("key").text().set("rotated");
        // The packer never turns a picture, so this is a constant.
        entry.append_child("false");
        addString(entry, "sourceColorRect", rectText(0, 0, w, h));
        addString(entry, "sourceSize", pointText(w, h));
    }

    root.append_child("key").text().set("metadata");
    pugi::xml_node metadata = root.append_child("dict");
    metadata.append_child("key").text().set("format");
    metadata.append_child("integer").text().set(2);
    addString(metadata, "realTextureFileName", textureFileName);
    addString(metadata, "size", pointText(atlas.width, atlas.height));
    addString(metadata, "textureFileName", textureFileName);

    std::ostringstream out;
    doc.save(out, "\t", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

}  // namespace tools
