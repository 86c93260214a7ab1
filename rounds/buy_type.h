// Which view the energy shop panel opens on.
#pragma once

namespace zubrel {

// The view of the energy shop panel.
enum class BuyType : int {
    Coin = 0,
    Energy = 1,
};

}  // namespace zubrel
