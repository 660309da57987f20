/*
 * Plays forty sources at once through the mixer backend, half on a WAV and half on an OGG, and
 * checks what each reports after play, restart, stop and deactivation. The order matters: the
 * sound files are written first, the backend is made on their folder and handed to the engine, and
 * only then are clips loaded and given to sources.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "WavFixture.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/MixerBackend.h"
#include "support/TestEngine.h"

namespace {

using eng::Audio;
using eng::AudioSource;
using testing_support::TempDir;
using testing_support::TestEngine;

// The real mixer on SDL's dummy device, which consumes sound at its real rate with no speakers.
TEST(MixerBackendTest, PlaysWavAndOggOnTheDummyDevice) {
    TempDir assets;
    std::filesystem::create_directories(assets.path() / "fx");
    // 441000 frames at 22050 a second make exactly 20 seconds, long enough that no source runs out
    // by itself before the checks.
    testing_support::WriteWav(assets.File("fx/largo.wav"), {22050, 1, 16, 22050 * 20});
    std::string ogg = assets.File("fx/tono.ogg");
    // The OGG comes from the sox command, so a machine without it ends the test here.
    ASSERT_EQ(std::system(("sox -n -r 22050 -c 1 '" + ogg + "' synth 20 sine 300 2>/dev/null").c_str()), 0);

    TestEngine te;
    std::string error;
    auto made = Audio::MakeMixer(assets.path().string(), "dummy", &error);
    ASSERT_TRUE(made) << error;
    EXPECT_EQ(made->recording(), nullptr);
    te.engine().Provide<Audio>(std::move(made));
    Audio& audio = *te.engine().Service<Audio>();
    auto wav = audio.Load("fx/largo");
    auto tono = audio.Load("fx/tono");
    ASSERT_FALSE(wav->empty());
    ASSERT_FALSE(tono->empty());
    EXPECT_DOUBLE_EQ(wav->length(), 20.0);
    // The OGG length gets a small tolerance, where the WAV's must match exactly.
    EXPECT_NEAR(tono->length(), 20.0, 1e-4);

    // More sources than the first channels, so more are allocated.
    std::vector<AudioSource*> sources;
    te.Load([&](eng::Scene& s) {
        for (int i = 0; i < 40; ++i)
            sources.push_back(&s.Create("b" + std::to_string(i)).Add<AudioSource>(i % 2 ? wav : tono));
    });
    for (AudioSource* src : sources) {
        src->SetVolume(0.5f);
        src->Play();
    }
    te.Frames(3);
    for (AudioSource* src : sources) EXPECT_TRUE(src->isPlaying()) << src->object().name();
    EXPECT_TRUE(audio.plays().empty());

    audio.SetListenerVolume(0.25f);
    sources[0]->SetVolume(1);
    sources[1]->Play();  // a restart keeps one channel per source
    sources[2]->Stop();
    EXPECT_FALSE(sources[2]->isPlaying());
    // Deactivating the object must silence its source without a call to Stop.
    sources[3]->object().SetActive(false);
    EXPECT_FALSE(sources[3]->isPlaying());
    EXPECT_TRUE(sources[1]->isPlaying());
    EXPECT_TRUE(sources[4]->isPlaying());

    sources[5]->SetLoop(true);
    sources[5]->Play();
    te.Frames(2);
    EXPECT_TRUE(sources[5]->isPlaying());
}

}  // namespace
