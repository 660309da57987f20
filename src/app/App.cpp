#include "app/App.h"

#include <cstdio>
#include <random>

#include "art/AdArt.h"
#include "platform/audio/Audio.h"
#include "platform/net/HttpProbe.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/store/Store.h"
#include "platform/system/Adverts.h"
#include "platform/system/DeviceLanguage.h"
#include "platform/system/Dialog.h"
#include "platform/system/Opener.h"
#include "platform/system/Paths.h"
#include "platform/system/SecondWindow.h"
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
    // The clips are made at build time into assets/ beside the executable; installed, they lie
    // under share/games beside the games/ folder that holds it (cmake/Install.cmake).
    return eng::Paths::FindFolder(eng::Paths::ExecutableDir(), {"assets", "../share/games/bombo/assets"});
}

bool App::OpenWindow(std::string* error) {
    if (window_ || (config_.headless && !config_.pictures && !config_.pointerEvents)) return true;
    eng::WindowOptions o;
    o.headless = config_.headless;
    if (config_.pointerEvents) o.offscreen = eng::WindowOptions::Offscreen::Sdl;
    o.fullscreen = config_.fullscreen;
    if (o.headless) {
        // The frame the interface is laid out for when there is no window at all.
        o.width = config_.width > 0 ? config_.width : kHeadlessWidth;
        o.height = config_.height > 0 ? config_.height : kHeadlessHeight;
    } else {
        o.width = config_.width;
        o.height = config_.height;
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
    if (!OpenStore(error)) return OpenResult::StoreFailed;
    // Without --seed every launch plays differently, as on a phone.
    std::uint64_t seed = config_.seed ? *config_.seed : std::random_device{}();
    engine_ = std::make_unique<eng::Engine>(*store_, seed);
    ProvideAudio();
    ProvideOpener();
    ProvideAdverts();
    // Headless runs reach no network: every probe is answered at once, as connected.
    engine_->Provide<eng::HttpProbe>(config_.headless ? eng::HttpProbe::MakeRecording()
                                                      : eng::HttpProbe::MakeNetwork());
    engine_->Provide<eng::DeviceLanguage>(eng::DeviceLanguage::FromEnvironment());
    engine_->Provide<eng::Screens>(
        std::make_unique<eng::Screens>(window_.get(), renderer_.get(), config_.headless, config_.windows));
    config_.setup(*engine_);
    if (!engine_->HasScene(firstScene_)) {
        *error = "no scene named \"" + firstScene_ + "\"";
        Close();
        return OpenResult::NoScene;
    }
    engine_->LoadScene(firstScene_);
    return OpenResult::Ok;
}

bool App::OpenStore(std::string* error) {
    eng::Store::Refusal refusal;
    store_ = eng::Store::Open(storePath_, error, &refusal);
    // A window may have no terminal beside it: the player is told in a dialog.
    const bool dialog = window_ && !config_.headless;
    if (!store_ && dialog && refusal == eng::Store::Refusal::Damaged) {
        std::string text =
            *error + "\n\nStart on a fresh store? The damaged file stays beside it under a dated name.";
        std::string kept;
        if (!eng::dialog::Ask("Bombo", text, "Quit", "Start on a fresh store")) return false;
        if (eng::Store::SetAside(storePath_, &kept, error))
            store_ = eng::Store::Open(storePath_, error, &refusal);
        if (store_) std::fprintf(stderr, "bombo: the damaged store was kept as %s\n", kept.c_str());
    } else if (!store_ && refusal == eng::Store::Refusal::Damaged) {
        *error += " (move it away to start on a fresh store)";
    }
    if (!store_) {
        if (dialog) Alert(*error);
        return false;
    }
    // A write that cannot land stops the game: the loops that run frames see the engine quit.
    store_->OnFailure([this] {
        if (engine_) engine_->RequestQuit();
    });
    return true;
}

std::string App::storeFailure() const {
    return store_ ? store_->failure() : std::string();
}

void App::Alert(const std::string& message) {
    eng::dialog::Tell("Bombo", message);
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

bool App::Frame(double realDt, bool draw) {
    if (!engine_) return false;
    // Input first, so a press lands in the frame that follows it; this also tells the interface
    // the frame's size.
    if (window_ && !window_->PumpEvents(scene())) return false;
    engine_->Frame(realDt);
    if (draw) Show();
    return !engine_->quitRequested();
}

void App::Show() {
    if (!window_ || window_->headless()) return;
    Draw();
    window_->Present();
}

bool App::InjectPointer(eng::Window::Pointing how, eng::Window::PointerPhase phase, eng::Vec2 pixel) {
    if (!window_ || !window_->InjectPointer(how, phase, pixel)) return false;
    PumpInput();
    return true;
}

void App::PumpInput() {
    if (window_) window_->PumpEvents(scene());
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
