#pragma once
// The phones' claims on their way to the game thread: each checked (JSON, fields, a few a second
// from one address at most) on the room's threads, kept in a bounded queue, and taken by the game
// once a frame without waiting.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct RoomClaim {
    int id = 0;                                // 1, 2, ... in the order the room took them
    std::string name;                          // as the player typed it: show it escaped
    std::string serial;                        // the card's serial
    std::int64_t seen = 0;                     // the journal index of the last ball the phone had seen
    std::int64_t latest = 0;                   // the newest index the room had sent when the claim came
    std::string from;                          // the phone's address
    std::chrono::steady_clock::time_point at;  // when it came
};

class RoomClaims {
public:
    struct Limits {
        int perSecond = 3;           // claims one address may make a second (and at once)
        std::size_t waiting = 256;   // claims the game has not taken yet
        std::size_t nameChars = 40;  // characters of a name
        std::size_t serialChars = 16;
    };
    // An HTTP status and its JSON body.
    struct Answer {
        int status = 0;
        std::string body;
    };

    explicit RoomClaims(Limits limits) : limits_(limits) {}

    // A claim's body from address `from`: 202 and its id when taken; 429 past the rate, 400 naming
    // the fault of a malformed one, 503 while the game has too many waiting.
    Answer Offer(const std::string& from, std::string_view body, std::int64_t latest,
                 std::chrono::steady_clock::time_point now);
    // The claims taken since the last call, oldest first. Never waits: when a phone's claim holds
    // the queue this instant, nothing now and everything next time.
    std::vector<RoomClaim> Take();

private:
    struct Bucket {
        double tokens;
        std::chrono::steady_clock::time_point at;
    };
    // Takes one claim from the address's allowance; false when it has none left.
    bool Spend(const std::string& from, std::chrono::steady_clock::time_point now);
    // The claim in `body`, or the reason it is not one.
    std::string Read(std::string_view body, RoomClaim* c) const;

    Limits limits_;
    std::mutex m_;
    std::vector<RoomClaim> waiting_;
    std::map<std::string, Bucket> buckets_;
    int next_ = 1;
};

}  // namespace eng
