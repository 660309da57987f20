/*
 * Stands in for a sound device by working out when each play would end. Start stores that end in
 * voices_, for Playing to compare with the current real time, and appends a record to plays_,
 * which Log and the echo print through Format. Stop drops the voice but leaves its record.
 */
#include "platform/audio/RecordingBackend.h"

#include "platform/audio/AudioClip.h"

namespace eng {

namespace {
// The same tolerance as the routine scheduler: a play is over on the frame where its length has
// passed.
constexpr double kTimeEpsilon = 1e-7;
}  // namespace

bool RecordingBackend::Prepare(AudioClip&, const std::string&, std::string*) {
    return true;
}

void RecordingBackend::Start(VoiceId id, const VoiceStart& v) {
    // A play begun at 6.170 with a length of 1.020 ends at 7.190.
    voices_[id] = Voice{v.realTime + v.clip->length(), v.loop};
    plays_.push_back(PlayRecord{v.time, v.source, v.sourcePath, v.clip->path(), v.volume, v.listener, v.loop,
                                v.realTime, v.clip->length()});
    if (echo_) {
        std::fprintf(echo_, "%s\n", Format(plays_.back()).c_str());
        std::fflush(echo_);
    }
}

void RecordingBackend::Stop(VoiceId id) {
    voices_.erase(id);
}

bool RecordingBackend::Playing(VoiceId id, double now) const {
    auto it = voices_.find(id);
    if (it == voices_.end()) return false;
    // A voice that ran out stays in the map until stopped, so being found is not enough; the
    // epsilon ends a play whose frame lands a hair before its end.
    return it->second.loop || now + kTimeEpsilon < it->second.end;
}

std::string RecordingBackend::Format(const PlayRecord& r) {
    char nums[96];
    std::snprintf(nums, sizeof nums, "%.3f", r.time);
    std::string line =
        "play t=" + std::string(nums) + " source=\"" + r.sourcePath + "\" clip=\"" + r.clip + "\"";
    std::snprintf(nums, sizeof nums, " volume=%.2f listener=%.2f loop=%d real=%.3f length=%.3f", r.volume,
                  r.listener, r.loop ? 1 : 0, r.realTime, r.length);
    return line + nums;
}

std::string RecordingBackend::Log() const {
    std::string out;
    for (const PlayRecord& r : plays_) out += Format(r) + "\n";
    return out;
}

}  // namespace eng
