#include "platform/system/SecondWindow.h"

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>

#include <algorithm>

#include "platform/render/GpuContext.h"
#include "platform/render/Renderer.h"
#include "platform/system/Window.h"

namespace eng {

namespace {

SDL_Window* AsWindow(void* p) {
    return static_cast<SDL_Window*>(p);
}

int LastDisplay() {
    return std::max(0, SDL_GetNumVideoDisplays() - 1);
}

}  // namespace

// Runs as each event is queued, so what the player does to this window is seen whoever polls
// the queue (the game's window drops events of other windows).
int WatchSecondWindow(void* self, SDL_Event* e) {
    auto* w = static_cast<SecondWindow*>(self);
    using R = SecondWindow::Request;
    // As a window switches, the system may move its focus away and back, and SDL then presses
    // again the keys still held: the key that asked for the switch is not asked twice.
    const bool settling = e->type == SDL_KEYDOWN && SDL_GetTicks() < w->settledAt_;
    if (e->type == SDL_KEYDOWN && e->key.windowID == w->windowId_ && !e->key.repeat && !settling) {
        if (e->key.keysym.sym == SDLK_F11) w->requests_.push_back(R::ToggleFullscreen);
        if (e->key.keysym.sym == SDLK_ESCAPE) w->requests_.push_back(R::Leave);
        return 1;
    }
    if (e->type == SDL_MOUSEBUTTONDOWN && e->button.windowID == w->windowId_ &&
        e->button.button == SDL_BUTTON_LEFT && e->button.clicks == 2) {
        w->requests_.push_back(R::ToggleFullscreen);
        return 1;
    }
    if (e->type != SDL_WINDOWEVENT || e->window.windowID != w->windowId_) return 1;
    if (e->window.event == SDL_WINDOWEVENT_CLOSE)
        w->closeAsked_ = true;
    else if (e->window.event != SDL_WINDOWEVENT_MOVED && e->window.event != SDL_WINDOWEVENT_ENTER &&
             e->window.event != SDL_WINDOWEVENT_LEAVE)
        w->stale_ = true;  // shown, exposed, resized, restored, full screen
    return 1;
}

SecondWindowPlace PlaceSecondWindow(const std::vector<ScreenRect>& usable, int gameDisplay,
                                    const ScreenRect& game, float aspect) {
    SecondWindowPlace p;
    if (usable.empty()) {
        p.rect = {0, 0, 640, 360};
        return p;
    }
    const int n = static_cast<int>(usable.size());
    if (n > 1) {
        p.display = n - 1 != gameDisplay ? n - 1 : n - 2;
        p.rect = usable[static_cast<std::size_t>(p.display)];
        p.fullscreen = true;
        return p;
    }
    const ScreenRect& u = usable[0];
    aspect = aspect > 0 ? aspect : 16.0f / 9;
    // A margin keeps the system's frame on the display; below, twice as much, as a title bar may
    // push the window down by its height.
    const int inset = std::max(16, std::min(u.w, u.h) / 30);
    int w = std::min(std::max(u.w, u.h) / 3, u.w - 2 * inset);
    int h = static_cast<int>(static_cast<float>(w) / aspect);
    if (h > u.h / 2) {
        h = u.h / 2;
        w = static_cast<int>(static_cast<float>(h) * aspect);
    }
    w = std::max(1, w);
    h = std::max(1, h);
    const int left = u.x + inset, right = u.x + u.w - inset - w;
    const int top = u.y + inset, bottom = u.y + u.h - 2 * inset - h;
    // Bottom left first: the game's last ten stand there, which this window shows too.
    const ScreenRect corners[] = {
        {left, bottom, w, h}, {left, top, w, h}, {right, top, w, h}, {right, bottom, w, h}};
    auto hidden = [&](const ScreenRect& r) {
        const long long ox = std::max(0, std::min(r.x + r.w, game.x + game.w) - std::max(r.x, game.x));
        const long long oy = std::max(0, std::min(r.y + r.h, game.y + game.h) - std::max(r.y, game.y));
        return ox * oy;
    };
    p.rect = corners[0];
    for (const ScreenRect& c : corners)
        if (hidden(c) < hidden(p.rect)) p.rect = c;
    return p;
}

SecondWindow::~SecondWindow() {
    if (sdlWindow_) {
        SDL_DelEventWatch(WatchSecondWindow, this);
        SDL_DestroyWindow(AsWindow(sdlWindow_));
    }
    // Another context may be current: its names are not ours to delete.
    if (fbo_ && GpuContext::Current() == gpu_) {
        glDeleteFramebuffers(1, &fbo_);
        glDeleteRenderbuffers(1, &colorRb_);
        glDeleteRenderbuffers(1, &depthRb_);
    }
}

int SecondWindow::Displays() {
    return SDL_WasInit(SDL_INIT_VIDEO) ? std::max(0, SDL_GetNumVideoDisplays()) : 0;
}

ScreenRect SecondWindow::Bounds() const {
    ScreenRect r;
    if (!sdlWindow_) return r;
    SDL_GetWindowPosition(AsWindow(sdlWindow_), &r.x, &r.y);
    SDL_GetWindowSize(AsWindow(sdlWindow_), &r.w, &r.h);
    return r;
}

SecondWindow::Request SecondWindow::TakeRequest() {
    if (requests_.empty()) return Request::None;
    const Request r = requests_.front();
    requests_.erase(requests_.begin());
    return r;
}

bool SecondWindow::SetFullscreen(bool on, int display, std::string* error) {
    if (!sdlWindow_) {
        fullscreen_ = on;  // headless: only noted
        return true;
    }
    SDL_Window* win = AsWindow(sdlWindow_);
    settledAt_ = SDL_GetTicks() + kSettleMs;
    if (on && !fullscreen_) windowed_ = Bounds();
    const int here = SDL_GetWindowDisplayIndex(win);
    if (on && display >= 0 && std::min(display, LastDisplay()) != here) {
        // A desktop full screen covers the display the window stands on: move it there first.
        // Where it stands it stays, so leaving full screen gives back the window the player left.
        const int d = std::min(display, LastDisplay());
        SDL_SetWindowFullscreen(win, 0);
        SDL_SetWindowPosition(win, SDL_WINDOWPOS_CENTERED_DISPLAY(d), SDL_WINDOWPOS_CENTERED_DISPLAY(d));
    }
    if (SDL_SetWindowFullscreen(win, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        if (error) *error = std::string("full screen: ") + SDL_GetError();
        return false;
    }
    // Not every system gives the window back as it was.
    const ScreenRect now = Bounds();
    if (!on && fullscreen_ && windowed_.w > 0 && (now.w != windowed_.w || now.h != windowed_.h)) {
        SDL_SetWindowSize(win, windowed_.w, windowed_.h);
        SDL_SetWindowPosition(win, windowed_.x, windowed_.y);
    }
    fullscreen_ = on;
    return true;
}

bool SecondWindow::MakeCurrent() {
    if (sdlWindow_) {
        if (SDL_GL_MakeCurrent(AsWindow(sdlWindow_), static_cast<SDL_GLContext>(sdlContext_)) != 0)
            return false;
        SDL_GL_GetDrawableSize(AsWindow(sdlWindow_), &width_, &height_);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    } else if (fbo_) {
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    } else {
        return false;
    }
    glViewport(0, 0, width_, height_);
    return true;
}

void SecondWindow::Present() {
    if (sdlWindow_) SDL_GL_SwapWindow(AsWindow(sdlWindow_));
    stale_ = false;
}

Screens::Screens(Window* main, Renderer* renderer, bool headless, std::vector<std::string> asked)
    : main_(main), renderer_(renderer), headless_(headless), asked_(std::move(asked)) {}

bool Screens::Asked(std::string_view name) const {
    return std::find(asked_.begin(), asked_.end(), name) != asked_.end();
}

std::unique_ptr<SecondWindow> Screens::Open(const SecondWindowOptions& o, std::string* error) {
    std::unique_ptr<SecondWindow> w(new SecondWindow());
    w->width_ = std::max(1, o.width);
    w->height_ = std::max(1, o.height);
    w->fullscreen_ = o.fullscreen;
    if (!main_ || !renderer_) return w;  // nothing to draw with: the size and what is shown only
    main_->MakeCurrent();
    w->gpu_ = GpuContext::Current();
    if (headless_) {
        glGenFramebuffers(1, &w->fbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, w->fbo_);
        glGenRenderbuffers(1, &w->colorRb_);
        glBindRenderbuffer(GL_RENDERBUFFER, w->colorRb_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w->width_, w->height_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, w->colorRb_);
        glGenRenderbuffers(1, &w->depthRb_);
        glBindRenderbuffer(GL_RENDERBUFFER, w->depthRb_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w->width_, w->height_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, w->depthRb_);
        const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        main_->MakeCurrent();
        if (!complete) {
            if (error)
                *error = "offscreen frame of " + std::to_string(w->width_) + "x" +
                         std::to_string(w->height_) + " is incomplete";
            return nullptr;
        }
        return w;
    }
    SDL_GLContext ctx = SDL_GL_GetCurrentContext();
    if (!ctx) {
        if (error) *error = "second window: the game's window has no SDL context";
        return nullptr;
    }
    const SecondWindowPlace at = Place(o);
    // The same pixel format as the game's window (SDL keeps its GL attributes), so one context serves both.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (at.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* win = SDL_CreateWindow(o.title.c_str(), at.rect.x, at.rect.y, at.rect.w, at.rect.h, flags);
    if (!win) {
        if (error) *error = std::string("cannot create the second window: ") + SDL_GetError();
        return nullptr;
    }
    w->sdlWindow_ = win;
    w->sdlContext_ = ctx;
    w->windowId_ = SDL_GetWindowID(win);
    w->fullscreen_ = at.fullscreen;
    w->windowed_ = at.rect;
    SDL_AddEventWatch(WatchSecondWindow, w.get());
    if (!w->MakeCurrent()) {
        if (error)
            *error = std::string("the second window cannot share the game's context: ") + SDL_GetError();
        main_->MakeCurrent();
        return nullptr;
    }
    // Its swap must not wait for a second vertical blank in the game's frame.
    SDL_GL_SetSwapInterval(0);
    main_->MakeCurrent();
    return w;
}

SecondWindowPlace Screens::Place(const SecondWindowOptions& o) const {
    std::vector<ScreenRect> usable;
    for (int d = 0; d < SDL_GetNumVideoDisplays(); ++d) {
        SDL_Rect r{0, 0, 1280, 720};
        SDL_GetDisplayUsableBounds(d, &r);
        usable.push_back({r.x, r.y, r.w, r.h});
    }
    const float aspect = static_cast<float>(std::max(1, o.width)) / static_cast<float>(std::max(1, o.height));
    SecondWindowPlace at = PlaceSecondWindow(usable, main_->Display(), main_->Bounds(), aspect);
    if (o.fullscreen || at.fullscreen) {
        // Its window, for when it leaves full screen, is a corner of the display it covers.
        at.display =
            o.fullscreen ? (o.display < 0 ? LastDisplay() : std::min(o.display, LastDisplay())) : at.display;
        const std::vector<ScreenRect> there{usable.empty() ? ScreenRect{0, 0, 1280, 720}
                                                           : usable[static_cast<std::size_t>(at.display)]};
        const bool otherDisplay = at.display != main_->Display();
        at.rect = PlaceSecondWindow(there, 0, otherDisplay ? ScreenRect{} : main_->Bounds(), aspect).rect;
        at.fullscreen = true;
    }
    return at;
}

bool Screens::DrawInto(SecondWindow& w, Scene& content) {
    if (!renderer_ || !main_) return false;
    main_->MakeCurrent();
    if (!w.MakeCurrent()) {
        main_->MakeCurrent();
        return false;
    }
    renderer_->Draw(content, w.width(), w.height());
    return true;
}

bool Screens::Draw(SecondWindow& w, Scene& content) {
    if (!DrawInto(w, content)) return false;
    w.Present();
    main_->MakeCurrent();
    return true;
}

bool Screens::Screenshot(SecondWindow& w, Scene& content, const std::string& pngPath, std::string* error) {
    if (!DrawInto(w, content)) {
        if (error) *error = "cannot draw the second window: no drawing context was made";
        return false;
    }
    const bool ok = renderer_->Screenshot(pngPath, error);
    main_->MakeCurrent();
    return ok;
}

}  // namespace eng
