// Every voice clip the game can ask for is in the build's assets, holds speech and keeps all of it:
// decoded by the real mixer and measured, for each language, number, lettered ball, column letter
// and sample call.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "art/BallArt.h"
#include "caller/AudioBolas.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"

namespace {

// The decoded samples of a clip, as the mixer holds them (16-bit, interleaved channels).
struct Samples {
    const std::int16_t* data;
    std::size_t count;
};

Samples SamplesOf(const Mix_Chunk& c) {
    return {reinterpret_cast<const std::int16_t*>(c.abuf), c.alen / sizeof(std::int16_t)};
}

// Loudness of samples [from, from + n): their root mean square, in dB below full scale.
double RmsDb(Samples s, std::size_t from, std::size_t n) {
    double sum = 0;
    for (std::size_t i = from; i < from + n; ++i) sum += static_cast<double>(s.data[i]) * s.data[i];
    return n ? 10 * std::log10(sum / n / (32768.0 * 32768.0) + 1e-12) : -120;
}

double PeakDb(Samples s) {
    int peak = 1;
    for (std::size_t i = 0; i < s.count; ++i) peak = std::max(peak, std::abs(static_cast<int>(s.data[i])));
    return 20 * std::log10(peak / 32768.0);
}

std::vector<std::string> EveryVoicePath() {
    std::vector<std::string> paths;
    for (const idiomas::Idioma& l : idiomas::kTabla) {
        for (int n = 1; n <= 100; ++n)
            paths.push_back(idiomas::RutaNumero(l.carpeta, l.prefijo, std::to_string(n), false));
        for (int n = 1; n <= pictures::BallArt::kLetters; ++n)
            paths.push_back(idiomas::RutaNumero(l.carpeta, l.prefijo, std::to_string(n), true));
        std::set<std::string> letras;
        for (int n = 1; n <= 100; ++n)
            if (std::string letra = AudioBolas::SacarLetra(n); !letra.empty()) letras.insert(letra);
        for (const std::string& letra : letras) paths.push_back(idiomas::RutaLetra(l.carpetaLetras, letra));
        paths.push_back(std::string(l.carpeta) + "/muestra");
    }
    return paths;
}

TEST(ClipSet, EveryVoiceClipTheGameAsksForIsThereAndSpeaks) {
    std::string error;
    auto audio = eng::Audio::MakeMixer(BOMBO_BINARY_DIR "/assets", "dummy", &error);
    ASSERT_TRUE(audio) << error;
    const std::vector<std::string> paths = EveryVoicePath();
    EXPECT_EQ(paths.size(), 4u * (100 + 27 + 5 + 1));
    for (const std::string& p : paths) {
        std::shared_ptr<eng::AudioClip> clip = audio->Load(p);
        ASSERT_FALSE(clip->empty()) << p;
        EXPECT_GE(clip->length(), 0.15) << p;
        EXPECT_LE(clip->length(), 4.0) << p;
        const auto* chunk = static_cast<const Mix_Chunk*>(clip->handle());
        ASSERT_NE(chunk, nullptr) << p;
        const Samples s = SamplesOf(*chunk);
        EXPECT_GT(RmsDb(s, 0, s.count), -35) << p;
    }
}

// A trim that cut into a word leaves the clip starting or ending on sound. Every clip starts and
// ends in quiet: its first 30 ms and last 60 ms lie far under its peak.
TEST(ClipSet, EveryVoiceClipStartsAndEndsInQuiet) {
    std::string error;
    auto audio = eng::Audio::MakeMixer(BOMBO_BINARY_DIR "/assets", "dummy", &error);
    ASSERT_TRUE(audio) << error;
    int rate = 0, channels = 0;
    Uint16 format = 0;
    ASSERT_TRUE(Mix_QuerySpec(&rate, &format, &channels));
    ASSERT_EQ(format, AUDIO_S16SYS);
    const auto window = [&](double seconds) { return static_cast<std::size_t>(seconds * rate) * channels; };
    for (const std::string& p : EveryVoicePath()) {
        std::shared_ptr<eng::AudioClip> clip = audio->Load(p);
        ASSERT_FALSE(clip->empty()) << p;
        const Samples s = SamplesOf(*static_cast<const Mix_Chunk*>(clip->handle()));
        ASSERT_GT(s.count, window(0.09)) << p;
        const double peak = PeakDb(s);
        EXPECT_LT(RmsDb(s, 0, window(0.03)), peak - 45) << p << " starts on sound";
        EXPECT_LT(RmsDb(s, s.count - window(0.06), window(0.06)), peak - 45) << p << " ends on sound";
    }
}

}  // namespace
