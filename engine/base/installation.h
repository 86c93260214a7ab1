// The program's resources are part of its installation: one that is missing or damaged stops
// the program with a message, instead of letting it play on without them.
#pragma once

#include <string>

namespace engine::installation {

// Records that something the program cannot do without is missing or damaged ("the layout
// cs/main.csb is damaged"). The first report is kept and logged; later ones are only logged.
void reportBroken(const std::string& what);
// What the first report named; "" while the installation is sound.
const std::string& brokenReason();
// Forgets the report (a test's or a restart's clean slate).
void clearBroken();

}  // namespace engine::installation
