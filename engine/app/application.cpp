/*
 * Keeps the current application pointer, the surface attributes and the device language in
 * file-level variables. The attributes and the language can be set and read without an application
 * existing.
 */
#include "engine/app/application.h"

#include <utility>

namespace engine {

namespace {

Application* current = nullptr;
GLContextAttrs contextAttrs;
std::string deviceLanguage = Application::kUnsetDeviceLanguage;

}  // namespace

Application::Application() {
    current = this;
}

Application::~Application() {
    // A newer application may have taken over the pointer; destroying an older one must not clear
    // it.
    if (current == this) {
        current = nullptr;
    }
}

Application* Application::getInstance() {
    return current;
}

void Application::setGLContextAttrs(const GLContextAttrs& attrs) {
    contextAttrs = attrs;
}

GLContextAttrs Application::getGLContextAttrs() {
    return contextAttrs;
}

std::string Application::getDeviceLanguage() {
    return deviceLanguage;
}

void Application::setDeviceLanguage(std::string tag) {
    deviceLanguage = std::move(tag);
}

}  // namespace engine
