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

// Runs as each event is queued, so the close is seen whoever polls the queue.
int WatchSecondWindow(void* self, SDL_Event* e) {
    auto* w = static_cast<SecondWindow*>(self);
    if (e->type != SDL_WINDOWEVENT || e->window.windowID != w->windowId_) return 1;
    if (e->window.event == SDL_WINDOWEVENT_CLOSE)
        w->closeAsked_ = true;
    else if (e->window.event != SDL_WINDOWEVENT_MOVED && e->window.event != SDL_WINDOWEVENT_ENTER &&
             e->window.event != SDL_WINDOWEVENT_LEAVE)
        w->stale_ = true;  // shown, exposed, resized, restored, full screen
    return 1;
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

bool SecondWindow::SetFullscreen(bool on, int display, std::string* error) {
    if (!sdlWindow_) {
        fullscreen_ = on;  // headless: only noted
        return true;
    }
    SDL_Window* win = AsWindow(sdlWindow_);
    if (on) {
        // A desktop full screen covers the display the window stands on: move it there first.
        const int d = display < 0 ? LastDisplay() : std::min(display, LastDisplay());
        SDL_SetWindowFullscreen(win, 0);
        SDL_SetWindowPosition(win, SDL_WINDOWPOS_CENTERED_DISPLAY(d), SDL_WINDOWPOS_CENTERED_DISPLAY(d));
    }
    if (SDL_SetWindowFullscreen(win, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        if (error) *error = std::string("full screen: ") + SDL_GetError();
        return false;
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
    const int d = o.display < 0 ? LastDisplay() : std::min(o.display, LastDisplay());
    SDL_Rect usable{0, 0, w->width_, w->height_};
    if (SDL_GetDisplayUsableBounds(d, &usable) == 0) {
        w->width_ = std::min(w->width_, usable.w);
        w->height_ = std::min(w->height_, usable.h);
    }
    // The same pixel format as the game's window (SDL keeps its GL attributes), so one context serves both.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* win = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED_DISPLAY(d),
                                       SDL_WINDOWPOS_CENTERED_DISPLAY(d), w->width_, w->height_, flags);
    if (!win) {
        if (error) *error = std::string("cannot create the second window: ") + SDL_GetError();
        return nullptr;
    }
    w->sdlWindow_ = win;
    w->sdlContext_ = ctx;
    w->windowId_ = SDL_GetWindowID(win);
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
