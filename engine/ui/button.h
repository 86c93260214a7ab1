// The button widget: normal, pressed and disabled pictures, a title, and the pressed zoom.
#pragma once

#include <string>

#include "engine/text/label.h"
#include "engine/ui/picture_renderer.h"
#include "engine/ui/widget.h"

namespace engine::ui {

// Takes and swallows touches by default. While pressed it shows the pressed picture (the
// normal one when it has none) and, with the pressed action on, grows its pictures and title
// by the zoom scale. Disabled or not bright, it shows the disabled picture when it has one.
// Its size is the normal picture's until set explicitly. Opacity and tint reach its parts.
class Button : public Widget {
  public:
    static Button* create();
    // A button with the pictures (empty names are skipped); null when one cannot be found.
    static Button* create(const std::string& normal, const std::string& pressed = "",
                          const std::string& disabled = "",
                          TextureResType type = TextureResType::LOCAL);
    bool init() override;
    bool init(const std::string& normal, const std::string& pressed, const std::string& disabled,
              TextureResType type);

    // Loads the three pictures (empty names are skipped); false when one cannot be found.
    bool loadTextures(const std::string& normal, const std::string& pressed,
                      const std::string& disabled, TextureResType type = TextureResType::LOCAL);
    bool loadTextureNormal(const std::string& name, TextureResType type = TextureResType::LOCAL);
    bool loadTexturePressed(const std::string& name, TextureResType type = TextureResType::LOCAL);
    bool loadTextureDisabled(const std::string& name, TextureResType type = TextureResType::LOCAL);

    // Nine-slice pictures, stretched to the button's size.
    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return scale9_; }
    void setCapInsets(Rect insets);

    // The title, centred on the button; made on first use.
    void setTitleText(const std::string& text);
    std::string getTitleText() const;
    // A TTF/OTF path (or a system font name).
    void setTitleFontName(const std::string& fontName);
    const std::string& getTitleFontName() const { return titleFont_; }
    void setTitleFontSize(float size);
    float getTitleFontSize() const { return titleSize_; }
    void setTitleColor(Color3B color);
    Color3B getTitleColor() const { return titleColor_; }
    // The title's label, or null before a title was set.
    Label* getTitleRenderer() const { return title_.get(); }

    // The pressed zoom effect.
    void setPressedActionEnabled(bool enabled);
    bool isPressedActionEnabled() const { return pressedAction_; }
    // How much the parts grow while pressed (0.1 = 10 %).
    void setZoomScale(float scale) { zoomScale_ = scale; }
    float getZoomScale() const { return zoomScale_; }

    // Fixes the size; the pictures follow it.
    void setContentSize(Size size) override;

    // The picture nodes (for tests and effects): normal, pressed, disabled.
    PictureRenderer* getRendererNormal() const { return normal_.get(); }
    PictureRenderer* getRendererClicked() const { return pressed_.get(); }
    PictureRenderer* getRendererDisabled() const { return disabled_.get(); }

  protected:
    void onPressStateChanged() override;

  private:
    bool loadInto(PictureRenderer& renderer, const std::string& name, TextureResType type);
    // Sizes the pictures and centres them and the title.
    void placeParts();
    Label* titleLabel();
    // The parts that grow while pressed.
    void zoomParts(float scale);

    RefPtr<PictureRenderer> normal_;
    RefPtr<PictureRenderer> pressed_;
    RefPtr<PictureRenderer> disabled_;
    RefPtr<Label> title_;
    std::string titleFont_;
    float titleSize_ = 24;
    Color3B titleColor_ = colors::white;
    bool scale9_ = false;
    bool sized_ = false;
    bool pressedAction_ = false;
    float zoomScale_ = 0.1F;
};

}  // namespace engine::ui
