#include <unistd.h>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "SoundFixture.h"
#include "platform/Files.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/audio/AudioCapture.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"

namespace {

using AudioMixTest = SoundFixture;

// Loudest sample in frames [from, to) of an interleaved capture.
int Peak(const std::vector<int16_t>& samples, int channels, uint64_t from, uint64_t to) {
  int peak = 0;
  to = std::min<uint64_t>(to, samples.size() / channels);
  for (uint64_t f = from; f < to; ++f)
    for (int c = 0; c < channels; ++c) peak = std::max(peak, std::abs(int(samples[f * channels + c])));
  return peak;
}

// A scripted sequence goes through the real mixer, is captured after the
// final mix and written to a WAV file: sound where something plays, digital
// silence where nothing does.
TEST_F(AudioMixTest, MixedOutputIsSilentExceptWhereSoundsPlay) {
  // Load the clips first so that every start below is immediate.
  sound->SetVolumeSE(1);
  sound->SetVolumeBGM(1);
  sound->Play("rock_hit");
  ASSERT_TRUE(StepUntil([&] { return sound->deadCount() == 1; }));

  AudioCapture capture;
  ASSERT_TRUE(capture.Start());
  const int rate = capture.frequency();
  const auto frames = [&](double s) { return uint64_t(s * rate); };

  StepFor(0.4);
  const uint64_t effectAt = capture.framesCaptured();
  TsSound* fx = sound->Play("rock_hit");
  ASSERT_TRUE(fx && fx->IsPlaying());
  ASSERT_TRUE(StepUntil([&] { return !fx->gameObject()->activeSelf(); }));
  const uint64_t effectEnd = capture.framesCaptured();
  StepFor(0.5);
  const uint64_t musicAt = capture.framesCaptured();
  TsSound* bgm = sound->Play("battle_bgm2");
  ASSERT_TRUE(StepUntil([&] { return Playing(bgm); }));
  const uint64_t musicStarted = capture.framesCaptured();
  StepFor(0.6);
  sound->StopBGM();
  const uint64_t musicEnd = capture.framesCaptured();
  StepFor(0.4);
  capture.Stop();
  const std::vector<int16_t> mix = capture.Samples();
  const int ch = capture.channels();
  ASSERT_GT(mix.size() / ch, musicEnd + frames(0.3)) << "the mixer did not run in real time";

  const std::string wav =
      (std::filesystem::temp_directory_path() / ("game-sound-mix-" + std::to_string(::getpid()) + ".wav")).string();
  ASSERT_TRUE(AudioCapture::WriteWav(wav, mix, rate, ch));
  std::string bytes;
  ASSERT_TRUE(Files::ReadFile(wav, bytes, Files::MaxSoundBytes));
  EXPECT_EQ(bytes.size(), 44 + mix.size() * 2);
  EXPECT_EQ(bytes.substr(0, 4), "RIFF");

  // A mixer buffer (1024 frames) plus a frame of slack between a call and its sound.
  const uint64_t lag = frames(0.06);
  const int quiet = 0;
  const int loud = 2000;
  EXPECT_LE(Peak(mix, ch, 0, effectAt), quiet) << "before anything plays";
  EXPECT_GE(Peak(mix, ch, effectAt, effectAt + lag + frames(0.15)), loud) << "the effect";
  EXPECT_LE(Peak(mix, ch, effectEnd + lag, musicAt), quiet) << "between the effect and the music";
  EXPECT_GE(Peak(mix, ch, musicStarted, musicEnd), loud) << "the music";
  EXPECT_LE(Peak(mix, ch, musicEnd + lag, mix.size() / ch), quiet) << "after the music stopped";
  std::printf("mix written to %s (%zu frames)\n", wav.c_str(), mix.size() / ch);
}

// Effects stacked on the music at full volume add up to several times full
// scale; what comes out of the mixer is loud but never a full-scale sample.
TEST_F(AudioMixTest, StackedEffectsOnMusicNeverReachFullScale) {
  sound->SetVolumeSE(1);
  sound->SetVolumeBGM(1);
  sound->Play("rock_hit");
  ASSERT_TRUE(StepUntil([&] { return sound->deadCount() == 1; }));
  TsSound* bgm = sound->Play("battle_bgm2");
  ASSERT_TRUE(StepUntil([&] { return Playing(bgm); }));

  AudioCapture capture;
  ASSERT_TRUE(capture.Start());
  for (int i = 0; i < 8; ++i) ASSERT_TRUE(Playing(sound->Play("rock_hit")));
  StepFor(0.5);
  capture.Stop();
  const std::vector<int16_t> mix = capture.Samples();
  const int peak = Peak(mix, capture.channels(), 0, mix.size() / capture.channels());
  EXPECT_GE(peak, 20000) << "the stack is loud";
  EXPECT_LT(peak, 32767) << "no sample at full scale";
}

// A sample started part way in plays only the rest of it: the start is a
// frame of the mix, whatever the mixer's sample size.
TEST_F(AudioMixTest, ASampleStartedPartWayInPlaysTheRest) {
  std::string bytes;
  ASSERT_TRUE(Files::ReadFile(std::string(GAME_SOURCE_DIR) + "/assets/Bundles/sound_bgm/BGM_Lobby_01.ogg", bytes,
                              Files::MaxSoundBytes));
  std::shared_ptr<AudioClip> clip = AudioClip::FromBytes("lobby", std::move(bytes), AudioClip::Kind::Sample);
  ASSERT_TRUE(StepUntil([&] { return clip->isLoaded(); }));
  ASSERT_GT(clip->length(), 8.0);
  AudioSource* source = GameObject::Create("PartWay")->AddComponent<AudioSource>();
  source->SetClip(clip);
  source->SetTime(clip->length() - 2.0);
  source->Play();
  const double start = Time::unscaledTimeAsDouble();
  ASSERT_TRUE(StepUntil([&] { return !source->isPlaying(); }, 6));
  EXPECT_NEAR(Time::unscaledTimeAsDouble() - start, 2.0, 0.15);
}

// Headless and fixed step, the mixer runs exactly as far as game time: a
// second of frames is a second of mix (within one mixer buffer), however
// fast or slow the frames run.
TEST_F(AudioMixTest, MixerFollowsTheFrameClock) {
  Step();
  const uint64_t start = audio->mixedFrames();
  StepFor(1.0);
  const double mixed = double(audio->mixedFrames() - start);
  EXPECT_NEAR(mixed, audio->frequency(), 1024 + audio->frequency() * Engine::FixedStep);
}

// A closing device waits, in SDL, two of its buffers' whole milliseconds for
// them to drain. Nobody hears the frame clock's device: it closes all but at
// once (the shortest buffer that plays music still takes 2 ms).
TEST_F(AudioMixTest, TheFrameClockDeviceClosesWithoutADrain) {
  StepFor(0.2);
  const uint32_t buffer = audio->mixBufferFrames();
  ASSERT_GT(buffer, 0u);
  EXPECT_LE(2 * (buffer * 1000 / audio->frequency()), 2u) << buffer << " sample frames a buffer";
}

// A decode ends at a known frame, however loaded the machine is: with
// --fixed-step every clip queued in a frame is Loaded (or Failed) at the next
// frame start; in real time FinishDecodes waits for the worker to get there.
class ClipDecodeTest : public EngineFixture, public ::testing::WithParamInterface<bool> {
 protected:
  void Configure(EngineOptions& o) override { o.fixedStep = GetParam(); }
};

struct DecodeCase {
  const char* name;
  const char* file;  // under assets/Bundles, or "" for bytes that are no sound
  AudioClip::Kind kind;
  AudioClip::LoadState expected;
};

TEST_P(ClipDecodeTest, AClipIsDecodedByTheNextFrameOrWhenAskedFor) {
  AudioSystem* audio = AudioSystem::Install(*engine);
  ASSERT_NE(audio, nullptr);
  // A whole track decoded as a sample takes far longer than a headless frame.
  const DecodeCase cases[] = {
      {"a track as a sample", "sound_bgm/BGM_Lobby_01.ogg", AudioClip::Kind::Sample, AudioClip::LoadState::Loaded},
      {"a track as a stream", "sound_bgm/battle_bgm2.ogg", AudioClip::Kind::Stream, AudioClip::LoadState::Loaded},
      {"an effect", "sound/coin_01.ogg", AudioClip::Kind::Sample, AudioClip::LoadState::Loaded},
      {"no sound", "", AudioClip::Kind::Sample, AudioClip::LoadState::Failed},
  };
  std::vector<std::shared_ptr<AudioClip>> clips;
  for (const DecodeCase& c : cases) {
    std::string bytes = "not a sound at all";
    if (*c.file) {
      ASSERT_TRUE(
          Files::ReadFile(std::string(GAME_SOURCE_DIR) + "/assets/Bundles/" + c.file, bytes, Files::MaxSoundBytes));
    }
    clips.push_back(AudioClip::FromBytes(c.name, std::move(bytes), c.kind));
    EXPECT_EQ(clips.back()->loadState(), AudioClip::LoadState::Loading) << c.name;
  }
  if (GetParam()) {
    Step();
  } else {
    audio->FinishDecodes();
  }
  for (size_t i = 0; i < clips.size(); ++i) EXPECT_EQ(clips[i]->loadState(), cases[i].expected) << cases[i].name;
}

INSTANTIATE_TEST_SUITE_P(FixedStepAndRealTime, ClipDecodeTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "FixedStep" : "RealTime"; });

}  // namespace
