// A player's public fields as the game server's answers spell them.
#pragma once

#include "content/game_state/person.h"
#include "protocol/answer.h"

namespace zubrel {

// Copies "uid", "name", "rank", "nationality", "icon" and "cup_seq" of an answer object (a
// profile or a matchmaking "user") into the person; a member that is not a text reads as empty.
void readPersonFields(const protocol::JsonObject& object, Person& person);

}  // namespace zubrel
