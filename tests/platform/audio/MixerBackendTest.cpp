#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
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
    testing_support::WriteWav(assets.File("fx/largo.wav"), {22050, 1, 16, 22050 * 20});
    std::string ogg = assets.File("fx/tono.ogg");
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
    sources[3]->object().SetActive(false);
    EXPECT_FALSE(sources[3]->isPlaying());
    EXPECT_TRUE(sources[1]->isPlaying());
    EXPECT_TRUE(sources[4]->isPlaying());

    sources[5]->SetLoop(true);
    sources[5]->Play();
    te.Frames(2);
    EXPECT_TRUE(sources[5]->isPlaying());
}

// Clips keep their files; only the lately played ones stay decoded, and one playing never goes.
TEST(MixerBackendTest, KeepsEveryClipsFileAndOnlyTheLatelyPlayedOnesDecoded) {
    TempDir assets;
    std::string ogg = assets.File("tono.ogg");
    ASSERT_EQ(std::system(("sox -n -r 22050 -c 1 '" + ogg + "' synth 1 sine 300 2>/dev/null").c_str()), 0);
    std::string error;
    auto mixer = eng::MixerBackend::Open("dummy", &error);
    ASSERT_TRUE(mixer) << error;
    constexpr int kClips = 24;  // decoded, about 4 MB
    std::vector<std::unique_ptr<eng::AudioClip>> clips;
    std::size_t one = 0;  // a clip's decoded samples
    for (int i = 0; i < kClips; ++i) {
        clips.push_back(std::make_unique<eng::AudioClip>("c" + std::to_string(i), 1.0, true));
        ASSERT_TRUE(mixer->Prepare(*clips.back(), ogg, &error)) << error;
        if (i == 0) one = mixer->decodedBytes();
    }
    ASSERT_GT(one * kClips, eng::MixerBackend::kDecodedLimit);
    EXPECT_LE(mixer->decodedBytes(), eng::MixerBackend::kDecodedLimit);
    EXPECT_LT(mixer->fileBytes() * 10, one * kClips) << "a file is a tenth of its samples or less";

    for (int i = 0; i < kClips; ++i) {
        eng::VoiceStart v;
        v.clip = clips[static_cast<std::size_t>(i)].get();
        mixer->Start(static_cast<eng::VoiceId>(i + 1), v);
        EXPECT_TRUE(mixer->Playing(static_cast<eng::VoiceId>(i + 1), 0)) << "decoded again to play: " << i;
    }
    EXPECT_GT(mixer->decodedBytes(), eng::MixerBackend::kDecodedLimit) << "all play at once: none goes";
    for (int i = 0; i < kClips; ++i) mixer->Stop(static_cast<eng::VoiceId>(i + 1));
    eng::VoiceStart again;
    again.clip = clips.front().get();
    mixer->Start(100, again);
    EXPECT_TRUE(mixer->Playing(100, 0));
    EXPECT_LE(mixer->decodedBytes(), eng::MixerBackend::kDecodedLimit) << "stopped, they go again";

    std::string bad = assets.File("roto.ogg");
    std::ofstream(bad) << "OggS but not a sound";
    eng::AudioClip broken("roto", 1.0, true);
    EXPECT_FALSE(mixer->Prepare(broken, bad, &error)) << "refused at its load";
    EXPECT_FALSE(error.empty());
}

}  // namespace
