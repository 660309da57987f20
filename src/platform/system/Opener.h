#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/SceneSystem.h"

namespace eng {

class Scene;

// Opens web addresses (store pages, help) in the system's browser or store. Only http and https
// addresses are handed on, as one argument to the system's opener program, never through a
// shell. Headless runs and tests use a recording opener that only keeps the addresses.
class Opener : public EngineService {
public:
    // Runs `program` (found on PATH) with the address as its only argument.
    static std::unique_ptr<Opener> MakeSystem(std::string program = "xdg-open");
    static std::unique_ptr<Opener> MakeRecording();
    ~Opener() override;
    Opener(const Opener&) = delete;
    Opener& operator=(const Opener&) = delete;

    // False, with a message on stderr, for an address refused or a program that cannot be started.
    bool Open(std::string_view url);
    // An http or https address with a host, of printable ASCII, without the characters an
    // address may not hold or a shell reads as commands ($ ; ' ` | < > \ " ^ { }).
    static bool Allowed(std::string_view url);

    // Called with an allowed address that could not be handed on (no opener program, or one that
    // ended in failure: no browser could be started), so the player can be shown it to type;
    // empty: nothing.
    using Listener = std::function<void(const std::string& address)>;
    void OnUnopened(Listener l) { unopened_ = std::move(l); }

    // Collects the opener programs that have ended, without waiting for the others; one that
    // failed hands its address to the listener. Once a frame (OpenerWatch).
    void Poll();

    bool recording() const { return program_.empty(); }
    // Every address handed on so far, in order.
    const std::vector<std::string>& opened() const { return opened_; }

private:
    explicit Opener(std::string program) : program_(std::move(program)) {}
    void Unopened(const std::string& address);

    struct Child {
        int pid;
        std::string address;
    };

    std::string program_;  // empty: recording
    std::vector<std::string> opened_;
    std::vector<Child> children_;  // started and not yet collected
    Listener unopened_;
};

// Has the engine's opener look at its programs after each frame of the scene, so that a browser
// that cannot be started is told to the player while the game goes on.
class OpenerWatch : public SceneSystem {
public:
    explicit OpenerWatch(Scene& scene) : scene_(scene) {}
    void LateFrame(float dt) override;

private:
    Scene& scene_;
};

}  // namespace eng
