// What the desktop stand-in shows where a phone would show its own screens: a full-screen
// "video" while a rewarded video plays, and short notices for toasts and shares.
#pragma once

#include <string>

namespace zubrel {

// Shows `text` over the running scene for `seconds`. A covering notice dims the whole screen, as
// a full-screen video would (touches still reach the game, so its screens can be closed); a
// plain one is a strip near the bottom. Nothing happens when no scene runs.
void showDesktopNotice(const std::string& text, float seconds, bool covering);

}  // namespace zubrel
