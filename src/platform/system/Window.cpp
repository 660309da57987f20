/*
 * Opens a place to draw, either an SDL window or an offscreen frame, and turns the system's input
 * into calls on the scene's UiSystem and KeySystem. Create builds the context through SDL or EGL,
 * and whatever draws afterwards relies on MakeCurrent to bind that context and its framebuffer.
 * PumpEvents settles the size first, then passes each event through HandleEvent to the mouse,
 * finger or key handler. Mouse and fingers share pointerDown_ and finger_, so a single pointer is
 * live at a time. RunLoop paces the frames until the given function returns false.
 */
#include "platform/system/Window.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>
#include <SDL2/SDL.h>

#include <algorithm>
#include <cstring>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
// In web/library.js: the page holds a screen wake lock while asked to.
extern "C" void bombo_keep_awake(int on);
#endif

#include "platform/render/GpuContext.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/system/Announce.h"
#include "platform/system/Page.h"
#include "platform/ui/KeySystem.h"
#include "platform/ui/UiSystem.h"

namespace eng {

// Both handles start as EGL's "none" values, so the destructor can tell how far CreateEgl got and
// undo just that.
struct Window::Egl {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
};

namespace {

enum PointerKind { kDown, kMove, kUp };

SDL_Window* AsWindow(void* p) {
    return static_cast<SDL_Window*>(p);
}

// The window an event belongs to; 0 for events of none (quit, pushed pointer events).
Uint32 EventWindow(const SDL_Event& e) {
    // SDL_Event is a union and each kind keeps its windowID in its own struct, so the type must be
    // checked before the field is read.
    if (e.type == SDL_WINDOWEVENT) return e.window.windowID;
    if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) return e.button.windowID;
    if (e.type == SDL_MOUSEMOTION) return e.motion.windowID;
    if (e.type == SDL_FINGERDOWN || e.type == SDL_FINGERUP || e.type == SDL_FINGERMOTION)
        return e.tfinger.windowID;
    if (e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) return e.key.windowID;
    return 0;
}

// The keys the interface takes; Android's back key closes as Esc does.
Key KeyFrom(SDL_Keycode k) {
    // SDL's letter keycodes are the lower-case ASCII codes, so the cast gives the letter itself:
    // SDLK_c is 99, 'c'.
    if (k >= SDLK_a && k <= SDLK_z) return KeyOf(static_cast<char>(k));
    switch (k) {
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Key::Escape;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        default:
            return Key::None;
    }
}

// Needs a current context: without one glGetString gives null, which counts as no. "OpenGL ES 3.0"
// and "OpenGL ES 3.2" pass; "OpenGL ES 2.0" and a desktop "4.6" do not.
bool IsGles3() {
    const char* v = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return v && std::strncmp(v, "OpenGL ES 3", 11) == 0;
}

}  // namespace

// On failure the half-built window is dropped here, so the destructor must cope with members set
// only in part. Headless, SDL is tried first and EGL second, unless the options name one of them.
std::unique_ptr<Window> Window::Create(const WindowOptions& o, std::string* error) {
    std::unique_ptr<Window> w(new Window());
    w->headless_ = o.headless;
    std::string err;
    bool ok = false;
    if (!o.headless) {
        ok = w->CreateSdl(o, false, &err);
    } else {
        if (o.offscreen != WindowOptions::Offscreen::Egl) ok = w->CreateSdl(o, true, &err);
        if (!ok && o.offscreen != WindowOptions::Offscreen::Sdl) {
            // CreateEgl writes over err, so SDL's reason is kept aside: when both ways fail, the
            // caller reads the two joined by "; ".
            std::string sdlErr = err;
            ok = w->CreateEgl(&err);
            if (!ok && !sdlErr.empty()) err = sdlErr + "; " + err;
        }
        // Runs after either way has left its context current, which the GL calls in MakeFrame
        // need. A size of zero or less becomes 1.
        if (ok) ok = w->MakeFrame(std::max(1, o.width), std::max(1, o.height), &err);
    }
    if (!ok) {
        if (error) *error = (o.headless ? "offscreen GLES 3 context: " : "window: ") + err;
        return nullptr;
    }
    if (w->sdlWindow_) AnnounceIn(w.get());
    return w;
}

bool Window::InitVideo(const WindowOptions& o, bool offscreenDriver, std::string* error) {
    // SDL runs one video driver for the whole process, so a further window can join only if it
    // wants the same kind, offscreen or not.
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        const char* current = SDL_GetCurrentVideoDriver();
        bool isOffscreen = current && std::strcmp(current, "offscreen") == 0;
        if (isOffscreen != offscreenDriver) {
            *error = std::string("SDL video already runs on driver ") + (current ? current : "?");
            return false;
        }
    }
    // Only for this start-up: a later window must not inherit the offscreen driver.
    std::string previous = SDL_GetHint(SDL_HINT_VIDEODRIVER) ? SDL_GetHint(SDL_HINT_VIDEODRIVER) : "";
    if (offscreenDriver) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // One pointer path: touches arrive as finger events only, the mouse as mouse events only.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (o.orientation == WindowOptions::Orientation::Landscape)
        SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    else if (o.orientation == WindowOptions::Orientation::Portrait)
        SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait PortraitUpsideDown");
    // SDL counts these starts, so each one that succeeds needs its own SDL_QuitSubSystem, which
    // the destructor makes.
    int rc = SDL_InitSubSystem(SDL_INIT_VIDEO);
    if (offscreenDriver) {
        if (previous.empty())
            SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        else
            SDL_SetHint(SDL_HINT_VIDEODRIVER, previous.c_str());
    }
    // Checked only after the driver hint has been put back, so a failed start does not leave the
    // offscreen driver set either.
    if (rc != 0) {
        *error = std::string("SDL video: ") + SDL_GetError();
        return false;
    }
    // Set before the driver is checked: if that check fails, the destructor still gives the video
    // subsystem back.
    sdlVideo_ = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (offscreenDriver && (!driver || std::strcmp(driver, "offscreen") != 0)) {
        *error = "SDL has no offscreen video driver";
        return false;
    }
    backend_ = offscreenDriver ? "sdl-offscreen" : (driver ? driver : "sdl");
    return true;
}

void Window::OpenSize(const WindowOptions& o, bool offscreenDriver, int* width, int* height) {
    int w = o.width, h = o.height;
    if (offscreenDriver) {
        // The frame is our own framebuffer; the driver's surface only hosts the context.
        *width = *height = 16;
        return;
    }
    // A window as large as the display allows (a phone's whole screen), and never larger.
    SDL_Rect usable{0, 0, 1280, 720};
    if (page::InBrowser())
        page::Size(&usable.w, &usable.h);
    else if (SDL_GetDisplayUsableBounds(0, &usable) != 0)
        usable = SDL_Rect{0, 0, 1280, 720};
    // One missing side drops both: 800x0 on a usable area of 1920x1040 opens at 1920x1040, while
    // 2560x600 is cut to 1920x600 below.
    if (w <= 0 || h <= 0) {
        w = usable.w;
        h = usable.h;
    }
    w = std::max(1, std::min(w, usable.w));
    h = std::max(1, std::min(h, usable.h));
    // The sides are swapped, not cut: a portrait game with no size of its own, on a screen that
    // reports 844x390, opens at 390x844.
    if (o.orientation == WindowOptions::Orientation::Portrait && w > h) std::swap(w, h);
    if (o.orientation == WindowOptions::Orientation::Landscape && h > w) std::swap(w, h);
    *width = w;
    *height = h;
}

bool Window::CreateSdl(const WindowOptions& o, bool offscreenDriver, std::string* error) {
    if (!InitVideo(o, offscreenDriver, error)) return false;
    // These must be set before SDL_CreateWindow, which picks the pixel format from them. SDL keeps
    // them afterwards, and Screens::Open relies on that to make a second window that the same
    // context can draw in.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (SDL_GLattr bits : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
        SDL_GL_SetAttribute(bits, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    int w = 0, h = 0;
    OpenSize(o, offscreenDriver, &w, &h);
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (offscreenDriver) {
        flags |= SDL_WINDOW_HIDDEN;
    } else {
        // Drawn at the screen's own pixels. A page's ratio is capped by the page (web/library.js):
        // past it a phone's frame costs more than it is worth.
        flags |= SDL_WINDOW_ALLOW_HIGHDPI;
        if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
        if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    SDL_Window* win =
        SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!win) {
        *error = std::string("cannot create window: ") + SDL_GetError();
        return false;
    }
    // Stored as soon as it exists, as is the context below, so that any later failure leaves the
    // destructor something to destroy.
    sdlWindow_ = win;
    title_ = o.title;
    SDL_GLContext ctx = SDL_GL_CreateContext(win);
    if (!ctx) {
        *error = std::string("cannot create a GLES 3.0 context: ") + SDL_GetError();
        return false;
    }
    sdlContext_ = ctx;
    gpu_ = GpuContext::New();
    // Must follow the three assignments it reads, sdlWindow_, sdlContext_ and gpu_, and come
    // before IsGles3, which asks the current context.
    MakeCurrent();
    if (!IsGles3()) {
        *error =
            std::string("context is not GLES 3: ") + reinterpret_cast<const char*>(glGetString(GL_VERSION));
        return false;
    }
    if (!offscreenDriver) {
        // Interval -1 is adaptive sync, where a late frame is shown at once instead of waiting for
        // the next blank. Where the driver refuses it, plain sync (1) is tried, and vsync_ is true
        // only if one of the two was accepted.
        vsync_ = o.vsync && (SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0);
        if (!o.vsync) SDL_GL_SetSwapInterval(0);
        // Read back in pixels, since the window was asked for in points: 1280x720 at a scale of 2
        // gives 2560x1440.
        SDL_GL_GetDrawableSize(win, &width_, &height_);
        glViewport(0, 0, width_, height_);
#ifndef __EMSCRIPTEN__
        // SDL keeps the screen on from the start; the game only while it is played.
        SDL_EnableScreenSaver();
#endif
    }
    return true;
}

bool Window::CreateEgl(std::string* error) {
#ifdef __EMSCRIPTEN__
    *error = "a page draws only into its canvas";
    return false;
#else
    egl_ = std::make_unique<Egl>();
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) {
        *error = "EGL has no eglGetPlatformDisplayEXT";
        return false;
    }
    // Mesa's surfaceless platform needs no display server, so this works where no desktop is
    // running.
    egl_->display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (egl_->display == EGL_NO_DISPLAY || !eglInitialize(egl_->display, nullptr, nullptr)) {
        // A display that was found but not initialised is forgotten, so the destructor does not
        // terminate it.
        egl_->display = EGL_NO_DISPLAY;
        *error = "no surfaceless EGL display";
        return false;
    }
    eglBindAPI(EGL_OPENGL_ES_API);
    // No surface will be made: any surface type will do (the default asks for windows).
    const EGLint configAttribs[] = {EGL_SURFACE_TYPE,
                                    0,
                                    EGL_RENDERABLE_TYPE,
                                    EGL_OPENGL_ES3_BIT,
                                    EGL_RED_SIZE,
                                    8,
                                    EGL_GREEN_SIZE,
                                    8,
                                    EGL_BLUE_SIZE,
                                    8,
                                    EGL_NONE};
    EGLConfig config;
    EGLint count = 0;
    // EGL reports success even when nothing matches and then leaves config unset, so the count is
    // checked as well.
    if (!eglChooseConfig(egl_->display, configAttribs, &config, 1, &count) || count == 0) {
        *error = "no EGL config for GLES 3";
        return false;
    }
    const EGLint contextAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    egl_->context = eglCreateContext(egl_->display, config, EGL_NO_CONTEXT, contextAttribs);
    if (egl_->context == EGL_NO_CONTEXT) {
        *error = "cannot create an EGL GLES 3 context";
        return false;
    }
    gpu_ = GpuContext::New();
    // The context gets no surface at all, hence no default framebuffer to draw into: MakeFrame
    // supplies the one that is used.
    if (!eglMakeCurrent(egl_->display, EGL_NO_SURFACE, EGL_NO_SURFACE, egl_->context)) {
        *error = "EGL cannot make a context current without a surface";
        return false;
    }
    // EGL was called directly here, so GpuContext has to be told; MakeCurrent and the destructor
    // compare against what it holds.
    GpuContext::SetCurrent(gpu_);
    if (!IsGles3()) {
        *error = "EGL context is not GLES 3";
        return false;
    }
    backend_ = "egl-surfaceless";
    return true;
#endif
}

// Needs this window's context current and leaves the new framebuffer bound. The size is recorded
// only once the frame is complete; after a failure the GL names stay in the members for
// DestroyFrame to delete.
bool Window::MakeFrame(int w, int h, std::string* error) {
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glGenRenderbuffers(1, &colorRb_);
    glBindRenderbuffer(GL_RENDERBUFFER, colorRb_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorRb_);
    glGenRenderbuffers(1, &depthRb_);
    glBindRenderbuffer(GL_RENDERBUFFER, depthRb_);
    // Depth and stencil share one buffer, 24 and 8 bits, attached once for both.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthRb_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        if (error)
            *error = "offscreen frame of " + std::to_string(w) + "x" + std::to_string(h) + " is incomplete";
        return false;
    }
    width_ = w;
    height_ = h;
    glViewport(0, 0, w, h);
    return true;
}

// Deletes names in whichever context is current, so callers make sure first that it is this
// window's: the same numbers may name other objects elsewhere. Zeroing them makes a second call do
// nothing.
void Window::DestroyFrame() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (colorRb_) glDeleteRenderbuffers(1, &colorRb_);
    if (depthRb_) glDeleteRenderbuffers(1, &depthRb_);
    fbo_ = colorRb_ = depthRb_ = 0;
}

Window::~Window() {
    // Withdraws the pointer that Create gave to AnnounceIn, before the window behind it goes.
    StopAnnouncingIn(this);
    KeepAwake(false);
    // Another window's context may be current: leave it so, and let our context's end free our frame.
    bool current = gpu_ && GpuContext::Current() == gpu_;
    if (current) {
        DestroyFrame();
        GpuContext::SetCurrent(0);
    }
    // Taken down in the reverse order of making: the context, then its window, then the video
    // subsystem both depend on.
    if (sdlContext_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(sdlContext_));
    if (sdlWindow_) SDL_DestroyWindow(AsWindow(sdlWindow_));
    if (sdlVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (egl_ && egl_->display != EGL_NO_DISPLAY) {
        // EGL puts off destroying a context that is still current, so it is released first. When
        // another context is current it is left bound.
        if (current) eglMakeCurrent(egl_->display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (egl_->context != EGL_NO_CONTEXT) eglDestroyContext(egl_->display, egl_->context);
        eglTerminate(egl_->display);
    }
}

// Call it before drawing whenever something else may have used GL, such as a SecondWindow. It
// restores the context, the framebuffer and the viewport together, since the second window changes
// the last two even within the same context.
void Window::MakeCurrent() {
    if (sdlContext_) {
        // SDL skips making current what it thinks is current; another API may have taken over since.
        if (GpuContext::Current() != gpu_) SDL_GL_MakeCurrent(AsWindow(sdlWindow_), nullptr);
        SDL_GL_MakeCurrent(AsWindow(sdlWindow_), static_cast<SDL_GLContext>(sdlContext_));
    } else if (egl_ && egl_->context != EGL_NO_CONTEXT)
        eglMakeCurrent(egl_->display, EGL_NO_SURFACE, EGL_NO_SURFACE, egl_->context);
    GpuContext::SetCurrent(gpu_);
    // Headless this is the window's own frame; for a visible window it is 0, the screen's
    // framebuffer.
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    if (width_ > 0) glViewport(0, 0, width_, height_);
}

// The size is in pixels headless and in points for a visible window. Headless the frame is made
// anew, so the picture in it is lost.
void Window::Resize(int w, int h) {
    w = std::max(1, w);
    h = std::max(1, h);
    if (headless_) {
        // First, so that DestroyFrame deletes this context's objects and not those of another
        // window.
        MakeCurrent();
        DestroyFrame();
        MakeFrame(w, h, nullptr);
        return;
    }
    SDL_SetWindowSize(AsWindow(sdlWindow_), w, h);
    SDL_GL_GetDrawableSize(AsWindow(sdlWindow_), &width_, &height_);
}

// In points, not the pixels of width_ and height_. On SDL's offscreen driver this is the hidden
// 16x16 window, not the frame that is drawn into.
ScreenRect Window::Bounds() const {
    ScreenRect r;
    if (!sdlWindow_) return r;
    SDL_GetWindowPosition(AsWindow(sdlWindow_), &r.x, &r.y);
    SDL_GetWindowSize(AsWindow(sdlWindow_), &r.w, &r.h);
    return r;
}

int Window::Display() const {
    // SDL answers with a negative number when it cannot tell the display; that becomes 0, the
    // first one.
    return sdlWindow_ ? std::max(0, SDL_GetWindowDisplayIndex(AsWindow(sdlWindow_))) : 0;
}

void Window::Present() {
    // Nothing to swap headless: the picture stays in the framebuffer.
    if (headless_) return;
    SDL_GL_SwapWindow(AsWindow(sdlWindow_));
    if (page::InBrowser()) page::Shown();
}

// Expects frame pixels, so callers convert first. Without a scene the event is dropped here, but
// MouseEvent and FingerEvent have already noted the press or release, so their state stays in
// step.
void Window::Pointer(Scene* scene, int kind, Vec2 pixel) {
    if (!scene) return;
    UiSystem& ui = scene->System<UiSystem>();
    if (kind == kDown) {
        // A player who reaches for the screen has no use for the keyboard's ring.
        scene->System<KeySystem>().Blur();
        ui.PointerDown(pixel);
    } else if (kind == kMove) {
        ui.PointerMove(pixel);
    } else {
        ui.PointerUp(pixel);
    }
}

void Window::TellSize(Scene* scene) {
    // The interface knows the frame's size before any pointer is placed on it: a scene that has
    // just loaded still has the size it was made with.
    if (!scene) return;
    UiSystem& ui = scene->System<UiSystem>();
    Vec2 size{static_cast<float>(width_), static_cast<float>(height_)};
    // PumpEvents comes here on each call, so the interface is told only when the size really
    // differs.
    if (!(ui.screenSize() == size)) ui.SetScreenSize(size.x, size.y);
}

bool Window::PumpEvents(Scene* scene) {
    bool keepRunning = true;
    // The canvas fills the page: a turned phone or a resized browser window resizes it.
    if (page::InBrowser() && sdlWindow_ && !headless_) {
        int pw = 0, ph = 0, ww = 0, wh = 0;
        page::Size(&pw, &ph);
        SDL_GetWindowSize(AsWindow(sdlWindow_), &ww, &wh);
        // Done before the queue is read, so the size event SDL raises for it can be handled in the
        // same call.
        if (pw != ww || ph != wh) SDL_SetWindowSize(AsWindow(sdlWindow_), pw, ph);
    }
    TellSize(scene);
    // Headless on SDL's offscreen driver, events still come (pushed ones), in frame pixels.
    if (sdlWindow_) {
        SDL_Event e;
        const Uint32 own = SDL_GetWindowID(AsWindow(sdlWindow_));
        while (SDL_PollEvent(&e)) {
            // A second window of the game reads its own input as it is queued; closing this one
            // ends the game.
            const Uint32 of = EventWindow(e);
            if (of != 0 && of != own) continue;
            // Only noted, not returned at once: the events still queued are handled before the
            // caller learns that the game ends.
            if (!HandleEvent(scene, e)) keepRunning = false;
        }
    }
    // Asked again on each call, which is cheap because KeepAwake ignores a wish that has not
    // changed.
    if (scene && !headless_) KeepAwake(scene->System<UiSystem>().ScreenKeptOn());
    if (scene && scene->engine().quitRequested()) keepRunning = false;
    return keepRunning;
}

// False means that the game should end; an event it does not know leaves it running.
bool Window::HandleEvent(Scene* scene, const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            return false;
        case SDL_WINDOWEVENT:
            // SDL sends SDL_QUIT only when the last window closes. With a second window open,
            // closing this one brings just this event, so it has to end the game itself.
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) return false;
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && scene)
                scene->System<KeySystem>().CancelPress();  // its key may come up elsewhere
            // SDL reports SIZE_CHANGED for every change and RESIZED only for those from outside
            // the program. Headless both are ignored, as the frame does not follow the driver's
            // window.
            if (!headless_ && (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                               e.window.event == SDL_WINDOWEVENT_RESIZED)) {
                SDL_GL_GetDrawableSize(AsWindow(sdlWindow_), &width_, &height_);
                glViewport(0, 0, width_, height_);
                TellSize(scene);
            }
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
            MouseEvent(scene, e);
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            FingerEvent(scene, e);
            return true;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            KeyEvent(scene, e);
            return true;
        default:
            return true;
    }
}

void Window::MouseEvent(Scene* scene, const SDL_Event& e) {
    // Mouse positions are in window points; the frame is in pixels (they differ on high-DPI screens).
    int ww = width_, wh = height_;
    if (!headless_) SDL_GetWindowSize(AsWindow(sdlWindow_), &ww, &wh);
    // With 1280 points across 2560 pixels, x = 100 becomes 200. The max keeps a window reported as
    // zero wide from dividing by zero.
    auto fromPoints = [&](int x, int y) {
        return Vec2{x * static_cast<float>(width_) / std::max(1, ww),
                    y * static_cast<float>(height_) / std::max(1, wh)};
    };
    if (e.type == SDL_MOUSEMOTION) {
        // Moves count only while the mouse holds the pointer, so the interface gets no hovering. A
        // finger_ of -1 with pointerDown_ set means that the mouse is the one holding it.
        if (e.motion.which == SDL_TOUCH_MOUSEID || !pointerDown_ || finger_ != -1) return;
        Pointer(scene, kMove, fromPoints(e.motion.x, e.motion.y));
        return;
    }
    if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
    if (e.type == SDL_MOUSEBUTTONDOWN) {
        // A finger may already hold the pointer; the press is then ignored, and so is its release,
        // because finger_ is not -1.
        if (pointerDown_) return;
        pointerDown_ = true;
        finger_ = -1;
        Pointer(scene, kDown, fromPoints(e.button.x, e.button.y));
    } else if (pointerDown_ && finger_ == -1) {
        pointerDown_ = false;
        Pointer(scene, kUp, fromPoints(e.button.x, e.button.y));
    }
}

void Window::FingerEvent(Scene* scene, const SDL_Event& e) {
    // SDL gives fingers as fractions of the window, so no step through points is needed: 0.25 of a
    // frame 1920 pixels wide is 480.
    const Vec2 at{e.tfinger.x * width_, e.tfinger.y * height_};
    const auto id = static_cast<long long>(e.tfinger.fingerId);
    if (e.type == SDL_FINGERDOWN) {
        if (pointerDown_) return;  // a second finger is ignored until the first lifts
        pointerDown_ = true;
        finger_ = id;
        Pointer(scene, kDown, at);
        return;
    }
    // Drops fingers that did not start the press, and all of them while the mouse holds the
    // pointer, since finger_ is then -1.
    if (!pointerDown_ || finger_ != id) return;
    if (e.type == SDL_FINGERUP) {
        pointerDown_ = false;
        finger_ = -1;
        Pointer(scene, kUp, at);
    } else {
        Pointer(scene, kMove, at);
    }
}

void Window::KeyEvent(Scene* scene, const SDL_Event& e) {
    // The system's own shortcuts stay the system's.
    if (!scene || (e.key.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI))) return;
    const Key key = KeyFrom(e.key.keysym.sym);
    // Keys with no meaning for the interface stop here and never reach KeySystem.
    if (key == Key::None) return;
    KeySystem& keys = scene->System<KeySystem>();
    if (e.type == SDL_KEYDOWN)
        keys.KeyDown(key, (e.key.keysym.mod & KMOD_SHIFT) != 0, e.key.repeat != 0);
    else
        keys.KeyUp(key);
}

void Window::KeepAwake(bool on) {
    // Keeps the repeated calls from PumpEvents away from the system, and lets the destructor's
    // KeepAwake(false) do nothing when the screen was not being held on.
    if (on == awake_) return;
    awake_ = on;
#ifdef __EMSCRIPTEN__
    bombo_keep_awake(on ? 1 : 0);
#else
    if (on)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
#endif
}

// With the name "Bombo", "42" shows as "42 — Bombo"; an empty text brings back the name alone.
// title_ itself never changes here.
void Window::ShowInTitle(const std::string& text) {
    if (!sdlWindow_) return;
    // The call first, for a screen reader that reads the title as it changes; the game's name
    // after it, for the task bar.
    const std::string title = text.empty() ? title_ : text + " \u2014 " + title_;
    SDL_SetWindowTitle(AsWindow(sdlWindow_), title.c_str());
}

std::string Window::title() const {
    return sdlWindow_ ? SDL_GetWindowTitle(AsWindow(sdlWindow_)) : title_;
}

// Queues a made-up event, so it takes the same path as a real one once PumpEvents runs; nothing
// has happened yet when this returns. False without an SDL window, as on EGL, or when SDL does not
// take the event.
bool Window::InjectPointer(Pointing how, PointerPhase phase, Vec2 pixel) {
    if (!sdlWindow_) return false;
    // Zeroed, so its windowID is 0: EventWindow then reports no window, and PumpEvents lets the
    // event through.
    SDL_Event e{};
    if (how == Pointing::Touch) {
        e.type = phase == PointerPhase::Down ? SDL_FINGERDOWN
                 : phase == PointerPhase::Up ? SDL_FINGERUP
                                             : SDL_FINGERMOTION;
        e.tfinger.touchId = 1;
        // Must not be -1, which finger_ uses to say that no finger holds the pointer.
        e.tfinger.fingerId = 1;
        // Fingers are in fractions of the window.
        e.tfinger.x = pixel.x / std::max(1, width_);
        e.tfinger.y = pixel.y / std::max(1, height_);
    } else {
        // Mice are in window points, which a high-DPI screen keeps apart from pixels.
        int ww = width_, wh = height_;
        if (!headless_) SDL_GetWindowSize(AsWindow(sdlWindow_), &ww, &wh);
        // The reverse of the conversion in MouseEvent, cut to whole points: at a scale of 2,
        // pixels 200 and 201 both become point 100 and come back as 200.
        const int x = static_cast<int>(pixel.x * ww / std::max(1, width_));
        const int y = static_cast<int>(pixel.y * wh / std::max(1, height_));
        e.type = phase == PointerPhase::Down ? SDL_MOUSEBUTTONDOWN
                 : phase == PointerPhase::Up ? SDL_MOUSEBUTTONUP
                                             : SDL_MOUSEMOTION;
        if (phase == PointerPhase::Move) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.state = SDL_BUTTON_LMASK;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = phase == PointerPhase::Down ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = x;
            e.button.y = y;
        }
    }
    return SDL_PushEvent(&e) == 1;
}

void Window::RunLoop(const std::function<bool(double dt)>& frame, double fps) {
#ifdef __EMSCRIPTEN__
    (void)fps;
    // Static because the callback is a plain function pointer and cannot capture. The copy also
    // keeps the function alive after the caller's stack has been unwound.
    static std::function<bool(double)> s_frame;
    static double s_last;
    s_frame = frame;
    s_last = emscripten_get_now();
    // A rate of 0 leaves the pace to the browser's animation frames. The final 1 makes this call
    // never return normally, so in a page the code after RunLoop does not run.
    emscripten_set_main_loop(
        [] {
            double now = emscripten_get_now();
            // Capped at a tenth of a second: a tab left hidden for 5 seconds resumes with a step
            // of 0.1, not 5.
            double dt = std::min(0.1, (now - s_last) / 1000.0);
            s_last = now;
            if (!s_frame(dt)) emscripten_cancel_main_loop();
        },
        0, 1);
#else
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    for (;;) {
        Uint64 start = SDL_GetPerformanceCounter();
        // The same cap as in the page, so a long stall does not reach the game as one huge step.
        double dt = std::min(0.1, (start - last) / freq);
        last = start;
        if (!frame(dt)) break;
        // Without vsync (or on a faster screen) wait out the rest of the frame.
        double left = 1.0 / fps - (SDL_GetPerformanceCounter() - start) / freq;
        // At 60 fps a frame that took 5 ms leaves about 11.7, and the cast makes that a delay of
        // 11. Two milliseconds or less are not slept, since SDL_Delay may overrun.
        if (left > 0.002) SDL_Delay(static_cast<Uint32>(left * 1000.0));
    }
#endif
}

}  // namespace eng
