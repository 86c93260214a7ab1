/*
 * Turns the engine's recorded reason for a broken installation into one error line and a yes or no
 * for the caller.
 */
#include "desktop/broken_installation.h"

#include <cstdio>
#include <string>

#include "engine/app/installation_notice.h"
#include "engine/base/installation.h"

namespace desktop {

bool stopForBrokenInstallation() {
    const std::string& reason = engine::installation::brokenReason();
    if (reason.empty()) {
        return false;
    }
    std::fprintf(stderr, "zubrel: %s\n", engine::installationNoticeText(reason).c_str());
    return true;
}

}  // namespace desktop
