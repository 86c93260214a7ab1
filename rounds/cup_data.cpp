#include "rounds/cup_data.h"

namespace zubrel {

std::vector<std::vector<CupData>> cupList;

}  // namespace zubrel
