/*
 * Builds a node tree and a timeline from JSON that must already have passed the schema check.
 * Builder::build is recursive: create makes the node for its type, applyCommon and applyWidget set
 * its properties, and addChildren and addPages call build again for nested descriptions. The first
 * failure writes one message with its path into the caller's error string, and null or false then
 * travels up through the callers. The readers here dereference optionals and call typed getters
 * without testing them, so a member of the wrong type or range must have been refused earlier.
 */
#include "engine/layout/layout_builder.h"

#include "engine/layout/json_values.h"
#include "engine/layout/layout_schema.h"
#include "engine/layout/timeline_action.h"
#include "engine/particles/particle_presets.h"
#include "engine/particles/particle_system_quad.h"
#include "engine/render/texture_cache.h"
#include "engine/sprites/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/layout.h"
#include "engine/ui/page_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/text_field.h"

namespace engine::layout_builder {

namespace {

using rapidjson::Value;
using namespace engine::layout_json;
using layout_schema::NodeType;

// The fallback applies only to a missing member; one that is present but empty gives "". Passing
// the length keeps NUL characters inside the string.
std::string text(const Value& object, const char* name, const std::string& fallback = {}) {
    const Value* value = member(object, name);
    return value ? std::string(value->GetString(), value->GetStringLength()) : fallback;
}

// The optional is dereferenced untested, so a member that is present must be a number within
// kNumberLimit.
float number(const Value& object, const char* name, float fallback) {
    const Value* value = member(object, name);
    return value ? *readNumber(*value) : fallback;
}

bool flag(const Value& object, const char* name, bool fallback) {
    const Value* value = member(object, name);
    return value ? value->GetBool() : fallback;
}

// Only "frame" selects PLIST; a missing member or other text means LOCAL.
ui::TextureResType source(const Value& object) {
    return text(object, "source", "file") == "frame" ? ui::TextureResType::PLIST
                                                     : ui::TextureResType::LOCAL;
}

// Text other than "left" and "right" ends up centred, as does a missing member.
TextHAlignment alignment(const Value& object) {
    const std::string align = text(object, "align", "center");
    return align == "left"    ? TextHAlignment::Left
           : align == "right" ? TextHAlignment::Right
                              : TextHAlignment::Center;
}

// Its only state is a reference to the caller's error string, which must outlive the builder.
// Context such as the path is passed down as arguments, so nested build calls do not disturb each
// other.
class Builder {
  public:
    explicit Builder(std::string& error) : error_(error) {}
    // The node and its subtree, or null after setting the error.
    Node* build(const Value& desc, const std::string& path);

  private:
    // Returns null so that callers can record the problem and leave in one statement. An empty
    // path stands for the root: the message then starts with "(root): ".
    Node* fail(const std::string& path, const std::string& problem) {
        error_ = (path.empty() ? "(root)" : path) + ": " + problem;
        return nullptr;
    }
    // Makes the node with the settings peculiar to its type; build adds the shared ones
    // afterwards, so a property set by both ends up with the shared value.
    Node* create(NodeType type, const Value& desc, const std::string& path);
    void applyCommon(Node& node, const Value& desc);
    void applyWidget(ui::Widget& widget, const Value& desc);
    void applyTextField(ui::TextField& field, const Value& desc);
    Node* createSprite(const Value& desc, const std::string& path);
    Node* createImageView(const Value& desc, const std::string& path);
    Node* createButton(const Value& desc, const std::string& path);
    Node* createText(const Value& desc, const std::string& path);
    Node* createSlider(const Value& desc, const std::string& path);
    Node* createParticle(const Value& desc, const std::string& path);
    bool addChildren(Node& node, const Value& desc, const std::string& path);
    bool addPages(ui::PageView& view, const Value& desc, const std::string& path);

    std::string& error_;
};

Node* Builder::create(NodeType type, const Value& desc, const std::string& path) {
    switch (type) {
        case NodeType::Node:
        case NodeType::Table:
            // A table is filled by its screen at run time; the file only reserves its place.
            return Node::create();
        case NodeType::Skeleton:
            // The engine has no skeleton runtime yet: the node holds the place, named and
            // sized, and the screen adds the armature.
            return Node::create();
        case NodeType::Sprite:
            return createSprite(desc, path);
        case NodeType::ImageView:
            return createImageView(desc, path);
        case NodeType::Button:
            return createButton(desc, path);
        case NodeType::Text:
            return createText(desc, path);
        case NodeType::Slider:
            return createSlider(desc, path);
        case NodeType::Particle:
            return createParticle(desc, path);
        case NodeType::Panel:
            return ui::Layout::create();
        case NodeType::PageView:
            return ui::PageView::create();
        case NodeType::TextField: {
            auto* field = ui::TextField::create();
            applyTextField(*field, desc);
            return field;
        }
    }
    // Each case above returns, so this is reached only when none of them matched.
    return fail(path, "unknown node type");
}

// "image" wins when "frame" is given too, and with neither the sprite is created without a
// picture, which is not an error.
Node* Builder::createSprite(const Value& desc, const std::string& path) {
    Sprite* sprite = nullptr;
    if (member(desc, "image")) {
        sprite = Sprite::create(text(desc, "image"));
    } else if (member(desc, "frame")) {
        sprite = Sprite::createWithSpriteFrameName(text(desc, "frame"));
    } else {
        sprite = Sprite::create();
    }
    if (!sprite) {
        // The nested fallback names the picture that was tried: the image if there is one,
        // otherwise the frame.
        return fail(path, "picture \"" + text(desc, "image", text(desc, "frame")) + "\" not found");
    }
    return sprite;
}

Node* Builder::createImageView(const Value& desc, const std::string& path) {
    ui::ImageView* view = ui::ImageView::create();
    view->setScale9Enabled(flag(desc, "scale9", false));
    if (const Value* v = member(desc, "capInsets")) {
        view->setCapInsets(*readRect(*v));
    }
    // Here "frame" wins over "image", the reverse of createSprite. The key also decides the
    // resource type, so "source" is not read for image views.
    const bool framed = member(desc, "frame") != nullptr;
    const std::string name = text(desc, framed ? "frame" : "image");
    // No name means no picture is wanted: the view is returned without loading one, and only a
    // named picture that fails to load is an error.
    if (!name.empty() &&
        !view->loadTexture(name, framed ? ui::TextureResType::PLIST : ui::TextureResType::LOCAL)) {
        return fail(path, "picture \"" + name + "\" not found");
    }
    return view;
}

Node* Builder::createButton(const Value& desc, const std::string& path) {
    ui::Button* button = ui::Button::create();
    button->setScale9Enabled(flag(desc, "scale9", false));
    if (const Value* v = member(desc, "capInsets")) {
        button->setCapInsets(*readRect(*v));
    }
    // The three pictures share one source type. Missing ones are passed as empty names, so it is
    // loadTextures that decides whether they are acceptable.
    if (!button->loadTextures(text(desc, "normal"), text(desc, "pressed"), text(desc, "disabled"),
                              source(desc))) {
        return fail(path, "a button picture was not found");
    }
    button->setTitleFontName(text(desc, "titleFont"));
    // The button's own current size is the fallback, so a missing "titleSize" leaves it as it was.
    // The zoom scale below works the same way.
    button->setTitleFontSize(number(desc, "titleSize", button->getTitleFontSize()));
    if (const Value* v = member(desc, "titleColor")) {
        button->setTitleColor(*readColor3(*v));
    }
    // The title is set after its font name and size. A renderer still missing after setTitleText
    // is reported as a font problem, and a button without a title skips the test and so needs no
    // font.
    if (member(desc, "title")) {
        button->setTitleText(text(desc, "title"));
        if (!button->getTitleRenderer()) {
            return fail(path, "no font for the title");
        }
    }
    button->setPressedActionEnabled(flag(desc, "pressedZoom", false));
    button->setZoomScale(number(desc, "zoomScale", button->getZoomScale()));
    return button;
}

Node* Builder::createText(const Value& desc, const std::string& path) {
    const std::string font = text(desc, "font");
    // The font is needed at creation, so a bad one shows up here as null, before any other
    // property is applied.
    ui::Text* label = ui::Text::create(text(desc, "text"), font, number(desc, "fontSize", 20));
    if (!label) {
        return fail(path, "font \"" + font + "\" cannot be loaded");
    }
    if (const Value* v = member(desc, "textColor")) {
        label->setTextColor(*readColor4(*v));
    }
    // "outlineSize" matters only together with "outlineColor"; without the colour it is ignored.
    // The same holds for "shadowOffset" and "shadowColor" below.
    if (const Value* v = member(desc, "outlineColor")) {
        label->enableOutline(*readColor4(*v), number(desc, "outlineSize", 3));
    }
    if (const Value* v = member(desc, "shadowColor")) {
        const Value* offset = member(desc, "shadowOffset");
        // Without an offset the shadow is placed at 2, -3.
        label->enableShadow(*readColor4(*v), offset ? *readPair(*offset) : Vec2{2, -3});
    }
    label->setTextHorizontalAlignment(alignment(desc));
    if (const Value* v = member(desc, "area")) {
        const Vec2 area = *readPair(*v);
        label->setTextAreaSize({area.x, area.y});
    }
    return label;
}

Node* Builder::createSlider(const Value& desc, const std::string& path) {
    ui::Slider* slider = ui::Slider::create();
    const ui::TextureResType type = source(desc);
    // Pairs each key with the Slider member function that loads it, so the loop below handles the
    // three pictures alike. Another part needs only a new row with a loader of the same signature.
    const std::pair<const char*, bool (ui::Slider::*)(const std::string&, ui::TextureResType)>
        parts[] = {{"bar", &ui::Slider::loadBarTexture},
                   {"progress", &ui::Slider::loadProgressBarTexture},
                   {"ball", &ui::Slider::loadSlidBallTextures}};
    for (const auto& [key, load] : parts) {
        const std::string name = text(desc, key);
        // A part without a name is skipped, and the first named one that fails to load ends the
        // build.
        if (!name.empty() && !(slider->*load)(name, type)) {
            return fail(path, "picture \"" + name + "\" not found");
        }
    }
    if (const Value* v = member(desc, "percent")) {
        slider->setPercent(v->GetInt());
    }
    return slider;
}

Node* Builder::createParticle(const Value& desc, const std::string& path) {
    const std::string preset = text(desc, "preset");
    ParticleSystemQuad* particles = createParticlePreset(preset);
    if (!particles) {
        return fail(path, "particle preset \"" + preset + "\" cannot be made");
    }
    // Without this key the particle system keeps whatever texture state the preset gave it.
    if (member(desc, "texture")) {
        Texture* texture = TextureCache::getInstance()->addImage(text(desc, "texture"));
        if (!texture) {
            return fail(path, "texture \"" + text(desc, "texture") + "\" not found");
        }
        particles->setTexture(texture);
    }
    return particles;
}

// Members fall into two groups. Anchor, size, position, scale, opacity, colour and tag are touched
// only when present, so a node otherwise keeps what create gave it. Name, rotation, visibility and
// the two cascade flags are written each time, with a default when the file is silent, and so
// replace anything create had set.
void Builder::applyCommon(Node& node, const Value& desc) {
    node.setName(text(desc, "name"));
    if (const Value* v = member(desc, "anchor")) {
        node.setAnchorPoint(*readPair(*v));
    }
    if (const Value* v = member(desc, "size")) {
        const Vec2 size = *readPair(*v);
        node.setContentSize({size.x, size.y});
    }
    if (const Value* v = member(desc, "position")) {
        node.setPosition(*readPair(*v));
    }
    if (const Value* v = member(desc, "scale")) {
        // A single number scales both axes: 0.5 gives scale.x and scale.y of 0.5.
        const Vec2 scale = *readScale(*v);
        node.setScale(scale.x, scale.y);
    }
    node.setRotation(number(desc, "rotation", 0));
    node.setVisible(flag(desc, "visible", true));
    if (const Value* v = member(desc, "opacity")) {
        node.setOpacity(*readByte(*v));
    }
    if (const Value* v = member(desc, "color")) {
        node.setColor(*readColor3(*v));
    }
    if (const Value* v = member(desc, "tag")) {
        node.setTag(v->GetInt());
    }
    // Loaded trees fade as a whole unless the file says otherwise.
    node.setCascadeOpacityEnabled(flag(desc, "cascadeOpacity", true));
    node.setCascadeColorEnabled(flag(desc, "cascadeColor", false));
}

// "touchEnabled" and "swallowTouches" are applied only when present, which leaves each widget
// class its own default. The enabled and bright states are written each time and default to true.
void Builder::applyWidget(ui::Widget& widget, const Value& desc) {
    if (const Value* v = member(desc, "touchEnabled")) {
        widget.setTouchEnabled(v->GetBool());
    }
    widget.setEnabled(flag(desc, "enabled", true));
    widget.setBright(flag(desc, "bright", true));
    if (const Value* v = member(desc, "swallowTouches")) {
        widget.setSwallowTouches(v->GetBool());
    }
    // The two casts are separate tests rather than alternatives, so a widget that is of both types
    // gets both groups of settings.
    if (auto* panel = dynamic_cast<ui::Layout*>(&widget)) {
        panel->setClippingEnabled(flag(desc, "clipping", false));
    }
    if (auto* view = dynamic_cast<ui::PageView*>(&widget)) {
        if (const Value* v = member(desc, "scrollThreshold")) {
            view->setCustomScrollThreshold(*readNumber(*v));
        }
    }
}

void Builder::applyTextField(ui::TextField& field, const Value& desc) {
    field.setFontName(text(desc, "font"));
    // A missing size writes back the field's current one, so the widget's own default survives.
    field.setFontSize(number(desc, "fontSize", field.getFontSize()));
    field.setPlaceHolder(text(desc, "placeholder"));
    if (const Value* v = member(desc, "placeholderColor")) {
        field.setPlaceHolderColor(*readColor4(*v));
    }
    if (const Value* v = member(desc, "textColor")) {
        field.setTextColor(*readColor4(*v));
    }
    if (const Value* v = member(desc, "maxLength")) {
        // The limit has its own switch, which is turned on only when the file gives a length.
        field.setMaxLengthEnabled(true);
        field.setMaxLength(v->GetInt());
    }
    // The text goes in last, once the font, colours and length limit are set.
    field.setString(text(desc, "text"));
}

// Requires a "type" member holding a known name: the pointer is dereferenced untested and the
// result of parseNodeType is not looked at.
Node* Builder::build(const Value& desc, const std::string& path) {
    NodeType type{};
    const Value& typeValue = *member(desc, "type");
    layout_schema::parseNodeType({typeValue.GetString(), typeValue.GetStringLength()}, type);
    // Built nodes are autoreleased: after a failure the pool frees whatever was built.
    Node* node = create(type, desc, path);
    if (!node) {
        return nullptr;
    }
    // Properties come before children because addChildren ends with doLayout on panels, which
    // should find the size given in the file already set.
    applyCommon(*node, desc);
    if (auto* widget = dynamic_cast<ui::Widget*>(node)) {
        applyWidget(*widget, desc);
    }
    if (!addChildren(*node, desc, path)) {
        return nullptr;
    }
    // "pages" is read only for a page view, in addition to its ordinary "children".
    if (auto* view = dynamic_cast<ui::PageView*>(node); view && !addPages(*view, desc, path)) {
        return nullptr;
    }
    return node;
}

// Builds each child completely, with its own subtree, before attaching it. The first failure ends
// the loop; the nested build has already set the error, so only false is passed on.
bool Builder::addChildren(Node& node, const Value& desc, const std::string& path) {
    const Value* children = member(desc, "children");
    if (!children) {
        return true;
    }
    // Null when the parent is not a ui::Layout; the children's "layout" members are then ignored.
    auto* panel = dynamic_cast<ui::Layout*>(&node);
    for (rapidjson::SizeType i = 0; i < children->Size(); ++i) {
        const Value& childSpec = (*children)[i];
        Node* child = build(childSpec, layout_schema::childPath(path, childSpec, i));
        if (!child) {
            return false;
        }
        const Value* z = member(childSpec, "z");
        // "z" stands in the child's description but is applied here, because the parent takes it
        // in addChild. Without it the order is 0.
        node.addChild(child, z ? z->GetInt() : 0);
        if (const Value* data = member(childSpec, "layout"); data && panel) {
            ui::LayoutData layout;
            // Each key is paired with the address of its field in the local `layout`. Keys the
            // file omits leave their field at the LayoutData default: {"marginLeft": 8} changes
            // only marginLeft.
            const std::pair<const char*, std::optional<float>*> fields[] = {
                {"percentX", &layout.percentX},         {"percentY", &layout.percentY},
                {"percentWidth", &layout.percentWidth}, {"percentHeight", &layout.percentHeight},
                {"marginLeft", &layout.marginLeft},     {"marginRight", &layout.marginRight},
                {"marginTop", &layout.marginTop},       {"marginBottom", &layout.marginBottom},
            };
            for (const auto& [key, field] : fields) {
                if (const Value* v = member(*data, key)) {
                    *field = readNumber(*v);
                }
            }
            panel->setLayoutData(child, layout);
        }
    }
    // Runs once, after the children and their layout data are in place, rather than once per
    // child. An empty "children" array still gets here, while a missing one has returned earlier.
    if (panel) {
        panel->doLayout();
    }
    return true;
}

bool Builder::addPages(ui::PageView& view, const Value& desc, const std::string& path) {
    const Value* pages = member(desc, "pages");
    if (!pages) {
        return true;
    }
    for (rapidjson::SizeType i = 0; i < pages->Size(); ++i) {
        const Value& pageSpec = (*pages)[i];
        auto* page =
            dynamic_cast<ui::Layout*>(build(pageSpec, layout_schema::childPath(path, pageSpec, i)));
        // A dynamic_cast of null is null, so a failed build also ends the loop here.
        if (!page) {
            return false;
        }
        // Pages are added in file order. They go through addPage, so a "z" or "layout" member on a
        // page is not read here.
        view.addPage(page);
    }
    return true;
}

// Position is the fallback: "position" has no test of its own, and an unrecognised name would end
// up there too.
TimelineTrack::Property trackProperty(std::string_view name) {
    if (name == "scale") {
        return TimelineTrack::Property::Scale;
    }
    if (name == "rotation") {
        return TimelineTrack::Property::Rotation;
    }
    if (name == "opacity") {
        return TimelineTrack::Property::Opacity;
    }
    if (name == "visible") {
        return TimelineTrack::Property::Visible;
    }
    return TimelineTrack::Property::Position;
}

// Keys of each property are stored as a Vec2, so that a track needs just one key type. Single
// values go into x with y at 0: rotation 90 becomes {90, 0} and visible true becomes {1, 0},
// whereas scale 2 fills both axes as {2, 2}.
Vec2 keyValue(const Value& value, TimelineTrack::Property property) {
    switch (property) {
        case TimelineTrack::Property::Position:
            return *readPair(value);
        case TimelineTrack::Property::Scale:
            return *readScale(value);
        case TimelineTrack::Property::Visible:
            return {value.GetBool() ? 1.0F : 0.0F, 0};
        case TimelineTrack::Property::Rotation:
        case TimelineTrack::Property::Opacity:
            return {*readNumber(value), 0};
    }
    return {};
}

}  // namespace

// The root has an empty path, which fail shows as "(root)". `error` is written only on failure, so
// after success it still holds its earlier contents.
Node* buildTree(const Value& root, std::string& error) {
    Builder builder(error);
    return builder.build(root, "");
}

TimelineAction* buildTimeline(const Value& timeline) {
    std::vector<TimelineTrack> tracks;
    // "tracks", and "keys" within each track, must be present, since the pointers are used
    // untested.
    for (const Value& desc : member(timeline, "tracks")->GetArray()) {
        TimelineTrack track;
        track.nodePath = text(desc, "node");
        // Must be set before the keys are read, because keyValue chooses how to parse each value
        // by the property.
        track.property = trackProperty(text(desc, "property"));
        for (const Value& key : member(desc, "keys")->GetArray()) {
            // Keys stay in the order of the file; nothing here sorts them by frame.
            track.keys.push_back(
                {member(key, "frame")->GetInt(), keyValue(*member(key, "value"), track.property)});
        }
        tracks.push_back(std::move(track));
    }
    return TimelineAction::create(*readNumber(*member(timeline, "fps")), std::move(tracks));
}

}  // namespace engine::layout_builder
