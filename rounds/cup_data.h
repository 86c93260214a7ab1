// The duel's glass sequences of this process, read from "texture/sorvela2.json".
#pragma once

#include <vector>

#include "protocol/cup_data.h"

namespace zubrel {

// The sequences, filled by MainLayer::createData() once per process state: the process reset
// drops them, and the next duel reads them again.
std::vector<std::vector<CupData>>& cupList();
// Whether createData() has read them since the last reset.
bool& cupListLoaded();

}  // namespace zubrel
