#include <unistd.h>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "SoundFixture.h"
#include "platform/Files.h"
#include "platform/audio/AudioCapture.h"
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

}  // namespace
