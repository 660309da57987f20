/*
 * Opens a broker's room or the room's own server behind one Room pointer, and gives journal events
 * ids that keep rising across journals and reopenings. Begin picks a base for the ids, and Push
 * adds the event's index to it and passes on only ids above the last one the open room got. Close
 * drops the room but keeps the id counters, so a room opened later carries on the numbering.
 */
#include "platform/net/RoomHost.h"

#include <algorithm>
#include <chrono>

#include "platform/net/RoomAddress.h"
#include "platform/net/RoomBroker.h"
#include "platform/net/RoomServer.h"
#include "platform/render/QrCode.h"

namespace eng {

namespace {

class RoomHostImpl : public RoomHost {
public:
    explicit RoomHostImpl(const Def& def) : def_(def) {}

    bool Open(std::string* why) override {
        if (room_) return true;
        if (!def_.broker.empty()) {
            RoomBroker::Def d;
            d.url = def_.broker;
            room_ = RoomBroker::Start(d, why);
        } else {
            RoomServer::Def d;
            if (!RoomAddress::ParseListen(def_.listen, &d.host, &d.port, why)) return false;
            d.pageDir = def_.pageDir;
            auto server = RoomServer::Start(d, why);
            // Taken before the move: room_ then owns the server, and Close clears both pointers
            // together so that this one never outlives it.
            server_ = server.get();
            room_ = std::move(server);
        }
        if (!room_) {
            server_ = nullptr;
            return false;
        }
        ++opened_;
        // A new room has been sent nothing, so events whose ids an earlier room already got may be
        // pushed again.
        last_ = -1;
        if (def_.tell) def_.tell(room_->Line());
        return true;
    }
    void Close() override {
        room_.reset();
        server_ = nullptr;
    }
    bool open() const override { return room_ != nullptr; }
    int opened() const override { return opened_; }

    void Begin() override {
        // The greatest of three bounds wins. The last two hold when the clock is set back or has
        // barely moved: with top_ at 5000 the base is at least 5002, so index -1 becomes 5001.
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
        // Index -1 is the journal's opening word, so the first id is above every one sent.
        base_ = std::max<std::int64_t>({static_cast<std::int64_t>(ms) * 1000, base_ + 2, top_ + 2});
    }
    std::int64_t Push(int index, std::string json, bool fresh) override {
        const std::int64_t id = base_ + index;
        // Counted even with no room open, so that the next Begin starts above these ids too.
        top_ = std::max(top_, id);
        // Ids go up in one room; an event told again with an id it has passed is not sent twice.
        if (!room_ || id <= last_) return room_ ? id : -1;
        last_ = id;
        room_->Push({.index = id, .json = std::move(json), .fresh = fresh});
        return id;
    }
    std::vector<RoomClaim> TakeClaims() override {
        return room_ ? room_->TakeClaims() : std::vector<RoomClaim>{};
    }
    std::string Line() const override { return room_ ? room_->Line() : ""; }
    // Through a broker server_ stays null, so this is empty, phones() gives -1 and Qr() gives no
    // picture.
    std::string Url() const override { return server_ ? server_->address().url() : ""; }
    int phones() const override { return server_ ? server_->phones() : -1; }
    std::shared_ptr<Texture> Qr(int size, std::string* why) const override {
        const std::string url = Url();
        if (url.empty()) {
            *why = "no address of the room's own";
            return nullptr;
        }
        std::optional<Texture> t = QrCode::Paint({.text = url, .size = size}, why);
        return t ? std::make_shared<Texture>(std::move(*t)) : nullptr;
    }

private:
    Def def_;
    std::unique_ptr<Room> room_;
    RoomServer* server_ = nullptr;  // room_, when it is the room's own server
    int opened_ = 0;
    std::int64_t base_ = 0;
    std::int64_t top_ = -1;   // the highest id handed out
    std::int64_t last_ = -1;  // the last id the open room got
};

}  // namespace

std::unique_ptr<RoomHost> RoomHost::Make(const Def& def) {
    return std::make_unique<RoomHostImpl>(def);
}

}  // namespace eng
