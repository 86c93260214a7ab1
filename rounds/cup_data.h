// The duel's glass sequences of this process, read once from "texture/sorvela2.json".
#pragma once

#include <vector>

#include "protocol/cup_data.h"

namespace zubrel {

// The sequences, filled once per process by MainLayer::createData().
extern std::vector<std::vector<CupData>> cupList;

}  // namespace zubrel
