// The application object's contract with the engine: lifecycle hooks and surface attributes.
#pragma once

#include <string>

namespace engine {

// Bits the application asks for in the render surface.
struct GLContextAttrs {
    int redBits = 8;
    int greenBits = 8;
    int blueBits = 8;
    int alphaBits = 8;
    int depthBits = 24;
    int stencilBits = 8;
};

// The one application of the process; a backend calls its hooks.
class Application {
  public:
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    virtual ~Application();

    // The application, or null when none exists.
    static Application* getInstance();

    // Called once the engine is ready; returns false to quit.
    virtual bool applicationDidFinishLaunching() = 0;
    // The app went to the background (window minimised or focus lost).
    virtual void applicationDidEnterBackground() = 0;
    // The app is coming back to the foreground.
    virtual void applicationWillEnterForeground() = 0;
    // Called before the render surface is made; set the attributes with setGLContextAttrs.
    virtual void initGLContextAttrs() {}

    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static GLContextAttrs getGLContextAttrs();

    // The device's language as a BCP 47 tag ("fr", "pt-BR", "zh-Hans", "zh-Hant"); the backend
    // sets it from the platform ("en" until then, and again after the process reset).
    static std::string getDeviceLanguage();
    static void setDeviceLanguage(std::string tag);
    static constexpr const char* kUnsetDeviceLanguage = "en";

  protected:
    Application();
};

}  // namespace engine
