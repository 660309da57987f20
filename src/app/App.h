#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/system/Window.h"

namespace eng {
class Engine;
class Renderer;
class Scene;
class Store;
}  // namespace eng

namespace app {

// The running game: the store, the engine and its services, the window and the scene it opened
// with. The main loop is Frame(), one frame per call, so a browser build can hand it to the page's
// frame callback.
class App {
public:
    // Fills in the scenes of a fresh engine; the program registers the game's, tests their own.
    using SceneSetup = std::function<void(eng::Engine&)>;

    struct Config {
        std::string storePath;  // empty: the user's data folder
        std::string scene;      // empty: the intro
        std::optional<std::uint64_t> seed;
        bool headless = true;
        bool fullscreen = false;
        int width = 0, height = 0;  // 0: the display's usable size, or the headless frame's
        // Headless: make an offscreen context so frames can be drawn to picture files.
        bool pictures = false;
        // Headless: a window of SDL's offscreen driver, whose event queue takes pushed pointer
        // events as a screen's would.
        bool pointerEvents = false;
        // Windows of the game's own asked for at start ("board": the board for a television).
        std::vector<std::string> windows;
        std::string assetsDir;  // empty: assets/ beside the executable
        SceneSetup setup;       // empty: the game's scenes
    };

    enum class OpenResult { Ok, StoreFailed, NoScene, NoWindow };

    // Headless frames are this long in real time, and this size in pixels.
    static constexpr double kHeadlessFrame = 1.0 / 60.0;
    static constexpr int kHeadlessWidth = 1920;
    static constexpr int kHeadlessHeight = 1080;

    explicit App(Config config);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Opens the window (once), the store, makes the engine and loads the first scene; on failure
    // *error names the file, the scene or what the window lacks.
    OpenResult Open(std::string* error);
    // Closes the engine, then the store: what a player closing the app does.
    void Close();
    // Close, then Open on the same store with the same first scene.
    OpenResult Restart(std::string* error);
    bool isOpen() const { return engine_ != nullptr; }

    // One frame of the main loop: input, the engine's frame and, unless `draw` is off, drawing.
    // False once the game or the window asks to quit.
    bool Frame(double realDt = kHeadlessFrame, bool draw = true);
    // Draws the current frame into the window, for a caller that ran frames undrawn.
    void Show();

    eng::Engine& engine() const { return *engine_; }
    eng::Store& store() const { return *store_; }
    // Why the store stopped the game (a write that could not land), or empty.
    std::string storeFailure() const;
    eng::Scene* scene() const;
    const std::string& storePath() const { return storePath_; }
    const std::string& firstScene() const { return firstScene_; }
    bool headless() const { return config_.headless; }

    // Hands the window's pending events to the scene, which learns the frame's size first.
    void PumpInput();
    // Pushes a pointer event into the window's queue and hands it on through the window's event
    // path, as the next frame would; false without a window.
    bool InjectPointer(eng::Window::Pointing how, eng::Window::PointerPhase phase, eng::Vec2 pixel);

    // Whether the current frame can be drawn to a picture file.
    bool CanScreenshot() const { return renderer_ != nullptr; }
    // Draws the current frame and writes it as a PNG.
    bool Screenshot(const std::string& pngPath, std::string* error);

    static std::string DefaultAssetsDir();
    // The window build tells a player what went wrong in a dialog, as there may be no terminal.
    static void Alert(const std::string& message);

private:
    bool OpenWindow(std::string* error);
    // The window build offers to set a damaged store aside and start on a fresh one.
    bool OpenStore(std::string* error);
    void ProvideAudio();
    void ProvideOpener();
    void ProvideAdverts();
    void Draw();

    Config config_;
    std::string storePath_;
    std::string firstScene_;
    // The window outlives restarts, as the process does; the renderer goes before its context.
    std::unique_ptr<eng::Window> window_;
    std::unique_ptr<eng::Renderer> renderer_;
    std::unique_ptr<eng::Store> store_;
    std::unique_ptr<eng::Engine> engine_;
};

}  // namespace app
