#include "engine/app/application.h"

namespace engine {

namespace {

Application* current = nullptr;
GLContextAttrs contextAttrs;

}  // namespace

Application::Application() {
    current = this;
}

Application::~Application() {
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

}  // namespace engine
