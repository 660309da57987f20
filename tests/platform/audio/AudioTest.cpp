#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "WavFixture.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipHeader.h"
#include "support/TestEngine.h"

namespace {

using eng::Audio;
using eng::AudioSource;
using eng::PlayRecord;
using testing_support::TempDir;
using testing_support::TestEngine;
using testing_support::WavSpec;
using testing_support::WriteWav;

// A test engine with a recording audio service over a folder of small clips:
// "fx/golpe" 0.5 s, "esp/e17" 1 s.
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(assets.path() / "fx");
        std::filesystem::create_directories(assets.path() / "esp");
        // The length is frames divided by rate: 11025 / 22050 gives 0.5 s.
        WriteWav(assets.File("fx/golpe.wav"), {22050, 1, 16, 11025});
        WriteWav(assets.File("esp/e17.wav"), {22050, 1, 16, 22050});
        // Provided before any scene is built, because a source in an engine without this service
        // stays silent.
        te.engine().Provide<Audio>(Audio::MakeRecording(assets.path().string()));
        audio = te.engine().Service<Audio>();
    }

    // A scene with "Bolas/17" and "Bombo", each with a source.
    void Build() {
        te.Load([this](eng::Scene& s) {
            eng::Object& bolas = s.Create("Bolas");
            ball = &s.Create("17", &bolas).Add<AudioSource>(audio->Load("fx/golpe"));
            drum = &s.Create("Bombo").Add<AudioSource>(audio->Load("esp/e17"));
        });
        te.Frames(1);
    }

    // Declared before the engine so that it is destroyed after it; the folder outlives the service
    // that loads from it.
    TempDir assets;
    TestEngine te;
    Audio* audio = nullptr;
    AudioSource* ball = nullptr;
    AudioSource* drum = nullptr;
};

TEST(ClipHeaderTest, WavLengthFromHeader) {
    TempDir dir;
    struct Case {
        WavSpec spec;
        double length;
    } cases[] = {
        {{22050, 1, 16, 11025}, 0.5},
        {{44100, 2, 16, 44100}, 1.0},
        {{8000, 1, 8, 2000}, 0.25},
        {{22050, 1, 16, 2205, true}, 0.1},         // a chunk between format and data
        {{22050, 1, 16, 4410, false, true}, 0.2},  // sizes left unfinished: the file's end counts
    };
    for (const Case& c : cases) {
        std::string file = dir.File("c.wav");
        WriteWav(file, c.spec);
        eng::ClipHeader h;
        std::string error;
        ASSERT_TRUE(eng::ClipHeader::Read(file, &h, &error)) << error;
        // Channels don't enter the length: 44100 stereo frames at 44100 Hz last 1 s, not 2.
        EXPECT_DOUBLE_EQ(h.length, c.length) << c.spec.rate << " Hz, " << c.spec.frames << " frames";
        EXPECT_EQ(h.sampleRate, c.spec.rate);
        EXPECT_EQ(h.channels, c.spec.channels);
    }
}

TEST(ClipHeaderTest, OggLengthFromRealFile) {
    TempDir dir;
    std::string file = dir.File("tono.ogg");
    std::string cmd = "sox -n -r 22050 -c 1 '" + file + "' synth 0.75 sine 440 2>/dev/null";
    // The sound is generated by the sox command, so the test fails here on a machine without it.
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    eng::ClipHeader h;
    std::string error;
    ASSERT_TRUE(eng::ClipHeader::Read(file, &h, &error)) << error;
    // The tolerance is one sample, about 45 microseconds.
    EXPECT_NEAR(h.length, 0.75, 1.0 / 22050);
    EXPECT_EQ(h.sampleRate, 22050);
}

TEST_F(AudioTest, LoadsWavThenOggAndCachesByPath) {
    std::string ogg = assets.File("esp/e18.ogg");
    // No esp/e18.wav exists, so this clip can come only from the Ogg file. It has to be written
    // before the first Load of that path, since results are cached, failures included.
    ASSERT_EQ(std::system(("sox -n -r 22050 -c 1 '" + ogg + "' synth 0.4 sine 300 2>/dev/null").c_str()), 0);
    auto wav = audio->Load("esp/e17");
    EXPECT_FALSE(wav->empty());
    EXPECT_EQ(wav->path(), "esp/e17");
    EXPECT_DOUBLE_EQ(wav->length(), 1.0);
    EXPECT_EQ(audio->Load("esp/e17"), wav);
    auto o = audio->Load("esp/e18");
    EXPECT_FALSE(o->empty());
    EXPECT_NEAR(o->length(), 0.4, 1e-4);
}

// Covers a missing file, a file that isn't a sound, a path climbing out of the folder, an absolute
// path and a doubled slash. The last would reach a real clip on most file systems, yet it is
// refused as well. Load answers each with an empty clip rather than null, so callers can use the
// result unchecked.
TEST_F(AudioTest, MissingOrBadClipPlaysNothingAndIsReportedOnce) {
    { std::ofstream(assets.File("fx/roto.wav")) << "not a sound"; }
    const char* paths[] = {"esp/e99", "fx/roto", "../fuera", "/etc/e17", "esp//e17"};
    for (const char* path : paths) {
        testing::internal::CaptureStderr();
        auto first = audio->Load(path);
        auto again = audio->Load(path);
        std::string err = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(first) << path;
        EXPECT_TRUE(first->empty()) << path;
        EXPECT_EQ(first->length(), 0.0) << path;
        EXPECT_EQ(again, first) << path;
        EXPECT_NE(err.find(std::string("\"") + path + "\""), std::string::npos) << err;
        // The first newline being the last character means exactly one line was written, though
        // Load ran twice. Empty output would pass this check too, as both sides wrap to npos; the
        // check above rules that out.
        EXPECT_EQ(err.find('\n'), err.size() - 1) << path << " reported more than once:\n" << err;
    }
    Build();
    testing::internal::CaptureStderr();
    // This path already failed in the loop above, so the cached empty clip comes back and nothing
    // more is reported.
    ball->SetClip(audio->Load("esp/e99"));
    ball->Play();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(ball->isPlaying());
    EXPECT_EQ(ball->clipLength(), 0.0);
    EXPECT_TRUE(audio->plays().empty());
}

TEST_F(AudioTest, RecordsEachPlayWithTimeSourceClipVolumeAndLoop) {
    Build();
    double t0 = te.engine().time().time, real0 = te.engine().time().realTime;
    te.engine().SetTimeScale(2);  // game time runs ahead of real time
    ball->SetVolume(0.8f);
    ball->Play();
    te.RunFor(0.25);
    double t1 = te.engine().time().time;
    drum->SetLoop(true);
    drum->SetVolume(1.5f);  // limited to 1, as the voice's "volume plus 1" relies on
    drum->Play();
    audio->SetListenerVolume(0.5f);
    ball->SetVolume(-0.5f);
    ball->Play();

    const auto& p = audio->plays();
    ASSERT_EQ(p.size(), 3u);
    auto expect = [&](const PlayRecord& r, double t, const char* name, const char* path, const char* clip,
                      float vol, float listener, bool loop) {
        EXPECT_DOUBLE_EQ(r.time, t);
        EXPECT_NEAR(r.realTime, real0 + (t - t0) / 2, 1e-9);
        EXPECT_DOUBLE_EQ(r.length, audio->Load(clip)->length());
        EXPECT_EQ(r.source, name);
        EXPECT_EQ(r.sourcePath, path);
        EXPECT_EQ(r.clip, clip);
        EXPECT_FLOAT_EQ(r.volume, vol);
        EXPECT_FLOAT_EQ(r.listener, listener);
        EXPECT_EQ(r.loop, loop);
    };
    expect(p[0], t0, "17", "Bolas/17", "fx/golpe", 0.8f, 1, false);
    expect(p[1], t1, "Bombo", "Bombo", "esp/e17", 1, 1, true);
    expect(p[2], t1, "17", "Bolas/17", "fx/golpe", 0, 0.5f, false);
    EXPECT_GT(t1, t0);

    char t0text[32], real0text[32];
    std::snprintf(t0text, sizeof t0text, "%.3f", t0);
    std::snprintf(real0text, sizeof real0text, "%.3f", real0);
    EXPECT_EQ(eng::RecordingBackend::Format(p[0]),
              std::string("play t=") + t0text +
                  " source=\"Bolas/17\" clip=\"fx/golpe\" volume=0.80 listener=1.00 loop=0 real=" +
                  real0text + " length=0.500");
    std::string log = audio->recording()->Log();
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 3);
    EXPECT_NE(log.find("source=\"Bombo\" clip=\"esp/e17\" volume=1.00 listener=1.00 loop=1 real="),
              std::string::npos);
    te.engine().SetTimeScale(1);
}

TEST_F(AudioTest, ListenerVolumeZeroPlaysNothing) {
    Build();
    audio->SetListenerVolume(0);
    ball->SetPlayOnAwake(true);
    ball->Play();
    drum->Play();
    ball->object().SetActive(false);
    ball->object().SetActive(true);  // play on awake is silent too
    EXPECT_FALSE(ball->isPlaying());
    EXPECT_FALSE(drum->isPlaying());
    EXPECT_TRUE(audio->plays().empty());

    audio->SetListenerVolume(1);
    drum->Play();
    // One record, not several: plays ignored while muted are not held back and started once the
    // volume returns.
    ASSERT_EQ(audio->plays().size(), 1u);
    // Muting does not cut a sound short; a play while muted is ignored and leaves it going.
    audio->SetListenerVolume(0);
    drum->Play();
    EXPECT_TRUE(drum->isPlaying());
    EXPECT_EQ(audio->plays().size(), 1u);
}

// As on a device: a clip sounds its length in real time, whatever the game's speed.
TEST_F(AudioTest, PlayingLastsTheClipLengthInRealTime) {
    Build();
    for (float scale : {1.0f, 2.0f, 0.5f}) {
        SCOPED_TRACE(scale);
        te.engine().SetTimeScale(scale);
        double real0 = te.engine().time().realTime;
        ball->Play();  // 0.5 s: 30 frames
        te.Frames(29);
        EXPECT_TRUE(ball->isPlaying());
        te.Frames(1);
        EXPECT_FALSE(ball->isPlaying());
        EXPECT_NEAR(te.engine().time().realTime - real0, 0.5, 1e-9);
    }
    te.engine().SetTimeScale(1);

    // A play restarts the clip.
    ball->Play();
    te.RunFor(0.4);
    ball->Play();
    te.RunFor(0.4);
    EXPECT_TRUE(ball->isPlaying());
    EXPECT_EQ(audio->plays().size(), 5u);

    drum->SetLoop(true);
    drum->Play();
    te.RunFor(3.5);
    EXPECT_TRUE(drum->isPlaying());
    drum->Stop();
    EXPECT_FALSE(drum->isPlaying());
}

TEST_F(AudioTest, HidingRemovingOrDestroyingStopsTheSound) {
    Build();
    drum->SetLoop(true);
    drum->Play();
    drum->object().SetActive(false);
    EXPECT_FALSE(drum->isPlaying());
    drum->Play();  // a hidden source plays nothing
    drum->object().SetActive(true);
    // The play made while hidden was dropped, not postponed until the object shows again.
    EXPECT_FALSE(drum->isPlaying());
    EXPECT_EQ(audio->plays().size(), 1u);

    // Hiding a parent hides the child's source too.
    ball->Play();
    ball->object().parent()->SetActive(false);
    EXPECT_FALSE(ball->isPlaying());
    ball->object().parent()->SetActive(true);

    drum->Play();
    // Giving a source another clip stops the sound in progress.
    drum->SetClip(audio->Load("fx/golpe"));
    EXPECT_FALSE(drum->isPlaying());

    // The component or object is gone at the end of the frame, but silent at once; other sources
    // keep playing.
    drum->Play();
    ball->Play();
    // Destruction takes effect at the end of the frame, so the pointer may still be read on the
    // next line but not after Frames.
    te.scene().Destroy(*drum);
    EXPECT_FALSE(drum->isPlaying());
    EXPECT_TRUE(ball->isPlaying());
    te.Frames(1);
    EXPECT_EQ(te.scene().Find("Bombo")->Get<AudioSource>(), nullptr);

    ball->Play();
    // The parent is destroyed, not the source's own object; the child must fall silent at once,
    // and it is checked before the frame that removes it.
    eng::Object& bolas = *ball->object().parent();
    te.scene().Destroy(bolas);
    EXPECT_FALSE(ball->isPlaying());
    te.Frames(1);
}

TEST_F(AudioTest, PlayOnAwakeAndCopiesFromTemplates) {
    eng::Object* tpl = nullptr;
    te.Load([&](eng::Scene& s) {
        // A template isn't part of the running scene, so play on awake has no effect until a copy
        // is made.
        tpl = &s.CreateTemplate("Fin");
        auto& src = tpl->Add<AudioSource>(audio->Load("esp/e17"));
        src.SetPlayOnAwake(true);
        src.SetVolume(0.3f);
        auto& quiet = s.Create("Quieto").Add<AudioSource>(audio->Load("fx/golpe"));
        quiet.SetVolume(0.6f);
    });
    EXPECT_TRUE(audio->plays().empty());  // templates and sources without play on awake stay silent

    eng::Object& fin = te.scene().Instantiate(*tpl);
    auto* src = fin.Get<AudioSource>();
    // No frame has run since Instantiate: the copy starts playing while it is being created.
    ASSERT_EQ(audio->plays().size(), 1u);
    EXPECT_EQ(audio->plays()[0].source, "Fin");
    EXPECT_FLOAT_EQ(audio->plays()[0].volume, 0.3f);
    EXPECT_TRUE(src->isPlaying());

    // Shown again, it plays again.
    fin.SetActive(false);
    // Hiding has already stopped the sound, so the second record comes from showing the object
    // again.
    te.RunFor(0.5);
    fin.SetActive(true);
    EXPECT_EQ(audio->plays().size(), 2u);

    // A copy of a playing source is not playing itself.
    eng::Object& copy = te.scene().Instantiate(*te.scene().Find("Quieto"));
    auto* quiet = te.scene().Find("Quieto")->Get<AudioSource>();
    quiet->Play();
    // Made while the original plays, whereas the first copy was made before. Neither plays, but
    // volume and clip are carried over, and the clip is shared, not duplicated.
    eng::Object& copy2 = te.scene().Instantiate(*te.scene().Find("Quieto"));
    EXPECT_TRUE(quiet->isPlaying());
    EXPECT_FALSE(copy.Get<AudioSource>()->isPlaying());
    EXPECT_FALSE(copy2.Get<AudioSource>()->isPlaying());
    EXPECT_FLOAT_EQ(copy2.Get<AudioSource>()->volume(), 0.6f);
    EXPECT_EQ(copy2.Get<AudioSource>()->clip(), quiet->clip());
}

TEST(AudioSourceTest, WithoutAnAudioServiceItIsSilent) {
    testing_support::TempDir dir;
    std::string error;
    auto store = eng::Store::Open(dir.File("store.db"), &error);
    ASSERT_TRUE(store) << error;
    // Refers to the store, which is declared earlier and so outlives it.
    eng::Engine engine(*store);  // no sound service provided
    AudioSource* src = nullptr;
    engine.RegisterScene("t", [&](eng::Scene& s) {
        // The clip is built by hand, as there is no service here to load one. Play must cope with
        // the absent service and leave the source stopped.
        src = &s.Create("a").Add<AudioSource>(std::make_shared<eng::AudioClip>("fx/golpe", 0.5, true));
    });
    engine.LoadScene("t");
    src->Play();
    EXPECT_FALSE(src->isPlaying());
}

}  // namespace
