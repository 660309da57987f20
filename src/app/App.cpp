#include "app/App.h"

#include <cstdio>
#include <random>

#include "art/AdArt.h"
#include "platform/audio/Audio.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/store/Store.h"
#include "platform/system/Adverts.h"
#include "platform/system/Opener.h"
#include "platform/system/Paths.h"
#include "platform/system/Window.h"
#include "scenes/Scenes.h"

namespace app {

App::App(Config config) : config_(std::move(config)) {
    storePath_ = config_.storePath.empty() ? eng::Store::DefaultPath() : config_.storePath;
    firstScene_ = config_.scene.empty() ? scenes::IntroScene() : config_.scene;
    if (config_.assetsDir.empty()) config_.assetsDir = DefaultAssetsDir();
    if (!config_.setup) config_.setup = [](eng::Engine& e) { scenes::RegisterScenes(e); };
}

App::~App() {
    Close();
    if (window_) window_->MakeCurrent();
    renderer_.reset();
    window_.reset();
}

std::string App::DefaultAssetsDir() {
    // The clips are made at build time into assets/ beside the executable.
    return eng::Paths::ExecutableDir() + "/assets";
}

bool App::OpenWindow(std::string* error) {
    if (window_ || (config_.headless && !config_.pictures)) return true;
    eng::WindowOptions o;
    o.headless = config_.headless;
    o.fullscreen = config_.fullscreen;
    if (o.headless) {
        // The frame the interface is laid out for when there is no window at all.
        o.width = kHeadlessWidth;
        o.height = kHeadlessHeight;
    }
    std::string why;
    window_ = eng::Window::Create(o, &why);
    if (!window_) {
        *error = why;
        return false;
    }
    // Without a display SDL falls back to its offscreen driver: a window nobody can see.
    if (!o.headless && (window_->backend() == "offscreen" || window_->backend() == "dummy")) {
        *error = "no display";
        window_.reset();
        return false;
    }
    window_->MakeCurrent();
    renderer_ = eng::Renderer::Create(&why);
    if (!renderer_) {
        *error = "drawing: " + why;
        window_.reset();
        return false;
    }
    return true;
}

void App::ProvideAudio() {
    std::unique_ptr<eng::Audio> audio;
    if (!config_.headless) {
        std::string why;
        audio = eng::Audio::MakeMixer(config_.assetsDir, nullptr, &why);
        if (!audio) std::fprintf(stderr, "bombo: no sound: %s\n", why.c_str());
    }
    // Without speakers every play is recorded, so scripts and tests can see what would be heard.
    if (!audio) audio = eng::Audio::MakeRecording(config_.assetsDir);
    engine_->Provide<eng::Audio>(std::move(audio));
}

void App::ProvideOpener() {
    // Headless runs only note the addresses a player would have opened.
    engine_->Provide<eng::Opener>(config_.headless ? eng::Opener::MakeRecording()
                                                   : eng::Opener::MakeSystem());
}

void App::ProvideAdverts() {
    // Headless runs keep a log of what would have been shown; a window shows the house adverts.
    if (config_.headless)
        engine_->Provide<eng::Adverts>(eng::Adverts::MakeRecording(*engine_));
    else
        engine_->Provide<eng::Adverts>(eng::Adverts::MakeHouse(*engine_, pictures::AdArt::House()));
}

App::OpenResult App::Open(std::string* error) {
    Close();
    if (!OpenWindow(error)) return OpenResult::NoWindow;
    std::string why;
    store_ = eng::Store::Open(storePath_, &why);
    if (!store_) {
        *error = why;
        return OpenResult::StoreFailed;
    }
    // Without --seed every launch plays differently, as on a phone.
    std::uint64_t seed = config_.seed ? *config_.seed : std::random_device{}();
    engine_ = std::make_unique<eng::Engine>(*store_, seed);
    ProvideAudio();
    ProvideOpener();
    ProvideAdverts();
    config_.setup(*engine_);
    if (!engine_->HasScene(firstScene_)) {
        *error = "no scene named \"" + firstScene_ + "\"";
        Close();
        return OpenResult::NoScene;
    }
    engine_->LoadScene(firstScene_);
    return OpenResult::Ok;
}

void App::Close() {
    // The scene's components may still write to the store as they go.
    engine_.reset();
    store_.reset();
}

App::OpenResult App::Restart(std::string* error) {
    Close();
    return Open(error);
}

eng::Scene* App::scene() const {
    return engine_ ? engine_->scene() : nullptr;
}

void App::Draw() {
    eng::Scene* s = scene();
    window_->MakeCurrent();
    if (s)
        renderer_->Draw(*s, window_->width(), window_->height());
    else
        renderer_->Clear(window_->width(), window_->height(), eng::Color::Black());
}

bool App::Frame(double realDt) {
    if (!engine_) return false;
    // Input first, so a press lands in the frame that follows it; this also tells the interface
    // the frame's size.
    if (window_ && !window_->PumpEvents(scene())) return false;
    engine_->Frame(realDt);
    if (window_ && !window_->headless()) {
        Draw();
        window_->Present();
    }
    return !engine_->quitRequested();
}

bool App::Screenshot(const std::string& pngPath, std::string* error) {
    if (!renderer_) {
        *error = "cannot draw: no drawing context was made";
        return false;
    }
    Draw();
    return renderer_->Screenshot(pngPath, error);
}

}  // namespace app
