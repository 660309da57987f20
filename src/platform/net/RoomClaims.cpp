/*
 * Checks claims from phones and queues the good ones for the game. Offer first charges the
 * sender's allowance in Spend, then parses the body in Read with no lock held, and locks again to
 * number and store the claim, so a malformed claim still costs its sender. m_ guards buckets_,
 * waiting_ and next_. Take gives up when the lock is busy rather than wait for it.
 */
#include "platform/net/RoomClaims.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>

#include "platform/net/RoomJson.h"

namespace eng {

namespace {

constexpr std::size_t kMaxAddresses = 4096;

RoomClaims::Answer Refuse(int status, const std::string& why) {
    return {status, "{\"ok\":false,\"error\":" + RoomJson::Quote(why) + "}"};
}

// Characters of UTF-8 text (the reader has checked it), and whether one is a control character.
std::size_t Characters(const std::string& s, bool* control) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x20 || c == 0x7F) *control = true;
        // U+0080 to U+009F are control characters too, written as C2 80 to C2 9F.
        if (c == 0xC2 && i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) < 0xA0) *control = true;
        // Continuation bytes have the form 10xxxxxx and are not counted: C3 A9 is one character.
        if ((c & 0xC0) != 0x80) ++n;
    }
    return n;
}

std::string Trimmed(const std::string& s) {
    const std::size_t from = s.find_first_not_of(' ');
    if (from == std::string::npos) return "";
    return s.substr(from, s.find_last_not_of(' ') - from + 1);
}

}  // namespace

// The caller holds m_. An allowance starts full and refills steadily: with perSecond 2, two claims
// pass at once, a third is refused, and half a second later one more passes. Since tokens never
// exceed perSecond, a rate below 1 would let nothing through.
bool RoomClaims::Spend(const std::string& from, std::chrono::steady_clock::time_point now) {
    const double full = limits_.perSecond;
    const auto refill = [&](Bucket& b) {
        const double seconds = std::chrono::duration<double>(now - b.at).count();
        b.tokens = std::min(full, b.tokens + seconds * full);
        b.at = now;
    };
    if (buckets_.size() >= kMaxAddresses) {
        // Many addresses: forget those whose allowance is whole again, as if never seen.
        for (auto it = buckets_.begin(); it != buckets_.end();) {
            refill(it->second);
            it = it->second.tokens >= full ? buckets_.erase(it) : std::next(it);
        }
        if (buckets_.size() >= kMaxAddresses) return false;
    }
    auto [it, added] = buckets_.try_emplace(from, Bucket{full, now});
    refill(it->second);
    if (it->second.tokens < 1) return false;
    it->second.tokens -= 1;
    return true;
}

std::string RoomClaims::Read(std::string_view body, RoomClaim* c) const {
    std::string why;
    const std::optional<RoomJson> v = RoomJson::Parse(body, &why);
    if (!v) return "the claim is not JSON: " + why;
    if (v->kind() != RoomJson::Kind::Object) return "the claim is not a JSON object";
    const RoomJson* name = v->Find("name");
    const RoomJson* serial = v->Find("serial");
    const RoomJson* seen = v->Find("seen");
    if (!name || name->kind() != RoomJson::Kind::String) return "name: a text is needed";
    if (!serial || serial->kind() != RoomJson::Kind::String) return "serial: a text is needed";
    // 9e15 lies below 2^53, so a whole number up to it is exact in a double and fits the cast to
    // int64 below.
    if (!seen || seen->kind() != RoomJson::Kind::Number || seen->number() < 0 ||
        seen->number() != std::floor(seen->number()) || seen->number() > 9e15)
        return "seen: a whole number from 0 is needed";
    bool control = false;
    // Trimmed strips spaces only; a tab stays and is refused as a control character.
    c->name = Trimmed(name->string());
    const std::size_t chars = Characters(c->name, &control);
    if (chars == 0) return "name: empty";
    if (chars > limits_.nameChars)
        return "name: longer than " + std::to_string(limits_.nameChars) + " characters";
    if (control) return "name: holds a control character";
    c->serial = Trimmed(serial->string());
    if (c->serial.empty()) return "serial: empty";
    const bool plain =
        c->serial.find_first_not_of("0123456789-ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") ==
        std::string::npos;
    // A plain serial is ASCII, so size() counts its characters.
    if (!plain || c->serial.size() > limits_.serialChars)
        return "serial: at most " + std::to_string(limits_.serialChars) + " letters, digits and dashes";
    c->seen = static_cast<std::int64_t>(seen->number());
    return "";
}

RoomClaims::Answer RoomClaims::Offer(const std::string& from, std::string_view body, std::int64_t latest,
                                     std::chrono::steady_clock::time_point now) {
    {
        std::lock_guard lock(m_);
        if (!Spend(from, now)) return Refuse(429, "too many claims: wait a second");
    }
    RoomClaim c;
    if (std::string why = Read(body, &c); !why.empty()) return Refuse(400, why);
    c.latest = latest;
    c.from = from;
    c.at = now;
    std::lock_guard lock(m_);
    if (waiting_.size() >= limits_.waiting) return Refuse(503, "the game is busy: claim again");
    // Numbers are given on acceptance, so refused claims leave no gaps.
    c.id = next_++;
    waiting_.push_back(std::move(c));
    return {202, "{\"ok\":true,\"claim\":" + std::to_string(waiting_.back().id) + "}"};
}

std::vector<RoomClaim> RoomClaims::Take() {
    std::vector<RoomClaim> out;
    std::unique_lock lock(m_, std::try_to_lock);
    // When Offer holds the lock this returns nothing, and the claims stay for the next call.
    if (lock.owns_lock()) out.swap(waiting_);
    return out;
}

}  // namespace eng
