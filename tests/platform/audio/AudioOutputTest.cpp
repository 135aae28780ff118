// The mixer output follows the players' state; without a device the game stays silent.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "../settings/SettingsTestSupport.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/SoundClips.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/core/Engine.h"

namespace sluice {
namespace {

// Sets an environment variable for one test.
class ScopedEnv {
  public:
    // had_ keeps an unset variable apart from one set to an empty string, since old_ is empty in
    // both cases. The old value is copied before setenv, which may invalidate the pointer getenv
    // returned.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        had_ = std::getenv(name) != nullptr;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (had_)
            setenv(name_.c_str(), old_.c_str(), 1);
        else
            unsetenv(name_.c_str());
    }

  private:
    std::string name_, old_;
    bool had_ = false;
};

// Collects whatever reaches the process's stderr (file descriptor 2) until Take.
class StderrCapture {
  public:
    // The redirect works on the descriptor, so it also catches what C libraries write without
    // going through this program's streams. The flush comes first so that text already buffered
    // still goes to the real stderr.
    StderrCapture() : file_(std::tmpfile()) {
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        dup2(fileno(file_), STDERR_FILENO);
    }
    ~StderrCapture() {
        Take();
        std::fclose(file_);
    }
    std::string Take() {
        // saved_ doubles as the "still capturing" flag. A second Take returns an empty string, so
        // the destructor can call it without restoring or closing the descriptor twice.
        if (saved_ < 0) return {};
        // Flushed while descriptor 2 still points at the file; later, the buffered text would land
        // on the restored stderr and be missing from the result.
        std::fflush(stderr);
        dup2(saved_, STDERR_FILENO);
        close(saved_);
        saved_ = -1;
        std::string text;
        // After dup2 both descriptors share one file offset, which stands behind the last byte
        // written, so reading has to go back to the start.
        std::rewind(file_);
        for (int c; (c = std::fgetc(file_)) != EOF;) text.push_back(static_cast<char>(c));
        return text;
    }

  private:
    std::FILE* file_;
    int saved_ = -1;
};

// Points SDL at an audio driver for one test.
class AudioDriver {
  public:
    // Must exist before the output is opened. An old value that is empty counts as unset when the
    // destructor puts things back.
    explicit AudioDriver(const char* name) {
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) old_ = old;
        setenv("SDL_AUDIODRIVER", name, 1);
    }
    ~AudioDriver() {
        if (old_.empty())
            unsetenv("SDL_AUDIODRIVER");
        else
            setenv("SDL_AUDIODRIVER", old_.c_str(), 1);
    }

  private:
    std::string old_;
};

class Output : public ::testing::Test {
  protected:
    void SetUp() override {
        engine.scenes().Register("a", 0, [](Scene&) {});
        engine.scenes().Load("a");
        engine.Tick();
    }
    // As a fixture member the engine outlives the outputs held in the test bodies, which go first.
    Engine engine;
};

TEST_F(Output, MixerStartsRestartsAndStopsWithTheSources) {
    AudioDriver driver("dummy");
    // The driver is declared before the output, so the variable is set when the device opens and
    // is put back only after the output is released.
    std::shared_ptr<AudioOutput> out = AudioOutput::Attach(engine, false);
    if (!out->audible()) GTEST_SKIP() << "SDL has no dummy audio driver here";
    auto* music = engine.CreateObject("music")->Add<SoundPlayer>();
    music->clip = SoundClips::Get("music_menu");
    music->loop = true;
    auto* fx = engine.CreateObject("fx")->Add<SoundPlayer>();
    fx->clip = SoundClips::Get("music_fail");
    engine.Tick();
    // Having a clip is not enough: neither player has been told to play.
    EXPECT_EQ(out->voices(), 0);
    music->Play();
    // Five seconds of delay outlast the single tick that follows, so the one voice counted is the
    // music.
    fx->PlayAfter(5);  // not yet
    engine.Tick();
    EXPECT_EQ(out->voices(), 1);
    music->Stop();
    engine.Tick();
    EXPECT_EQ(out->voices(), 0);
    // Started again and ticked once, so that the deactivation below has a running voice to end.
    music->Play();
    engine.Tick();
    music->sceneObject()->Activate(false);  // an inactive player falls silent
    engine.Tick();
    EXPECT_EQ(out->voices(), 0);
}

TEST_F(Output, NoDeviceMeansSilenceAndALogLine) {
    AudioDriver driver("no_such_driver");
    testing::LogCapture log;
    std::shared_ptr<AudioOutput> out = AudioOutput::Attach(engine, false);
    EXPECT_FALSE(out->audible());
    ASSERT_FALSE(log.lines.empty());
    EXPECT_NE(log.lines.back().text.find("no audio device"), std::string::npos);
    auto* s = engine.CreateObject("s")->Add<SoundPlayer>();
    s->clip = SoundClips::Get("click");
    s->Play();
    engine.Tick();  // the frame hook runs against the silent output
    // Play state does not depend on a device: the player counts as playing although nobody hears
    // it.
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(Output, NoDeviceIsOneLogLineAndNothingFromTheDriver) {
    // ALSA with a device that does not exist: it fails the same on a machine with a sound
    // card, and ALSA prints its own lines about it unless they are kept back.
    AudioDriver driver("alsa");
    ScopedEnv device("AUDIODEV", "sluice_no_such_device");
    testing::LogCapture log;
    StderrCapture err;
    std::unique_ptr<AudioOutput> out = AudioOutput::OpenDevice();
    // Taken before the checks, so stderr is back in place whichever of them fails.
    const std::string printed = err.Take();
    EXPECT_FALSE(out->audible());
    EXPECT_EQ(printed, "");
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].text.find("no audio device"), std::string::npos);
    EXPECT_NE(log.lines[0].text.find("sound and music are off"), std::string::npos);
}

TEST_F(Output, OutputGoneBeforeTheEngineIsHarmless) {
    {
        // The inner block drops the test's reference while the engine lives on. The tick after it
        // must cope with an output that is gone.
        std::shared_ptr<AudioOutput> out = AudioOutput::Attach(engine, true);
        EXPECT_FALSE(out->audible());
    }
    engine.Tick();
}

TEST_F(Output, TheRecorderWritesTheMixAsHeardOnTheGameClock) {
    // The process id in the name keeps test processes running side by side off each other's file.
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("sluice_mix_" + std::to_string(getpid()) + ".wav");
    auto* coin = engine.CreateObject("coin")->Add<SoundPlayer>();
    coin->clip = SoundClips::Get("coin");
    auto* muted = engine.CreateObject("muted")->Add<SoundPlayer>();
    muted->clip = SoundClips::Get("chest");
    muted->mute = true;
    {
        // The block ends the recording before the file is read. It covers 30 + 20 ticks of 0.02 s,
        // which makes 1.0 s.
        std::shared_ptr<AudioOutput> out = AudioOutput::Record(engine, file);
        for (int i = 0; i < 30; ++i) engine.Tick(0.02);  // 0.6 s of silence
        coin->Play();
        muted->Play();
        for (int i = 0; i < 20; ++i) engine.Tick(0.02);  // the coin's 0.3 s and a rest
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    // Removed before the first assertion, so a failing test leaves no file behind.
    std::filesystem::remove(file);
    ASSERT_GT(bytes.size(), 44u);
    // 44 bytes of header are skipped, then each frame takes 4 bytes: two channels of 16 bits.
    const std::size_t frames = (bytes.size() - 44) / 4;
    EXPECT_NEAR(static_cast<double>(frames) / SoundClips::kSampleRate, 1.0, 0.03);
    // Returns the left channel's largest magnitude in a span of seconds. The bound on frames keeps
    // a slightly short recording from being read past its end, and an empty span gives 0.
    auto peakBetween = [&](double from, double to) {
        int peak = 0;
        for (auto i = static_cast<std::size_t>(from * SoundClips::kSampleRate);
             i < static_cast<std::size_t>(to * SoundClips::kSampleRate) && i < frames; ++i) {
            std::int16_t l;
            std::memcpy(&l, &bytes[44 + 4 * i], 2);
            peak = std::max(peak, std::abs(static_cast<int>(l)));
        }
        return peak;
    };
    EXPECT_EQ(peakBetween(0, 0.6), 0);        // nothing was playing
    EXPECT_GT(peakBetween(0.62, 0.9), 3000);  // the coin (the chest is muted)
    // 10^(-1/20) * 32768 is about 29204.5, rounded up.
    EXPECT_LE(peakBetween(0, 1), 29205);      // -1 dBFS
    EXPECT_EQ(peakBetween(0.95, 1.0), 0);     // over, and the muted chest stays silent
}

}  // namespace
}  // namespace sluice
