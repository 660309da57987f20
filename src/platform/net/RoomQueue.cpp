/*
 * Passes events through a ring with two running counters, head_ for those put in and tail_ for
 * those taken out; mask_ turns either into a slot. Each side stores only its own counter, after
 * its work on the slots, and release paired with acquire shows the other side that work first.
 */
#include "platform/net/RoomQueue.h"

#include <cassert>
#include <utility>

namespace eng {

namespace {
std::size_t PowerOfTwo(std::size_t n) {
    std::size_t p = 1;
    while (p < n) p <<= 1;
    return p;
}
}  // namespace

RoomQueue::RoomQueue(std::size_t capacity) : slots_(PowerOfTwo(capacity)), mask_(slots_.size() - 1) {
    assert(capacity > 0);
}

bool RoomQueue::TryPush(RoomEvent& e) {
    const std::size_t head = head_.load(std::memory_order_relaxed);
    // With 8 slots, head 11 and tail 3 mean full; equal counters mean empty.
    if (head - tail_.load(std::memory_order_acquire) == slots_.size()) return false;
    slots_[head & mask_] = std::move(e);
    head_.store(head + 1, std::memory_order_release);
    return true;
}

bool RoomQueue::PopAll(std::vector<RoomEvent>* out) {
    std::size_t tail = tail_.load(std::memory_order_relaxed);
    const std::size_t head = head_.load(std::memory_order_acquire);
    if (tail == head) return false;
    for (; tail != head; ++tail) out->push_back(std::move(slots_[tail & mask_]));
    tail_.store(tail, std::memory_order_release);
    return true;
}

}  // namespace eng
