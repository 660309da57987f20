#pragma once
// What the room has sent so far, shared by the streams of every phone: the events since the last
// fresh one, each as its Server-Sent Events frame. Streams wait on it; the one thread that adds to
// it is the room's own, never the game's.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/RoomQueue.h"

namespace eng {

class RoomLog {
public:
    // Adds the events, oldest first, and wakes every stream. Each event's JSON gets its index as
    // its first member "i"; a fresh event forgets those before it.
    void Append(std::vector<RoomEvent>& events);
    // What a phone that joins gets first: the events after `lastSeen` when the log still holds
    // that point, else the whole state as one "snapshot" event (its data {"events": [...]}).
    // *last becomes the index it ends on, -1 when the log is empty.
    std::string Join(std::optional<std::int64_t> lastSeen, std::int64_t* last) const;
    // The frames of the events after *last, waiting up to `wait` for one to come; empty when none
    // came or the log was closed. *last moves to the last one returned.
    std::string Next(std::int64_t* last, std::chrono::milliseconds wait);
    // The index of the newest event, -1 when there is none.
    std::int64_t LastIndex() const;
    // Wakes every stream for good.
    void Close();
    bool closed() const;

private:
    struct Entry {
        std::int64_t index;
        std::string json;
        std::string frame;
    };
    // The first entry after index `last`.
    std::vector<Entry>::const_iterator After(std::int64_t last) const;

    mutable std::mutex m_;
    std::condition_variable changed_;
    std::vector<Entry> entries_;
    bool closed_ = false;
};

}  // namespace eng
