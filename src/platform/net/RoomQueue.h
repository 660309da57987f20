#pragma once
// The game thread's hand-off to the room: a fixed ring of events from one producer to one
// consumer, in which neither side ever waits for the other (no lock, no allocation of the ring's
// own once made).
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

// One event of the game's journal as the room sends it.
struct RoomEvent {
    std::int64_t index = 0;  // the journal's index: strictly increasing
    std::string json;        // one JSON object
    // The event carries the whole state by itself (a new game): those before it are forgotten,
    // and a phone that joins gets it and what follows.
    bool fresh = false;
};

class RoomQueue {
public:
    // Room for `capacity` events waiting at once (rounded up to a power of two).
    explicit RoomQueue(std::size_t capacity);
    RoomQueue(const RoomQueue&) = delete;
    RoomQueue& operator=(const RoomQueue&) = delete;

    // The producer's side: false, with `e` untouched, when the ring is full.
    bool TryPush(RoomEvent& e);
    // The consumer's side: moves every waiting event to the end of `out`; false when none waited.
    bool PopAll(std::vector<RoomEvent>* out);

private:
    std::vector<RoomEvent> slots_;
    std::size_t mask_;
    alignas(64) std::atomic<std::size_t> head_{0};  // the next slot the producer fills
    alignas(64) std::atomic<std::size_t> tail_{0};  // the next slot the consumer takes
};

}  // namespace eng
