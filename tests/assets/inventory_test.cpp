// Every picture of the inventory (assets/inventory.txt) is in the built resource root under
// its exact name, at the size the game relies on.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/resources/plist_reader.h"
#include "tools/support/files.h"
#include "tools/support/png_image.h"

namespace {

const std::string kRoot = ZUBREL_RESOURCE_ROOT "/";

struct Entry {
    bool required = true;  // false: supplied by another part of the project, reported only
    bool frame = false;
    std::string name;
    std::string size;  // "WxH" or empty
};

// Reads one entry per line as kind, name and optional size, skipping empty lines and those
// starting with '#'. For example, "?file a.png 64x32" becomes an optional file named a.png with
// size "64x32".
std::vector<Entry> readInventory() {
    std::vector<Entry> entries;
    std::ifstream in(ZUBREL_INVENTORY);
    EXPECT_TRUE(in.good()) << ZUBREL_INVENTORY;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::istringstream fields(line);
        std::string kind;
        Entry entry;
        // When the line has no third field, the size stays empty and the test then checks only
        // that the picture exists.
        fields >> kind >> entry.name >> entry.size;
        // Indexing an empty string at 0 yields a null character, so a line of blanks gets this far
        // and is reported by the kind check below.
        entry.required = kind[0] != '?';
        if (!entry.required) {
            kind.erase(0, 1);
        }
        EXPECT_TRUE(kind == "frame" || kind == "file") << line;
        entry.frame = kind == "frame";
        entries.push_back(entry);
    }
    return entries;
}

// Frame name -> "WxH" over the five atlases.
std::map<std::string, std::string> atlasFrameSizes() {
    std::map<std::string, std::string> sizes;
    for (const char* atlas :
         {"common/common", "common/christmas", "common/other", "pot/pot", "help/help"}) {
        std::string text;
        std::string error;
        EXPECT_TRUE(tools::readFile(kRoot + "texture/" + atlas + ".plist", text)) << atlas;
        const auto plist = engine::parsePlist(text, error);
        EXPECT_TRUE(plist.has_value()) << atlas << ": " << error;
        // The function returns a value, so a fatal ASSERT cannot be used here; a broken atlas is
        // reported and the others are still read.
        if (!plist) {
            continue;
        }
        for (const auto& [name, frame] : (*plist)["frames"].asMap()) {
            int w = 0;
            int h = 0;
            // "{64,32}" becomes "64x32". Text that does not match leaves both numbers at 0, and
            // "0x0" then fails against the listed size.
            std::sscanf(frame["sourceSize"].asString().c_str(), "{%d,%d}", &w, &h);
            sizes[name] = std::to_string(w) + "x" + std::to_string(h);
        }
    }
    return sizes;
}

// "WxH" of a PNG file, or "jpeg" for a JPEG; empty when the file is neither.
std::string fileSize(const std::string& path) {
    std::string bytes;
    if (!tools::readFile(path, bytes)) {
        return "";
    }
    // The three bytes are the start of a JPEG. That is all that is examined, so the result carries
    // no dimensions, whereas a PNG is decoded in full.
    if (bytes.size() > 3 && bytes.compare(0, 3, "\xFF\xD8\xFF") == 0) {
        return "jpeg";
    }
    tools::RgbaImage image;
    std::string error;
    if (!tools::loadPng(path, image, error)) {
        return "";
    }
    return std::to_string(image.width) + "x" + std::to_string(image.height);
}

TEST(Inventory, EveryPictureTheGameNamesExistsAtItsSize) {
    const auto frames = atlasFrameSizes();
    std::vector<std::string> pending;
    for (const Entry& entry : readInventory()) {
        std::string found;
        if (entry.frame) {
            const auto it = frames.find(entry.name);
            found = it == frames.end() ? "" : it->second;
        } else {
            found = fileSize(kRoot + entry.name);
            if (entry.name.ends_with(".jpg")) {
                // An empty result is let through here because a missing file is dealt with below;
                // this check is about a different format under a .jpg name.
                EXPECT_TRUE(found.empty() || found == "jpeg") << entry.name << " is not a JPEG";
            }
        }
        // Only an optional entry that was not found is put aside. One that is present goes on to
        // the same size check as a required one.
        if (found.empty() && !entry.required) {
            pending.push_back(entry.name);
            continue;
        }
        EXPECT_FALSE(found.empty()) << entry.name << " is missing or does not decode";
        // The size is compared only when both sides have one, which leaves out JPEGs and entries
        // listed without a size.
        if (!found.empty() && !entry.size.empty() && found != "jpeg") {
            EXPECT_EQ(found, entry.size) << entry.name;
        }
    }
    for (const std::string& name : pending) {
        // Printing the names keeps the gaps visible without failing the test.
        std::printf("not yet supplied: %s\n", name.c_str());
    }
}

}  // namespace
