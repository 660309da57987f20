#pragma once
// The players' room through an MQTT broker, for a hall or the internet: the game's journal is
// published to the broker, which phones follow over its WebSocket listener, and their claims come
// back through it. Everything that touches the network runs on the room's own thread.
//
// The topics of room ROOM:
//   bombo/ROOM/state          retained, QoS 1: the whole state, {"events":[...]}, each event with
//                             its index "i" first; published before the events it holds, so a
//                             phone that subscribes to events and then to state misses nothing
//   bombo/ROOM/events         QoS 1: each event as the room's server streams it, "i" first
//   bombo/ROOM/claims/PHONE   a phone's claim, PHONE being its MQTT client id
//   bombo/ROOM/answers/PHONE  the room's answer to it: {"ok":true,"claim":N} or the reason
// Only the host may publish state, events and answers (the broker's ACL says so).
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/net/Room.h"
#include "platform/net/RoomClaims.h"
#include "platform/net/RoomLog.h"
#include "platform/net/RoomQueue.h"

namespace eng {

class RoomBroker : public Room {
public:
    // mqtt://[USER[:PASSWORD]@]HOST[:PORT]/ROOM
    struct Url {
        std::string user, password;
        std::string host;
        int port = 1883;
        std::string room;  // letters, digits, '-' and '_'
    };
    struct Def {
        std::string url;
        std::string password;        // used when the url holds none
        std::string clientId;        // empty: "bombo-host-ROOM"
        double timeout = 5;          // seconds for the broker to answer a connection or a publish
        std::size_t waiting = 1024;  // events between the game and the room's thread
        std::size_t unsent = 4096;   // events kept while the broker is away; the state covers older
        RoomClaims::Limits claims;
    };

    // The url's parts; false, with the reason in *why, when it is not such an address.
    static bool ParseUrl(const std::string& text, Url* url, std::string* why);
    // Connected to the broker, subscribed to the room's claims, the room's state published empty
    // (what an earlier host left retained is not this game); nothing, with the reason in *why,
    // when the url is wrong, the broker cannot be reached or refuses the host.
    static std::unique_ptr<RoomBroker> Start(const Def& def, std::string* why);
    // Publishes what the game handed over still (while the broker answers), then disconnects.
    ~RoomBroker() override;
    RoomBroker(const RoomBroker&) = delete;
    RoomBroker& operator=(const RoomBroker&) = delete;

    // Game thread. An event that finds the hand-off full waits on the game's side for the next call.
    void Push(RoomEvent e) override;
    std::vector<RoomClaim> TakeClaims() override;
    // "room: mqtt://HOST:PORT/ROOM" (never the password).
    std::string Line() const override;

    const Url& url() const { return url_; }
    std::string Topic(const std::string& leaf) const { return "bombo/" + url_.room + "/" + leaf; }
    // Events the broker has confirmed (QoS 1), for a test to wait on.
    std::int64_t published() const { return published_.load(); }
    std::size_t held() const { return held_.size(); }

private:
    explicit RoomBroker(const Def& def);
    bool Connect(std::string* why);
    void Run();
    // Takes what the game handed over into the log and the events to publish.
    void Drain(std::vector<RoomEvent>* got);
    void Wake();
    void SendHeld();
    // Publishes the state and every unsent event; false when the broker went away.
    bool Flush();
    bool Publish(const std::string& topic, const std::string& payload, bool retained);
    void Arrived(const std::string& topic, std::string payload);
    struct Callbacks;  // paho's, on its own thread
    friend struct Callbacks;

    Def def_;
    Url url_;
    void* client_ = nullptr;  // MQTTClient
    RoomQueue queue_;
    RoomLog log_;
    RoomClaims claims_;
    std::deque<RoomEvent> held_;  // game thread only
    std::int64_t lastPushed_ = -1;
    // The room's thread only: what the log holds that the broker has not confirmed.
    std::int64_t logged_ = -1;
    std::deque<std::string> unsent_;
    bool stateDue_ = true;
    std::mutex m_;  // guards wakes_, answers_ and delivered_; the room's thread waits on wake_ under it
    std::condition_variable wake_;
    std::uint64_t wakes_ = 0;
    std::vector<std::pair<std::string, std::string>> answers_;  // topic, body
    std::vector<int> delivered_;  // tokens the broker confirmed since the last publish
    std::atomic<bool> lost_{false}, stopping_{false};
    std::atomic<std::int64_t> published_{-1};
    std::thread worker_;
};

}  // namespace eng
