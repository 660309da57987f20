#pragma once
// The players' room as the game opens and closes it: the room's own server on the local network
// or a broker, made from the command line's choice, kept by the program across the game's
// restarts so that phones following it stay with it. The game thread only.
//
// Event ids continue across journals: each new journal (a game scene opening) starts above every
// id sent before and above the wall clock's milliseconds times a thousand, so that a phone that
// followed a room killed a moment ago never takes the new room's events for ones it has seen.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/RoomClaims.h"
#include "platform/scene/SceneSystem.h"

namespace eng {

class Texture;

class RoomHost {
public:
    struct Def {
        std::string listen;   // "ADDRESS:PORT", ":PORT", "ADDRESS" or "": the room's own server
        std::string broker;   // mqtt://HOST:PORT/ROOM: through a broker instead
        std::string pageDir;  // the phone page the room's server serves
        // Told the room's line each time it opens: a script or a person reads where it is.
        std::function<void(const std::string&)> tell;
    };
    // Not open yet. Native builds only: a page cannot serve.
    static std::unique_ptr<RoomHost> Make(const Def& def);
    virtual ~RoomHost() = default;

    // Opens the room; false, with the reason in *why, when it cannot listen or reach the broker.
    virtual bool Open(std::string* why) = 0;
    virtual void Close() = 0;
    virtual bool open() const = 0;
    // Counts the rooms opened so far: a follower that sees it change tells the new room everything.
    virtual int opened() const = 0;

    // A new journal starts; its events' ids follow every id sent before.
    virtual void Begin() = 0;
    // Hands the journal's event `index` to the room, if open; the id it goes by (-1 when closed).
    virtual std::int64_t Push(int index, std::string json, bool fresh) = 0;
    virtual std::vector<RoomClaim> TakeClaims() = 0;
    // The line that says where phones find the room; the address a QR code gives them (empty when
    // the page is not the room's own); phones following, -1 when the room cannot tell.
    virtual std::string Line() const = 0;
    virtual std::string Url() const = 0;
    virtual int phones() const = 0;
    // Url() as a QR code, size x size pixels; none, with the reason in *why, without one.
    virtual std::shared_ptr<Texture> Qr(int size, std::string* why) const = 0;
};

// How the game's components reach the program's room.
class RoomService : public EngineService {
public:
    explicit RoomService(RoomHost& h) : host(&h) {}
    RoomHost* host;
};

}  // namespace eng
