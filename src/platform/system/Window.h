#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/scene/Math.h"
#include "platform/scene/SceneSystem.h"

union SDL_Event;

namespace eng {

class Scene;

// A rectangle of the desktop, in points.
struct ScreenRect {
    int x = 0, y = 0, w = 0, h = 0;
};

struct WindowOptions {
    enum class Orientation { Any, Landscape, Portrait };
    enum class Offscreen { Auto, Sdl, Egl };

    std::string title = "Bombo";
    // A window's size in points, 0 for the display's usable area; a headless frame's in pixels.
    int width = 0;
    int height = 0;
    bool fullscreen = false;
    bool resizable = true;
    bool vsync = true;
    Orientation orientation = Orientation::Any;
    // No window: an offscreen GLES 3 context and a frame of width x height (no display needed).
    bool headless = false;
    // How the offscreen context is made: SDL's offscreen video driver, EGL without a surface, or
    // the first that works.
    Offscreen offscreen = Offscreen::Auto;
};

// The window and its GLES 3.0 context (or, headless, an offscreen context drawing into a frame of
// its own). Mouse and touch reach the scene's interface through one path, in pixels from the
// top-left corner.
class Window : public EngineService {
public:
    // nullptr and *error when no window or context can be made.
    static std::unique_ptr<Window> Create(const WindowOptions& options, std::string* error);
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Drawable size in pixels.
    int width() const { return width_; }
    int height() const { return height_; }
    bool headless() const { return headless_; }
    // "sdl-offscreen", "egl-surfaceless" or SDL's video driver name.
    const std::string& backend() const { return backend_; }

    // Handles pending events: pointer presses, moves and releases go to the scene's interface
    // (which is also told the frame size), keys to its KeySystem; resizes are followed, and the
    // screen is kept on while the interface says so. False once quitting is asked for
    // (window closed, or the scene's engine requested it). Headless there are no devices, but events
    // pushed into SDL's queue are handled the same way, mouse positions being frame pixels.
    bool PumpEvents(Scene* scene);

    // What a player's mouse or finger does, as SDL events in the window's own queue, at a pixel of
    // the frame; the next PumpEvents hands them on as it would a device's. False without SDL.
    enum class Pointing { Mouse, Touch };
    enum class PointerPhase { Down, Move, Up };
    bool InjectPointer(Pointing how, PointerPhase phase, Vec2 pixel);
    // The window's title: its name, after the text last announced (see Announce.h).
    void ShowInTitle(const std::string& text);
    std::string title() const;
    // Shows the frame just drawn (a no-op headless).
    void Present();
    // A new frame size; a window asks the system for it, headless takes it at once.
    void Resize(int width, int height);
    // Makes this context current and its frame the drawing target.
    void MakeCurrent();
    bool vsync() const { return vsync_; }
    // Where the window stands on the desktop and the display it is on ({} and 0 without one).
    ScreenRect Bounds() const;
    int Display() const;

    // Calls frame(dt) about `fps` times a second until it returns false, dt in real seconds since
    // the last call (at most 0.1). All of a frame's work is in `frame`, so a browser build can hand
    // the same function to the browser's loop instead.
    static void RunLoop(const std::function<bool(double dt)>& frame, double fps = 60);

private:
    Window() = default;
    bool InitVideo(const WindowOptions& o, bool offscreenDriver, std::string* error);
    static void OpenSize(const WindowOptions& o, bool offscreenDriver, int* width, int* height);
    bool CreateSdl(const WindowOptions& o, bool offscreenDriver, std::string* error);
    bool CreateEgl(std::string* error);
    bool MakeFrame(int w, int h, std::string* error);
    void DestroyFrame();
    void Pointer(Scene* scene, int kind, Vec2 pixel);
    void TellSize(Scene* scene);
    // False when the event asks to quit.
    bool HandleEvent(Scene* scene, const SDL_Event& e);
    void MouseEvent(Scene* scene, const SDL_Event& e);
    void FingerEvent(Scene* scene, const SDL_Event& e);
    void KeyEvent(Scene* scene, const SDL_Event& e);
    // Natively the screen saver waits; a page holds the browser's screen wake lock.
    void KeepAwake(bool on);

    struct Egl;
    std::unique_ptr<Egl> egl_;
    void* sdlWindow_ = nullptr;
    void* sdlContext_ = nullptr;
    bool sdlVideo_ = false;
    bool headless_ = false;
    bool vsync_ = false;
    std::string backend_;
    std::string title_;
    bool awake_ = false;
    int width_ = 0, height_ = 0;
    unsigned gpu_ = 0;  // GpuContext id
    unsigned fbo_ = 0, colorRb_ = 0, depthRb_ = 0;
    // The one pointer followed: the mouse, or the first finger down.
    bool pointerDown_ = false;
    long long finger_ = -1;
};

}  // namespace eng
