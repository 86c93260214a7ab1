#include "engine/layout/layout_builder.h"

#include "engine/layout/json_values.h"
#include "engine/layout/layout_schema.h"
#include "engine/layout/timeline_action.h"
#include "engine/particles/particle_snow.h"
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

std::string text(const Value& object, const char* name, const std::string& fallback = {}) {
    const Value* value = member(object, name);
    return value ? std::string(value->GetString(), value->GetStringLength()) : fallback;
}

float number(const Value& object, const char* name, float fallback) {
    const Value* value = member(object, name);
    return value ? *readNumber(*value) : fallback;
}

bool flag(const Value& object, const char* name, bool fallback) {
    const Value* value = member(object, name);
    return value ? value->GetBool() : fallback;
}

ui::TextureResType source(const Value& object) {
    return text(object, "source", "file") == "frame" ? ui::TextureResType::PLIST
                                                     : ui::TextureResType::LOCAL;
}

TextHAlignment alignment(const Value& object) {
    const std::string align = text(object, "align", "center");
    return align == "left"    ? TextHAlignment::Left
           : align == "right" ? TextHAlignment::Right
                              : TextHAlignment::Center;
}

// The fireworks burst the shop shows: six big fast squares thrown down from above.
ParticleSystemQuad* createFireworks() {
    ParticleSystemQuad* burst = ParticleSystemQuad::createWithTotalParticles(6);
    if (burst) {
        burst->setDuration(3);
        burst->setLife(2);
        burst->setAngle(270);
        burst->setAngleVar(30);
        burst->setStartSize(50);
        burst->setSpeed(1000);
        burst->setSpeedVar(300);
    }
    return burst;
}

class Builder {
  public:
    explicit Builder(std::string& error) : error_(error) {}
    // The node and its subtree, or null after setting the error.
    Node* build(const Value& spec, const std::string& path);

  private:
    Node* fail(const std::string& path, const std::string& problem) {
        error_ = (path.empty() ? "(root)" : path) + ": " + problem;
        return nullptr;
    }
    Node* create(NodeType type, const Value& spec, const std::string& path);
    void applyCommon(Node& node, const Value& spec);
    void applyWidget(ui::Widget& widget, const Value& spec);
    void applyTextField(ui::TextField& field, const Value& spec);
    Node* createSprite(const Value& spec, const std::string& path);
    Node* createImageView(const Value& spec, const std::string& path);
    Node* createButton(const Value& spec, const std::string& path);
    Node* createText(const Value& spec, const std::string& path);
    Node* createSlider(const Value& spec, const std::string& path);
    Node* createParticle(const Value& spec, const std::string& path);
    bool addChildren(Node& node, const Value& spec, const std::string& path);
    bool addPages(ui::PageView& view, const Value& spec, const std::string& path);

    std::string& error_;
};

Node* Builder::create(NodeType type, const Value& spec, const std::string& path) {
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
            return createSprite(spec, path);
        case NodeType::ImageView:
            return createImageView(spec, path);
        case NodeType::Button:
            return createButton(spec, path);
        case NodeType::Text:
            return createText(spec, path);
        case NodeType::Slider:
            return createSlider(spec, path);
        case NodeType::Particle:
            return createParticle(spec, path);
        case NodeType::Panel:
            return ui::Layout::create();
        case NodeType::PageView:
            return ui::PageView::create();
        case NodeType::TextField: {
            auto* field = ui::TextField::create();
            applyTextField(*field, spec);
            return field;
        }
    }
    return fail(path, "unknown node type");
}

Node* Builder::createSprite(const Value& spec, const std::string& path) {
    Sprite* sprite = nullptr;
    if (member(spec, "image")) {
        sprite = Sprite::create(text(spec, "image"));
    } else if (member(spec, "frame")) {
        sprite = Sprite::createWithSpriteFrameName(text(spec, "frame"));
    } else {
        sprite = Sprite::create();
    }
    if (!sprite) {
        return fail(path, "picture \"" + text(spec, "image", text(spec, "frame")) + "\" not found");
    }
    return sprite;
}

Node* Builder::createImageView(const Value& spec, const std::string& path) {
    ui::ImageView* view = ui::ImageView::create();
    view->setScale9Enabled(flag(spec, "scale9", false));
    if (const Value* v = member(spec, "capInsets")) {
        view->setCapInsets(*readRect(*v));
    }
    const bool framed = member(spec, "frame") != nullptr;
    const std::string name = text(spec, framed ? "frame" : "image");
    if (!name.empty() &&
        !view->loadTexture(name, framed ? ui::TextureResType::PLIST : ui::TextureResType::LOCAL)) {
        return fail(path, "picture \"" + name + "\" not found");
    }
    return view;
}

Node* Builder::createButton(const Value& spec, const std::string& path) {
    ui::Button* button = ui::Button::create();
    button->setScale9Enabled(flag(spec, "scale9", false));
    if (const Value* v = member(spec, "capInsets")) {
        button->setCapInsets(*readRect(*v));
    }
    if (!button->loadTextures(text(spec, "normal"), text(spec, "pressed"), text(spec, "disabled"),
                              source(spec))) {
        return fail(path, "a button picture was not found");
    }
    button->setTitleFontName(text(spec, "titleFont"));
    button->setTitleFontSize(number(spec, "titleSize", button->getTitleFontSize()));
    if (const Value* v = member(spec, "titleColor")) {
        button->setTitleColor(*readColor3(*v));
    }
    if (member(spec, "title")) {
        button->setTitleText(text(spec, "title"));
        if (!button->getTitleRenderer()) {
            return fail(path, "no font for the title");
        }
    }
    button->setPressedActionEnabled(flag(spec, "pressedZoom", false));
    button->setZoomScale(number(spec, "zoomScale", button->getZoomScale()));
    return button;
}

Node* Builder::createText(const Value& spec, const std::string& path) {
    const std::string font = text(spec, "font");
    ui::Text* label = ui::Text::create(text(spec, "text"), font, number(spec, "fontSize", 20));
    if (!label) {
        return fail(path, "font \"" + font + "\" cannot be loaded");
    }
    if (const Value* v = member(spec, "textColor")) {
        label->setTextColor(*readColor4(*v));
    }
    label->setTextHorizontalAlignment(alignment(spec));
    if (const Value* v = member(spec, "area")) {
        const Vec2 area = *readPair(*v);
        label->setTextAreaSize({area.x, area.y});
    }
    return label;
}

Node* Builder::createSlider(const Value& spec, const std::string& path) {
    ui::Slider* slider = ui::Slider::create();
    const ui::TextureResType type = source(spec);
    const std::pair<const char*, bool (ui::Slider::*)(const std::string&, ui::TextureResType)>
        parts[] = {{"bar", &ui::Slider::loadBarTexture},
                   {"progress", &ui::Slider::loadProgressBarTexture},
                   {"ball", &ui::Slider::loadSlidBallTextures}};
    for (const auto& [key, load] : parts) {
        const std::string name = text(spec, key);
        if (!name.empty() && !(slider->*load)(name, type)) {
            return fail(path, "picture \"" + name + "\" not found");
        }
    }
    if (const Value* v = member(spec, "percent")) {
        slider->setPercent(v->GetInt());
    }
    return slider;
}

Node* Builder::createParticle(const Value& spec, const std::string& path) {
    ParticleSystemQuad* particles = text(spec, "preset") == "snow"
                                        ? ParticleSnow::createWithTotalParticles(1200)
                                        : createFireworks();
    if (!particles) {
        return fail(path, "the particle system cannot be made");
    }
    if (member(spec, "texture")) {
        Texture* texture = TextureCache::getInstance()->addImage(text(spec, "texture"));
        if (!texture) {
            return fail(path, "texture \"" + text(spec, "texture") + "\" not found");
        }
        particles->setTexture(texture);
    }
    return particles;
}

void Builder::applyCommon(Node& node, const Value& spec) {
    node.setName(text(spec, "name"));
    if (const Value* v = member(spec, "anchor")) {
        node.setAnchorPoint(*readPair(*v));
    }
    if (const Value* v = member(spec, "size")) {
        const Vec2 size = *readPair(*v);
        node.setContentSize({size.x, size.y});
    }
    if (const Value* v = member(spec, "position")) {
        node.setPosition(*readPair(*v));
    }
    if (const Value* v = member(spec, "scale")) {
        const Vec2 scale = *readScale(*v);
        node.setScale(scale.x, scale.y);
    }
    node.setRotation(number(spec, "rotation", 0));
    node.setVisible(flag(spec, "visible", true));
    if (const Value* v = member(spec, "opacity")) {
        node.setOpacity(*readByte(*v));
    }
    if (const Value* v = member(spec, "color")) {
        node.setColor(*readColor3(*v));
    }
    if (const Value* v = member(spec, "tag")) {
        node.setTag(v->GetInt());
    }
    // Loaded trees fade as a whole unless the file says otherwise.
    node.setCascadeOpacityEnabled(flag(spec, "cascadeOpacity", true));
    node.setCascadeColorEnabled(flag(spec, "cascadeColor", false));
}

void Builder::applyWidget(ui::Widget& widget, const Value& spec) {
    if (const Value* v = member(spec, "touchEnabled")) {
        widget.setTouchEnabled(v->GetBool());
    }
    widget.setEnabled(flag(spec, "enabled", true));
    widget.setBright(flag(spec, "bright", true));
    if (const Value* v = member(spec, "swallowTouches")) {
        widget.setSwallowTouches(v->GetBool());
    }
    if (auto* panel = dynamic_cast<ui::Layout*>(&widget)) {
        panel->setClippingEnabled(flag(spec, "clipping", false));
    }
    if (auto* view = dynamic_cast<ui::PageView*>(&widget)) {
        if (const Value* v = member(spec, "scrollThreshold")) {
            view->setCustomScrollThreshold(*readNumber(*v));
        }
    }
}

void Builder::applyTextField(ui::TextField& field, const Value& spec) {
    field.setFontName(text(spec, "font"));
    field.setFontSize(number(spec, "fontSize", field.getFontSize()));
    field.setPlaceHolder(text(spec, "placeholder"));
    if (const Value* v = member(spec, "placeholderColor")) {
        field.setPlaceHolderColor(*readColor4(*v));
    }
    if (const Value* v = member(spec, "textColor")) {
        field.setTextColor(*readColor4(*v));
    }
    if (const Value* v = member(spec, "maxLength")) {
        field.setMaxLengthEnabled(true);
        field.setMaxLength(v->GetInt());
    }
    field.setString(text(spec, "text"));
}

Node* Builder::build(const Value& spec, const std::string& path) {
    NodeType type{};
    const Value& typeValue = *member(spec, "type");
    layout_schema::parseNodeType({typeValue.GetString(), typeValue.GetStringLength()}, type);
    // Built nodes are autoreleased: after a failure the pool frees whatever was built.
    Node* node = create(type, spec, path);
    if (!node) {
        return nullptr;
    }
    applyCommon(*node, spec);
    if (auto* widget = dynamic_cast<ui::Widget*>(node)) {
        applyWidget(*widget, spec);
    }
    if (!addChildren(*node, spec, path)) {
        return nullptr;
    }
    if (auto* view = dynamic_cast<ui::PageView*>(node); view && !addPages(*view, spec, path)) {
        return nullptr;
    }
    return node;
}

bool Builder::addChildren(Node& node, const Value& spec, const std::string& path) {
    const Value* children = member(spec, "children");
    if (!children) {
        return true;
    }
    auto* panel = dynamic_cast<ui::Layout*>(&node);
    for (rapidjson::SizeType i = 0; i < children->Size(); ++i) {
        const Value& childSpec = (*children)[i];
        Node* child = build(childSpec, layout_schema::childPath(path, childSpec, i));
        if (!child) {
            return false;
        }
        const Value* z = member(childSpec, "z");
        node.addChild(child, z ? z->GetInt() : 0);
        if (const Value* data = member(childSpec, "layout"); data && panel) {
            ui::LayoutData layout;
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
    if (panel) {
        panel->doLayout();
    }
    return true;
}

bool Builder::addPages(ui::PageView& view, const Value& spec, const std::string& path) {
    const Value* pages = member(spec, "pages");
    if (!pages) {
        return true;
    }
    for (rapidjson::SizeType i = 0; i < pages->Size(); ++i) {
        const Value& pageSpec = (*pages)[i];
        auto* page =
            dynamic_cast<ui::Layout*>(build(pageSpec, layout_schema::childPath(path, pageSpec, i)));
        if (!page) {
            return false;
        }
        view.addPage(page);
    }
    return true;
}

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

Node* buildTree(const Value& root, std::string& error) {
    Builder builder(error);
    return builder.build(root, "");
}

TimelineAction* buildTimeline(const Value& timeline) {
    std::vector<TimelineTrack> tracks;
    for (const Value& spec : member(timeline, "tracks")->GetArray()) {
        TimelineTrack track;
        track.nodePath = text(spec, "node");
        track.property = trackProperty(text(spec, "property"));
        for (const Value& key : member(spec, "keys")->GetArray()) {
            track.keys.push_back(
                {member(key, "frame")->GetInt(), keyValue(*member(key, "value"), track.property)});
        }
        tracks.push_back(std::move(track));
    }
    return TimelineAction::create(*readNumber(*member(timeline, "fps")), std::move(tracks));
}

}  // namespace engine::layout_builder
