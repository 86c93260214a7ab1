/*
 * Builds and shows the notice that progress will not be kept, by filling a common dialog with
 * localized text. Building is separate from deciding: createUnsavedProgressNotice always tries to
 * make the dialog, while addUnsavedProgressNotice first asks the database manager whether there is
 * a reason to.
 */
#include "app/unsaved_progress_notice.h"

#include "app/common_dialog.h"
#include "content/db/db_manager.h"
#include "content/strings/font_manager.h"
#include "content/strings/string_manager.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace zubrel {

namespace {

// Above the main menu and whatever it opens at start.
constexpr int kNoticeOrder = 100;

}  // namespace

CommonDialog* createUnsavedProgressNotice() {
    CommonDialog* dialog = CommonDialog::create();
    if (dialog == nullptr) {
        return nullptr;
    }
    const StringManager* strings = StringManager::getInstance();
    const std::string& font = FontManager::getInstance()->getFontName();
    // Each part of the dialog is checked on its own, so one that is missing is skipped and the
    // rest is still filled in.
    if (engine::ui::Text* title = dialog->getTitle()) {
        title->setString("");
    }
    if (engine::ui::Text* content = dialog->getContent()) {
        content->setFontName(font);
        content->setString(strings->getString("progress_not_saved"));
    }
    if (engine::ui::Button* close = dialog->getBtn1()) {
        close->setTitleFontName(font);
        close->setTitleText(strings->getString("ok"));
    }
    // One answer only: the second button has nothing to do here.
    if (engine::ui::Button* unused = dialog->getBtn2()) {
        unused->setVisible(false);
        unused->setEnabled(false);
    }
    return dialog;
}

void addUnsavedProgressNotice(engine::Scene* scene) {
    // An empty reason means progress can be saved. The reason itself is not shown to the player;
    // it only decides whether the dialog appears.
    if (scene == nullptr || DBManager::getInstance()->whyProgressCannotBeSaved().empty()) {
        return;
    }
    if (CommonDialog* dialog = createUnsavedProgressNotice()) {
        scene->addChild(dialog, kNoticeOrder);
    }
}

}  // namespace zubrel
