#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/SceneSystem.h"

namespace eng {

// Tells whether the network reaches an address: one HTTP GET at a time per request, run by
// libcurl's multi interface, so moving a request on never waits for the network. The caller polls
// each request once a frame on the game thread, which is where the answer is seen; no thread of
// ours is involved (a browser build would do the same with fetch). Any answer from the server,
// whatever its status, means the address was reached; no answer at all (no route, refused, timed
// out, a malformed address) is a network error, said on stderr with the reason.
class HttpProbe : public EngineService {
public:
    enum class State { Running, Reached, Failed };

    struct Settings {
        double timeout = 5;  // seconds of real time a GET may take, connecting included
    };

    class Request {
    public:
        Request() = default;
        Request(Request&&) noexcept;
        Request& operator=(Request&&) noexcept;
        Request(const Request&) = delete;
        Request& operator=(const Request&) = delete;
        // A request still running is abandoned: its connection is closed.
        ~Request();

        // Moves the request on without waiting and tells how it stands.
        State Poll();
        State state() const;
        // The status of the server's answer; 0 without one.
        long status() const;
        // Why the request failed; empty otherwise.
        std::string error() const;

        struct Transfer;

    private:
        friend class HttpProbe;
        explicit Request(std::shared_ptr<Transfer> t);
        std::shared_ptr<Transfer> t_;
    };

    // GETs over the network (libcurl natively, fetch in a browser), each ending after at most
    // settings.timeout.
    static std::unique_ptr<HttpProbe> MakeNetwork(Settings settings);
    static std::unique_ptr<HttpProbe> MakeNetwork() { return MakeNetwork(Settings{}); }
    // Sends nothing, for headless runs: an address is reached at once with status 200, except one
    // that no network could reach, which fails at once: not a plain http or https address with a
    // host, or a host under the reserved name "invalid" ("http://offline.invalid/").
    static std::unique_ptr<HttpProbe> MakeRecording();
    ~HttpProbe() override;
    HttpProbe(const HttpProbe&) = delete;
    HttpProbe& operator=(const HttpProbe&) = delete;

    Request Get(const std::string& url);

    bool recording() const;
    // Every address asked for so far, in order.
    const std::vector<std::string>& requested() const { return requested_; }

    struct Multi;

private:
    HttpProbe(Settings settings, std::shared_ptr<Multi> multi);
    // Sets a GET going on the network.
    void Start(Request::Transfer& t) const;

    Settings settings_;
    std::shared_ptr<Multi> multi_;  // null: recording
    std::vector<std::string> requested_;
};

}  // namespace eng
