/*
 * Turns skeleton XML into a SkeletonData, one armature at a time. Within an armature the bones are
 * read and ordered first, because slots and timelines store bone indices that are looked up in
 * that final order. One XmlFields is shared by the whole read and keeps the first error, so a
 * helper may go on reading after a fault and test failed() before it adds the finished item. An
 * armature joins the skeleton only when complete, and a fault in one makes the whole read return
 * nullopt.
 */
#include "engine/skeleton/skeleton_reader.h"

#include <algorithm>
#include <map>

#include "engine/skeleton/xml_fields.h"

namespace engine::skeleton {
namespace {

// A bone as written, before parents are resolved.
struct WrittenBone {
    // Kept as a name, not an index, because a child may be written before its parent.
    std::string parent;
    BoneData data;
};

// Orders bones so that every parent comes before its children.
bool orderBones(std::vector<WrittenBone> written, ArmatureData& armature, XmlFields& fields) {
    std::map<std::string, int> index;
    // Each pass places the first bone that is a root or whose parent is already placed, then
    // starts again from the front. For a child written before its root, the first pass places the
    // root at 0 and the second places the child with parent 0.
    while (!written.empty()) {
        const auto ready = std::find_if(written.begin(), written.end(), [&](const WrittenBone& b) {
            return b.parent.empty() || index.contains(b.parent);
        });
        if (ready == written.end()) {
            const WrittenBone& stuck = written.front();
            // Searching the unplaced bones is enough: had the parent been placed, this bone would
            // have been ready.
            const bool exists = std::any_of(written.begin(), written.end(), [&](const auto& b) {
                return b.data.name == stuck.parent;
            });
            fields.fail("bone '" + stuck.data.name + "': parent '" + stuck.parent + "' " +
                        (exists ? "is part of a cycle" : "does not exist"));
            return false;
        }
        BoneData bone = ready->data;
        bone.parent = ready->parent.empty() ? -1 : index.at(ready->parent);
        // The current size is the index the bone is about to get. This has to come before the
        // push, which moves the name away.
        index[bone.name] = static_cast<int>(armature.bones.size());
        armature.bones.push_back(std::move(bone));
        written.erase(ready);
    }
    return true;
}

int boneIndex(const ArmatureData& armature, const std::string& name) {
    for (std::size_t i = 0; i < armature.bones.size(); ++i) {
        if (armature.bones[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool readBones(const pugi::xml_node& node, ArmatureData& armature, XmlFields& fields) {
    std::vector<WrittenBone> written;
    for (const pugi::xml_node& b : node.children("bone")) {
        WrittenBone bone{fields.text(b, "parent"), {fields.required(b, "name"), -1, {}}};
        bone.data.transform = fields.transform(b);
        // Names must be unique because parents, slots and timelines refer to bones by name alone.
        const bool duplicate = std::any_of(written.begin(), written.end(), [&](const auto& w) {
            return w.data.name == bone.data.name;
        });
        if (duplicate) {
            fields.fail("bone '" + bone.data.name + "' is defined twice");
        }
        // Also catches faults from the name and transform reads above.
        if (fields.failed()) {
            return false;
        }
        written.push_back(std::move(bone));
    }
    return orderBones(std::move(written), armature, fields);
}

DisplayData readDisplay(const pugi::xml_node& node, XmlFields& fields) {
    DisplayData display;
    display.name = fields.required(node, "name");
    const std::string type = fields.text(node, "type");
    // A display without a type counts as an image.
    if (!type.empty() && type != "image") {
        fields.fail("display '" + display.name + "': type '" + type + "' is not supported");
    }
    display.transform = fields.transform(node);
    const pugi::xml_node t = node.child("transform");
    // One of the two attributes is enough to set a pivot; the other is then 0. Without a
    // <transform> child, t is a null node, which has no attributes, so there is no pivot.
    display.hasPivot = t.attribute("pX") || t.attribute("pY");
    display.pivot = {fields.number(t, "pX", 0), fields.number(t, "pY", 0)};
    return display;
}

bool readSlots(const pugi::xml_node& node, ArmatureData& armature, XmlFields& fields) {
    // Slots may sit in the armature or in its first skin.
    const pugi::xml_node skin = node.child("skin");
    // Slots are taken from one place only: when there is a skin, those directly under the armature
    // are ignored.
    const pugi::xml_node holder = skin ? skin : node;
    for (const pugi::xml_node& s : holder.children("slot")) {
        SlotData slot;
        slot.name = fields.required(s, "name");
        const std::string boneName = fields.required(s, "parent");
        slot.bone = boneIndex(armature, boneName);
        // A missing parent attribute also ends up here with index -1, but required() has already
        // recorded that fault.
        if (slot.bone < 0 && !fields.failed()) {
            fields.fail("slot '" + slot.name + "': bone '" + boneName + "' does not exist");
        }
        // The default z is the number of slots read so far. Three slots with z 5, none and none
        // get 5, 1 and 2, so the first is drawn last.
        slot.z = fields.number(s, "z", static_cast<float>(armature.slots.size()));
        // Truncated towards zero, so 1.9 selects display 1.
        slot.displayIndex = static_cast<int>(fields.number(s, "displayIndex", 0));
        for (const pugi::xml_node& d : s.children("display")) {
            slot.displays.push_back(readDisplay(d, fields));
        }
        if (fields.failed()) {
            return false;
        }
        armature.slots.push_back(std::move(slot));
    }
    // The sort must be stable so that slots with equal z stay in file order.
    std::stable_sort(armature.slots.begin(), armature.slots.end(),
                     [](const SlotData& a, const SlotData& b) { return a.z < b.z; });
    return true;
}

bool readAnimation(const pugi::xml_node& node, ArmatureData& armature, XmlFields& fields) {
    AnimationData animation;
    animation.name = fields.required(node, "name");
    float longest = 0;
    for (const pugi::xml_node& t : node.children("timeline")) {
        Timeline timeline;
        const std::string boneName = fields.required(t, "name");
        timeline.bone = boneIndex(armature, boneName);
        if (timeline.bone < 0 && !fields.failed()) {
            fields.fail("animation '" + animation.name + "': timeline bone '" + boneName +
                        "' does not exist");
        }
        float length = 0;
        for (const pugi::xml_node& f : t.children("frame")) {
            Keyframe frame;
            frame.duration = fields.number(f, "duration", 0);
            frame.offset = fields.transform(f);
            const pugi::xml_node color = f.child("colorTransform");
            // aM is a percentage: 50 gives 0.5 and 150 is clamped to 1. Without a <colorTransform>
            // the fallback of 100 gives full alpha.
            frame.alpha = std::clamp(fields.number(color, "aM", 100), 0.0F, 100.0F) / 100;
            if (frame.duration < 0) {
                fields.fail("animation '" + animation.name + "': a frame of '" + boneName +
                            "' has a negative duration");
            }
            length += frame.duration;
            timeline.frames.push_back(frame);
        }
        if (fields.failed()) {
            return false;
        }
        // Frames of 4 and 6 make a timeline of 10; the longest timeline becomes the default
        // duration of the animation.
        longest = std::max(longest, length);
        // Timelines without frames are dropped, so a stored one has at least one keyframe. Their
        // bone name is still checked above.
        if (!timeline.frames.empty()) {
            animation.timelines.push_back(std::move(timeline));
        }
    }
    // A written duration wins even when it differs from the length of the timelines.
    animation.duration = fields.number(node, "duration", longest);
    if (animation.duration < 0) {
        fields.fail("animation '" + animation.name + "' has a negative duration");
    }
    if (armature.animation(animation.name)) {
        fields.fail("animation '" + animation.name + "' is defined twice");
    }
    if (fields.failed()) {
        return false;
    }
    armature.animations.push_back(std::move(animation));
    return true;
}

bool readArmature(const pugi::xml_node& node, SkeletonData& skeleton, XmlFields& fields) {
    ArmatureData armature;
    armature.name = fields.required(node, "name");
    // The order matters: slots look up their bones by name, so the bones must already be in the
    // armature.
    if (fields.failed() || !readBones(node, armature, fields) ||
        !readSlots(node, armature, fields)) {
        return false;
    }
    for (const pugi::xml_node& a : node.children("animation")) {
        if (!readAnimation(a, armature, fields)) {
            return false;
        }
    }
    if (skeleton.armature(armature.name)) {
        fields.fail("armature '" + armature.name + "' is defined twice");
        return false;
    }
    skeleton.armatures.push_back(std::move(armature));
    return true;
}

}  // namespace

std::optional<SkeletonData> readSkeleton(const std::string& xml, std::string& error) {
    pugi::xml_document document;
    const pugi::xml_node root = parseRoot(xml, "dragonBones", document, error);
    if (!root) {
        return std::nullopt;
    }
    XmlFields fields;
    SkeletonData skeleton;
    skeleton.name = fields.text(root, "name");
    skeleton.frameRate = fields.number(root, "frameRate", 24);
    if (!(skeleton.frameRate > 0)) {
        fields.fail("frameRate must be positive");
    }
    for (const pugi::xml_node& a : root.children("armature")) {
        // A bad frameRate stops the loop before an armature is read, so its message is reported
        // without an armature name.
        if (fields.failed()) {
            break;
        }
        // Read with text(), which records no error, just to label the message; readArmature itself
        // rejects a missing name.
        const std::string name = fields.text(a, "name");
        if (!readArmature(a, skeleton, fields)) {
            error = "armature '" + name + "': " + fields.error();
            return std::nullopt;
        }
    }
    if (fields.failed()) {
        error = fields.error();
        return std::nullopt;
    }
    if (skeleton.armatures.empty()) {
        error = "no <armature>";
        return std::nullopt;
    }
    return skeleton;
}

}  // namespace engine::skeleton
