#pragma once
// The players' room: a small HTTP server on the local network, on threads of its own, that
// serves the phone page, streams the game's journal to every phone as Server-Sent Events and takes
// their claims. It answers nothing else: the page's files, GET /events?t=TOKEN and
// POST /claim?t=TOKEN.
//
// The game thread only ever calls Push and TakeClaims, once a frame or so; neither waits on the
// network, a phone or a lock another thread may hold for long.
#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/Room.h"
#include "platform/net/RoomAddress.h"
#include "platform/net/RoomClaims.h"
#include "platform/net/RoomLog.h"
#include "platform/net/RoomQueue.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace eng {

class RoomServer : public Room {
public:
    struct Def {
        std::string host = "0.0.0.0";  // the address to listen on; 0.0.0.0 for every one
        int port = 0;                  // 0: a free port, told by port()
        std::string pageDir;           // the phone page: index.html and the files it loads
        std::string token;             // empty: a new random one
        int phones = 64;               // phones following at once; one more is refused
        double heartbeat = 15;         // seconds between the pings of a stream with nothing new
        double timeout = 5;            // seconds a phone may take to send a request or read
        std::size_t waiting = 1024;    // events between the game and the room's threads
        std::size_t maxBody = 4096;    // bytes of a claim
        RoomClaims::Limits claims;
    };

    // The room listening and serving; nothing, with the reason in *why, when its page cannot be
    // read, the address cannot be listened on or the system gives no random numbers.
    static std::unique_ptr<RoomServer> Start(const Def& def, std::string* why);
    // Closes every phone's stream and waits for the room's threads (at most about def.timeout).
    ~RoomServer() override;
    RoomServer(const RoomServer&) = delete;
    RoomServer& operator=(const RoomServer&) = delete;

    // Game thread: hands an event to the room and returns at once. Indices must increase. An
    // event that finds the hand-off full waits on the game's side and goes with the next call.
    void Push(RoomEvent e) override;
    // Game thread: the claims that came since the last call (none when one is arriving this
    // instant: they come next time). Also sends on events that waited.
    std::vector<RoomClaim> TakeClaims() override;

    std::string Line() const override { return address_->Line(); }
    const RoomAddress& address() const { return *address_; }
    int port() const { return port_; }
    const std::string& token() const { return token_; }
    // Phones following now.
    int phones() const { return phones_.load(); }
    // Events the game handed over that wait on its side for room in the hand-off.
    std::size_t held() const { return held_.size(); }

private:
    explicit RoomServer(const Def& def);
    bool Listen(std::string* why);
    bool ReadPage(std::string* why);
    void Routes();
    void Events(const httplib::Request& req, httplib::Response& res);
    void Claim(const httplib::Request& req, httplib::Response& res);
    void File(const std::string& name, httplib::Response& res) const;
    void Dispatch();
    void SendHeld();
    bool Allowed(const std::string& token) const;

    Def def_;
    std::string token_;
    int port_ = 0;
    std::unique_ptr<RoomAddress> address_;
    std::map<std::string, std::string> files_;  // name -> contents
    std::unique_ptr<httplib::Server> http_;
    RoomQueue queue_;
    RoomLog log_;
    RoomClaims claims_;
    std::deque<RoomEvent> held_;  // game thread only
    std::int64_t lastPushed_ = -1;
    std::atomic<std::uint32_t> wake_{0};
    std::atomic<bool> stopping_{false};
    std::atomic<int> phones_{0};
    std::atomic<bool> listening_{false};  // from the listener thread's start to its end
    int listenSocket_ = -1;
    std::thread listener_, dispatcher_;
};

}  // namespace eng
