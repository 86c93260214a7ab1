// The login's profile requests as the game state sends them, the social picture asked of the
// publisher kit.
#pragma once

namespace zubrel {

// Makes profileSync() the game state's requests for this process.
void installGameStateProfileSync();

}  // namespace zubrel
