/*
 * Holds the room's events since the last fresh one and turns them into Server-Sent Events text for
 * each stream. Append builds every frame once, under the lock all methods share, and wakes the
 * waiting streams. A stream calls Join first and then Next again and again, handing the same *last
 * along so that it neither misses nor repeats an event. The search by index needs entries in
 * rising order.
 */
#include "platform/net/RoomLog.h"

#include <algorithm>

namespace eng {

namespace {
// The index as the object's first member; a JSON text cannot hold a raw line break outside a
// string, so turning those into spaces keeps it one "data:" line.
std::string WithIndex(std::int64_t index, const std::string& json) {
    std::string rest = json.substr(json.find('{') + 1);
    std::replace(rest.begin(), rest.end(), '\n', ' ');
    std::replace(rest.begin(), rest.end(), '\r', ' ');
    // With index 7, {"n":1} becomes {"i":7,"n":1}, while {} becomes {"i":7} with no comma left
    // hanging.
    const bool empty = rest.find_first_not_of(" \t}") == std::string::npos;
    return "{\"i\":" + std::to_string(index) + (empty ? "" : ",") + (empty ? "}" : rest);
}
}  // namespace

void RoomLog::Append(std::vector<RoomEvent>& events) {
    {
        std::lock_guard lock(m_);
        for (RoomEvent& e : events) {
            // Cleared before the event is added, so the fresh one becomes the first entry.
            if (e.fresh) entries_.clear();
            std::string json = WithIndex(e.index, e.json);
            std::string frame = "id: " + std::to_string(e.index) + "\ndata: " + json + "\n\n";
            entries_.push_back({e.index, std::move(json), std::move(frame)});
        }
    }
    changed_.notify_all();
}

std::vector<RoomLog::Entry>::const_iterator RoomLog::After(std::int64_t last) const {
    // The caller must hold m_. With entries 5, 7 and 9, a last of 7 gives the entry 9.
    return std::upper_bound(entries_.begin(), entries_.end(), last,
                            [](std::int64_t v, const Entry& e) { return v < e.index; });
}

std::string RoomLog::Join(std::optional<std::int64_t> lastSeen, std::int64_t* last) const {
    std::lock_guard lock(m_);
    std::string out;
    // With entries 10 to 14, a phone at 12 gets 13 and 14, and one at 14 gets an empty text; 8 or
    // 20 lies outside and gets the snapshot.
    if (lastSeen && !entries_.empty() && *lastSeen >= entries_.front().index &&
        *lastSeen <= entries_.back().index) {
        for (auto it = After(*lastSeen); it != entries_.end(); ++it) out += it->frame;
        *last = entries_.back().index;
        return out;
    }
    out = "event: snapshot\n";
    if (!entries_.empty()) out += "id: " + std::to_string(entries_.back().index) + "\n";
    out += "data: {\"events\":[";
    for (std::size_t k = 0; k < entries_.size(); ++k) out += (k ? "," : "") + entries_[k].json;
    out += "]}\n\n";
    *last = entries_.empty() ? -1 : entries_.back().index;
    return out;
}

std::string RoomLog::Next(std::int64_t* last, std::chrono::milliseconds wait) {
    std::unique_lock lock(m_);
    // Checked under the lock before and after each wait, so an event added just before the call is
    // not missed and a false wake-up does no harm.
    const auto ready = [&] { return closed_ || (!entries_.empty() && entries_.back().index > *last); };
    if (!changed_.wait_for(lock, wait, ready) || closed_) return "";
    std::string out;
    for (auto it = After(*last); it != entries_.end(); ++it) out += it->frame;
    *last = entries_.back().index;
    return out;
}

std::int64_t RoomLog::LastIndex() const {
    std::lock_guard lock(m_);
    return entries_.empty() ? -1 : entries_.back().index;
}

void RoomLog::Close() {
    {
        std::lock_guard lock(m_);
        closed_ = true;
    }
    changed_.notify_all();
}

bool RoomLog::closed() const {
    std::lock_guard lock(m_);
    return closed_;
}

}  // namespace eng
