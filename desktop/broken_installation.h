// How the desktop program's runs end when the installation turns out broken.
#pragma once

namespace desktop {

// True, after one line on standard error naming what is missing or damaged, once the
// installation has been reported broken; false (and silent) while it is sound.
bool stopForBrokenInstallation();

}  // namespace desktop
