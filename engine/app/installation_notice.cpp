/*
 * Builds a plain scene asking the player to reinstall: a dark layer over the visible area with the
 * message placed at its middle. If no system font yields a label, the scene is still returned with
 * the background alone.
 */
#include "engine/app/installation_notice.h"

#include "engine/director/director.h"
#include "engine/draw/layer_color.h"
#include "engine/scene/scene.h"
#include "engine/text/label.h"
#include "engine/text/system_font.h"

namespace engine {

std::string installationNoticeText(const std::string& reason) {
    return "The game cannot start: " + reason + ". Please reinstall it.";
}

Scene* createInstallationNoticeScene(const std::string& reason) {
    Scene* scene = Scene::create();
    const Size visible = Director::getInstance()->getVisibleSize();
    scene->addChild(LayerColor::create({24, 24, 28, 255}, visible.width, visible.height));
    const Size box{visible.width - 80, visible.height / 2};
    const std::string text = installationNoticeText(reason);
    Label* label = nullptr;
    // Tries the sans font first and the general system font second. The second is used only when
    // the first has an empty path or gives no label.
    for (const std::string& font : {systemSansFontFile(), Label::getSystemFontFile()}) {
        if (!font.empty() && !label) {
            label = Label::createWithTTF(text, font, 40, box, TextHAlignment::Center,
                                         TextVAlignment::Center);
        }
    }
    if (label) {
        label->setTextColor({255, 255, 255, 255});
        label->setPosition(visible.width / 2, visible.height / 2);
        scene->addChild(label);
    }
    return scene;
}

}  // namespace engine
