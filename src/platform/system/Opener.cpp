#include "platform/system/Opener.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#if (defined(__unix__) || defined(__APPLE__)) && !defined(__EMSCRIPTEN__)
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#define BOMBO_HAVE_SPAWN 1
extern char** environ;
#endif

#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/system/Page.h"

namespace eng {

namespace {

constexpr std::size_t kMaxLength = 2048;
constexpr char kRefused[] = "\"<>\\^`{|}$;'";

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

}  // namespace

std::unique_ptr<Opener> Opener::MakeSystem(std::string program) {
    if (program.empty()) program = "xdg-open";
    return std::unique_ptr<Opener>(new Opener(std::move(program)));
}

std::unique_ptr<Opener> Opener::MakeRecording() {
    return std::unique_ptr<Opener>(new Opener(std::string()));
}

Opener::~Opener() {
    // Nothing is shown any more: the programs are only collected.
    unopened_ = nullptr;
    Poll();
}

bool Opener::Allowed(std::string_view url) {
    if (url.empty() || url.size() > kMaxLength) return false;
    std::size_t rest;
    if (StartsWithNoCase(url, "https://"))
        rest = 8;
    else if (StartsWithNoCase(url, "http://"))
        rest = 7;
    else
        return false;
    // Nothing an address may not hold, and nothing a shell reads as a command: the address goes
    // to the opener as one argument, but the opener is often a shell script itself.
    for (char c : url) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u >= 0x7f || std::strchr(kRefused, c)) return false;
    }
    // A host must follow the scheme.
    return rest < url.size() && url[rest] != '/' && url[rest] != '?' && url[rest] != '#';
}

bool Opener::Open(std::string_view url) {
    Poll();
    if (!Allowed(url)) {
        std::fprintf(stderr, "bombo: not opening \"%.*s\": not a plain http or https address\n",
                     static_cast<int>(url.size() > 200 ? 200 : url.size()), url.data());
        return false;
    }
    std::string address(url);
    if (recording()) {
        opened_.push_back(std::move(address));
        return true;
    }
    // A page opens it in a new tab of its own browser.
    if (page::InBrowser()) {
        if (!page::OpenTab(address)) {
            std::fprintf(stderr, "bombo: the browser did not open %s\n", address.c_str());
            Unopened(address);
            return false;
        }
        opened_.push_back(std::move(address));
        return true;
    }
#ifdef BOMBO_HAVE_SPAWN
    std::string program = program_;
    char* argv[] = {program.data(), address.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    const int err = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (err != 0) {
        std::fprintf(stderr, "bombo: cannot start %s to open an address: %s\n", program.c_str(),
                     std::strerror(err));
        Unopened(address);
        return false;
    }
    children_.push_back({static_cast<int>(pid), address});
    opened_.push_back(std::move(address));
    return true;
#else
    std::fprintf(stderr, "bombo: opening addresses is not supported on this system\n");
    Unopened(address);
    return false;
#endif
}

void Opener::Unopened(const std::string& address) {
    // The listener may set a new one while it runs.
    if (Listener l = unopened_) l(address);
}

// The opener program returns at once; its exit is collected later so no zombie is left behind, and
// a failure (xdg-open finds no browser) is told rather than lost.
void Opener::Poll() {
#ifdef BOMBO_HAVE_SPAWN
    for (std::size_t i = 0; i < children_.size();) {
        int status = 0;
        const pid_t r = waitpid(static_cast<pid_t>(children_[i].pid), &status, WNOHANG);
        if (r == 0) {
            ++i;
            continue;
        }
        const std::string address = std::move(children_[i].address);
        children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(i));
        if (r > 0 && WIFEXITED(status) && WEXITSTATUS(status) != 0) {
            std::fprintf(stderr, "bombo: %s could not open %s (exit status %d)\n", program_.c_str(),
                         address.c_str(), WEXITSTATUS(status));
            Unopened(address);
        }
    }
#endif
}

void OpenerWatch::LateFrame(float) {
    if (Opener* o = scene_.engine().Service<Opener>()) o->Poll();
}

}  // namespace eng
