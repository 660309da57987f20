#pragma once
#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace eng {

// One play that would have been heard.
struct PlayRecord {
    double time = 0;         // game time of the play
    std::string source;      // the source's object name
    std::string sourcePath;  // its path from the scene root
    std::string clip;        // the clip's resource path
    float volume = 1;        // the source's volume, 0..1
    float listener = 1;      // the global volume
    bool loop = false;
    double realTime = 0;  // real time of the play
    double length = 0;    // the clip's seconds: it sounds until realTime + length unless stopped
};

// For runs without speakers: keeps every play instead of sounding it. A play lasts its clip's
// length in real time, as on a device, or until stopped when it loops. Needs no audio device.
class RecordingBackend : public AudioBackend {
public:
    bool Prepare(AudioClip& clip, const std::string& file, std::string* error) override;
    void Start(VoiceId id, const VoiceStart& v) override;
    void Stop(VoiceId id) override;
    bool Playing(VoiceId id, double now) const override;
    void SetVolume(VoiceId, float) override {}
    void SetListenerVolume(float) override {}

    const std::vector<PlayRecord>& plays() const { return plays_; }
    void Clear() { plays_.clear(); }
    // Also writes each play as it happens, one line each (nullptr: off).
    void SetEcho(std::FILE* out) { echo_ = out; }
    // play t=12.340 source="Bolas/17" clip="esp/e17" volume=0.80 listener=1.00 loop=0 real=6.170
    // length=1.020
    static std::string Format(const PlayRecord& r);
    // Every play, one line each.
    std::string Log() const;

private:
    struct Voice {
        double end;  // real time the clip runs out
        bool loop;
    };
    std::unordered_map<VoiceId, Voice> voices_;
    std::vector<PlayRecord> plays_;
    std::FILE* echo_ = nullptr;
};

}  // namespace eng
