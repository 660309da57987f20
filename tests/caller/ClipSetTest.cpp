// Every voice clip the game can ask for is in the build's assets and holds speech: decoded by the
// real mixer and measured, for each language, number, lettered ball, column letter and sample call.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "art/BallArt.h"
#include "caller/AudioBolas.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"

namespace {

// Loudness of a decoded clip: the root mean square of its samples, in dB below full scale.
double RmsDb(const Mix_Chunk& c) {
    const auto* s = reinterpret_cast<const std::int16_t*>(c.abuf);
    const std::size_t n = c.alen / sizeof(std::int16_t);
    double sum = 0;
    for (std::size_t i = 0; i < n; ++i) sum += static_cast<double>(s[i]) * s[i];
    return n ? 10 * std::log10(sum / n / (32768.0 * 32768.0) + 1e-12) : -120;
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
        EXPECT_GT(RmsDb(*chunk), -35) << p;
    }
}

}  // namespace
