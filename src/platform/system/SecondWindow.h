#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/SceneSystem.h"
#include "platform/system/Window.h"

union SDL_Event;

namespace eng {

class Renderer;
class Scene;

struct SecondWindowOptions {
    std::string title = "Bombo";
    // A headless frame's size in pixels; a window takes its shape from it.
    int width = 1920;
    int height = 1080;
    // Full screen on `display`; without it the window is placed as PlaceSecondWindow says.
    bool fullscreen = false;
    int display = -1;  // -1: the last one
};

// Where a second window opens, given each display's usable area and the game window. With a
// display other than the game's it goes full screen there; on one display it takes about a third
// of it, in the corner that hides the least of the game, shaped width:height as `aspect`.
struct SecondWindowPlace {
    ScreenRect rect;
    int display = 0;
    bool fullscreen = false;
};
SecondWindowPlace PlaceSecondWindow(const std::vector<ScreenRect>& usable, int gameDisplay,
                                    const ScreenRect& game, float aspect);

// A window beside the game's that shows what it is given: it draws in the game's GL context (so
// it shares its textures and buffers). The player may move and resize it; its keys and double
// clicks are noted as requests, and closing it is noted, not acted on.
// Headless it is an offscreen frame of that context, or, without any context, only its size.
class SecondWindow {
public:
    ~SecondWindow();
    SecondWindow(const SecondWindow&) = delete;
    SecondWindow& operator=(const SecondWindow&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    bool headless() const { return !sdlWindow_; }
    // A frame to draw into: a window, or an offscreen frame.
    bool drawable() const { return sdlWindow_ || fbo_; }
    bool fullscreen() const { return fullscreen_; }
    // The player asked the system to close it.
    bool closeAsked() const { return closeAsked_; }
    // Whether the system showed, uncovered or resized it since the last draw: a window keeps its
    // last picture otherwise, so what did not change need not be drawn again.
    bool stale() const { return stale_; }
    // The system's id of the window, which its events carry (0 headless).
    unsigned id() const { return windowId_; }
    // Where it stands, in points ({} headless).
    ScreenRect Bounds() const;

    // What the player asked of it: F11 or a double click toggles full screen, Esc leaves it.
    enum class Request { None, ToggleFullscreen, Leave };
    // The oldest request not yet taken.
    Request TakeRequest();
    // Keys pressed this soon after a switch of full screen are not taken (see the event watch).
    static constexpr unsigned kSettleMs = 400;

    // Full screen on `display` (-1: the one it stands on), or back to its window. False, and
    // *error, when the system refuses.
    bool SetFullscreen(bool on, int display, std::string* error);
    static int Displays();

private:
    friend class Screens;
    friend int WatchSecondWindow(void* self, SDL_Event* event);
    SecondWindow() = default;
    bool MakeCurrent();
    void Present();

    void* sdlWindow_ = nullptr;
    void* sdlContext_ = nullptr;  // the game window's
    unsigned windowId_ = 0;
    unsigned gpu_ = 0;
    unsigned fbo_ = 0, colorRb_ = 0, depthRb_ = 0;
    int width_ = 0, height_ = 0;
    bool fullscreen_ = false;
    bool closeAsked_ = false;
    bool stale_ = true;
    std::vector<Request> requests_;
    ScreenRect windowed_;     // where it stood before full screen
    unsigned settledAt_ = 0;  // SDL's ticks when the last switch of full screen has settled
};

// What the app lends the game for windows of its own: the game window's context, its renderer and
// the windows asked for on the command line. Outlives no restart: the app provides a new one.
class Screens : public EngineService {
public:
    // `main` and `renderer` may be null (headless without pictures): windows are then sizes only.
    Screens(Window* main, Renderer* renderer, bool headless, std::vector<std::string> asked);

    bool headless() const { return headless_; }
    // Whether the command line asked for the window of that name.
    bool Asked(std::string_view name) const;
    // A window, or headless an offscreen frame; nullptr and *error when none can be made.
    std::unique_ptr<SecondWindow> Open(const SecondWindowOptions& o, std::string* error);
    // Draws the scene's canvases into the window and shows them, then gives the game window its
    // context back. False when there is nothing to draw with.
    bool Draw(SecondWindow& w, Scene& content);
    // Draws into the window's frame and writes it as a PNG; false and *error naming the file.
    bool Screenshot(SecondWindow& w, Scene& content, const std::string& pngPath, std::string* error);

private:
    bool DrawInto(SecondWindow& w, Scene& content);
    SecondWindowPlace Place(const SecondWindowOptions& o) const;

    Window* main_;
    Renderer* renderer_;
    bool headless_;
    std::vector<std::string> asked_;
};

}  // namespace eng
