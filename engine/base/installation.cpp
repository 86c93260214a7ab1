/*
 * Keeps the first reported reason in a function-local string, built on first use; an empty string
 * means that nothing has been reported, so clearing it lets the next report be kept.
 */
#include "engine/base/installation.h"

#include "engine/base/log.h"

namespace engine::installation {
namespace {

std::string& firstReport() {
    static std::string report;
    return report;
}

}  // namespace

void reportBroken(const std::string& what) {
    log("broken installation: %s", what.c_str());
    if (firstReport().empty()) {
        firstReport() = what;
    }
}

const std::string& brokenReason() {
    return firstReport();
}

void clearBroken() {
    firstReport().clear();
}

}  // namespace engine::installation
