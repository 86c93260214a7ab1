// Tells the player when this run cannot keep their progress.
#pragma once

namespace engine {
class Scene;
}

namespace zubrel {

class CommonDialog;

// The dialog saying in the player's language and font that progress cannot be saved this
// time, with one button that closes it; null when it cannot be built.
CommonDialog* createUnsavedProgressNotice();

// When the start found the database or the data folder unusable (the log says why), adds a
// dialog to the scene saying in the player's language that progress cannot be saved this
// time; its one button closes it. Adds nothing otherwise.
void addUnsavedProgressNotice(engine::Scene* scene);

}  // namespace zubrel
