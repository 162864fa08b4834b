/*
 * Plays sounds by key through the SoundManager and checks the players it hands back, the audio
 * system's channels and music owner, and the stored volumes. Play returns a TsSound before its
 * clip is necessarily loaded, so the tests step frames with StepUntil until playback shows, and
 * only then measure positions or counts. Music and voice each reuse one player, whereas effects
 * overlap and return their players to a dead list when they end. Time passes only through stepped
 * frames, so durations are game time and the tolerances cover mixer buffering.
 */
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "SoundFixture.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Time.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"

namespace {

// Gives an empty string when the player, its source or its clip is missing, so it can be polled
// while a clip is still loading.
std::string ClipName(TsSound* s) { return s && s->Source() && s->Source()->clip() ? s->Source()->clip()->name() : ""; }

using SoundManagerTest = SoundFixture;

TEST_F(SoundManagerTest, OneMusicTrackAndASecondReplacesIt) {
  TsSound* bgm = sound->Play("BGM_Lobby_01");
  ASSERT_NE(bgm, nullptr);
  ASSERT_TRUE(StepUntil([&] { return audio->musicOwner() == bgm->Source(); }));
  EXPECT_EQ(sound->currentBGM(), "BGM_Lobby_01");
  StepFor(0.3);
  // The position is already past 0.1 s here, so a restart by the second Play would show as a
  // smaller time after the next frame.
  const double before = bgm->Source()->time();
  EXPECT_GT(before, 0.1);

  // The same key again does not restart the music.
  EXPECT_EQ(sound->Play("BGM_Lobby_01"), bgm);
  Step();
  EXPECT_GE(bgm->Source()->time(), before);

  // Another key takes the one music stream.
  EXPECT_EQ(sound->Play("battle_bgm2"), bgm);
  // Waits for the name as well as for playback, because the same player served the previous track
  // and IsPlaying alone would not tell the two apart.
  ASSERT_TRUE(StepUntil([&] { return ClipName(bgm).find("battle_bgm2") != std::string::npos && bgm->IsPlaying(); }));
  EXPECT_EQ(audio->musicOwner(), bgm->Source());
  EXPECT_EQ(sound->currentBGM(), "battle_bgm2");

  // After StopBGM the same key starts again.
  sound->StopBGM();
  EXPECT_EQ(sound->currentBGM(), "");
  EXPECT_EQ(audio->musicOwner(), nullptr);
  sound->Play("battle_bgm2");
  ASSERT_TRUE(StepUntil([&] { return audio->musicOwner() == bgm->Source(); }));
}

// A preloaded track is read and decoded before its Play: the Play finds it
// ready (no bundle read in that frame). It serves that one Play only.
TEST_F(SoundManagerTest, PreloadedMusicIsReadyAtItsPlayAndServesOnePlay) {
  sound->PreloadBGM("battle_bgm2");
  sound->PreloadBGM("move");  // an effect: nothing to hold
  // These frames let the preload finish; the checks after Play run without another step, so a clip
  // loaded only on demand would not be ready for them.
  Step(2);
  TsSound* bgm = sound->Play("battle_bgm2");
  ASSERT_NE(bgm, nullptr);
  ASSERT_NE(bgm->Source()->clip(), nullptr);
  EXPECT_NE(ClipName(bgm).find("battle_bgm2"), std::string::npos);
  EXPECT_TRUE(bgm->Source()->clip()->isLoaded());
  ASSERT_TRUE(StepUntil([&] { return audio->musicOwner() == bgm->Source() && bgm->IsPlaying(); }));
  const AudioClip* first = bgm->Source()->clip().get();

  // Played again later, the track is read again: the preload is gone.
  sound->StopBGM();
  sound->Play("battle_bgm2");
  EXPECT_NE(bgm->Source()->clip().get(), first);
  ASSERT_TRUE(StepUntil([&] { return audio->musicOwner() == bgm->Source() && bgm->IsPlaying(); }));

  // A preload of another track is not played for this one.
  sound->StopBGM();
  sound->PreloadBGM("BGM_Lobby_01");
  Step(2);
  sound->Play("battle_bgm2");
  EXPECT_NE(ClipName(bgm).find("battle_bgm2"), std::string::npos);
}

TEST_F(SoundManagerTest, PauseAndResumeMusic) {
  TsSound* bgm = sound->Play("BGM_Lobby_01");
  ASSERT_TRUE(StepUntil([&] { return Playing(bgm); }));
  sound->PauseBGM();
  StepFor(0.2);
  // The position is compared across a further 0.2 s of frames. Music still running would gain
  // about 0.2 s, far beyond the tolerance of 0.03.
  const double paused = bgm->Source()->time();
  StepFor(0.2);
  EXPECT_NEAR(bgm->Source()->time(), paused, 0.03);
  EXPECT_FALSE(bgm->IsPlaying());
  sound->ResumeBGM();
  StepFor(0.3);
  EXPECT_TRUE(bgm->IsPlaying());
  EXPECT_GT(bgm->Source()->time(), paused + 0.1);
}

// In the background everything holds still; on return exactly what played
// goes on, and music the game had paused stays paused.
TEST_F(SoundManagerTest, FocusLossHoldsPlaybackAndReturnRestoresIt) {
  TsSound* bgm = sound->Play("BGM_Lobby_01");
  TsSound* fx = sound->Play("gem_item_powerup_01");
  ASSERT_TRUE(StepUntil([&] { return Playing(bgm) && Playing(fx); }));
  audio->OnFocusChanged(false);
  const double music = bgm->Source()->time(), effect = fx->Source()->time();
  StepFor(0.3);
  EXPECT_NEAR(bgm->Source()->time(), music, 0.03);
  EXPECT_NEAR(fx->Source()->time(), effect, 0.03);
  audio->OnFocusChanged(true);
  StepFor(0.3);
  // Half of the 0.3 s stepped is enough to prove that playback went on, and leaves room for a late
  // start after the return.
  EXPECT_GT(bgm->Source()->time(), music + 0.15);
  EXPECT_GT(fx->Source()->time(), effect + 0.15);

  // Now the game itself pauses the music before focus is lost. The return must not resume it, so
  // the position may not move in the frames that follow.
  sound->PauseBGM();
  const double paused = bgm->Source()->time();
  audio->OnFocusChanged(false);
  audio->OnFocusChanged(true);
  StepFor(0.2);
  EXPECT_NEAR(bgm->Source()->time(), paused, 0.03);
}

// Music keeps game time whether it is streamed through the mixer or, in a
// headless --no-render simulation, silent (never decoded): it advances with
// the frames, holds while paused, and a track that does not loop ends.
class MusicTimeTest : public SoundFixture, public ::testing::WithParamInterface<bool> {
 protected:
  // The parameter is the noRender option: true runs the music silent, false streams it through the
  // mixer.
  void Configure(EngineOptions& o) override { o.noRender = GetParam(); }
};

TEST_P(MusicTimeTest, MusicKeepsGameTimeAndATrackThatDoesNotLoopEnds) {
  // The row holds key, kind, loop and file. Kind 2 is music, and loop 0 lets the track end, which
  // the last step of this test needs.
  AddRows("bgm_once,2,0,BGM_Lobby_01.ogg\n");
  TsSound* bgm = sound->Play("bgm_once");
  ASSERT_TRUE(StepUntil([&] { return Playing(bgm); }));
  EXPECT_EQ(audio->musicSilent(), GetParam());
  AudioSource* source = bgm->Source();
  const double start = source->time();
  StepFor(0.5);
  // Streamed, the mixer's position is ahead by up to one hand-over (AudioSystem::FrameClockLead).
  EXPECT_NEAR(source->time() - start, 0.5, 0.12);

  sound->PauseBGM();
  const double paused = source->time();
  StepFor(0.3);
  EXPECT_NEAR(source->time(), paused, 0.03);
  sound->ResumeBGM();
  StepFor(0.3);
  EXPECT_NEAR(source->time() - paused, 0.3, 0.12);

  const double length = source->clip()->length();
  // Makes sure that the seek to one second before the end lands well inside the track.
  ASSERT_GT(length, 2.0);
  source->SetTime(length - 1.0);
  StepFor(0.5);
  EXPECT_TRUE(bgm->IsPlaying());
  EXPECT_NEAR(source->time(), length - 0.5, 0.12);
  // After the seek to length - 1.0 and 0.5 s of frames, 0.5 s of music remains. The limit of 0.7 s
  // leaves 0.2 s of slack, so a track that looped or stalled would fail here.
  EXPECT_TRUE(StepUntil([&] { return !bgm->IsPlaying(); }, 0.7));
}

INSTANTIATE_TEST_SUITE_P(StreamedAndSilent, MusicTimeTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Silent" : "Streamed"; });

TEST_F(SoundManagerTest, OneVoiceAtATime) {
  TsSound* first = sound->Play("voice_ready");
  ASSERT_NE(first, nullptr);
  // The channel count is part of the wait, so that the later count of 1 shows the second voice
  // took the place of the first instead of joining it.
  ASSERT_TRUE(StepUntil([&] { return Playing(first) && audio->playingChannelCount() == 1; }));
  TsSound* second = sound->Play("voice_go");
  EXPECT_EQ(second, first);
  EXPECT_EQ(sound->currentVoice(), "voice_go");
  ASSERT_TRUE(StepUntil([&] { return ClipName(second).find("voice_go") != std::string::npos && Playing(second); }));
  EXPECT_EQ(audio->playingChannelCount(), 1);
  sound->StopVoice();
  Step();
  EXPECT_EQ(audio->playingChannelCount(), 0);
}

TEST_F(SoundManagerTest, EffectsOverlapAndTheirPlayersAreRecycled) {
  TsSound* a = sound->Play("coin_01");
  TsSound* b = sound->Play("coin_01");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  ASSERT_TRUE(StepUntil([&] { return audio->playingChannelCount() == 2; }));
  EXPECT_TRUE(a->IsPlaying() && b->IsPlaying());

  // Both effects have run out: their players are now on the dead list with their objects inactive,
  // ready for reuse.
  ASSERT_TRUE(StepUntil([&] { return sound->deadCount() == 2; }));
  EXPECT_FALSE(a->gameObject()->activeSelf());
  EXPECT_EQ(audio->playingChannelCount(), 0);

  // The clip is cached now: the next two effects start on the same two
  // objects without a load.
  TsSound* c = sound->Play("move");
  TsSound* d = sound->Play("coin_02");
  // Compared as sets because the order in which dead players are handed out does not matter, only
  // that both are reused.
  EXPECT_EQ(std::set<TsSound*>({a, b}), std::set<TsSound*>({c, d}));
  EXPECT_EQ(c->gameObject()->name(), "move");
  EXPECT_TRUE(c->gameObject()->activeSelf());
  EXPECT_EQ(sound->deadCount(), 0u);
  // Both recycled players are busy and the dead list is empty, so one more effect has to add
  // exactly one child object.
  const size_t players = sound->gameObject()->children().size();
  sound->Play("coin_01");
  EXPECT_EQ(sound->gameObject()->children().size(), players + 1);
}

TEST_F(SoundManagerTest, StopByKeyReleasesOnlyThatKey) {
  TsSound* power = sound->Play("gem_item_powerup_01");
  TsSound* coin = sound->Play("coin_01");
  ASSERT_TRUE(StepUntil([&] { return Playing(power) && Playing(coin); }));
  sound->Stop("gem_item_powerup_01");
  Step();
  EXPECT_FALSE(power->gameObject()->activeSelf());
  EXPECT_TRUE(coin->gameObject()->activeSelf());
  sound->Stop("no_such_key");  // nothing
  TsSound* bgm = sound->Play("BGM_Lobby_01");
  ASSERT_TRUE(StepUntil([&] { return Playing(bgm); }));
  sound->StopSE();
  Step();
  EXPECT_FALSE(coin->gameObject()->activeSelf());
  // The music player is not an effect: StopSE leaves it alone.
  EXPECT_TRUE(bgm->gameObject()->activeSelf());
  EXPECT_TRUE(bgm->IsPlaying());
  // The two are the effect stopped by its key and the one ended by StopSE; the music player is not
  // counted.
  EXPECT_EQ(sound->deadCount(), 2u);
}

TEST_F(SoundManagerTest, LoopRestartsFromItsSegment) {
  // loop 2 loops exactly like loop 1.
  AddRows("test_loop_coin,1,2,coin_01.ogg\n");
  // The row makes coin_01.ogg an effect (kind 1) with loop 2. The segment set below moves the
  // point where each repeat begins to 0.25 s, while the first pass may start earlier.
  TsSound* s = sound->Play("test_loop_coin");
  ASSERT_NE(s, nullptr);
  s->UseSegmentLoop(true, 0.25f);
  ASSERT_TRUE(StepUntil([&] { return Playing(s); }));
  int restarts = 0;
  double last = 0;
  ASSERT_TRUE(StepUntil(
      [&] {
        const double t = s->Source()->time();
        // A restart shows as the position falling back by more than 0.05 s; smaller steps back are
        // ignored. With last = 0.60 and t = 0.27, 0.32 < 0.60 counts as a restart, and 0.27 passes
        // the check against 0.25.
        if (t + 0.05 < last) {
          ++restarts;
          EXPECT_GE(t, 0.25 - 1e-6) << "a loop restarted before its segment";
        }
        last = t;
        return restarts >= 3;
      },
      4));
  // After three restarts the player is still active and not on the dead list: reaching the end of
  // a looping clip must not recycle it.
  EXPECT_TRUE(s->gameObject()->activeSelf());
  EXPECT_EQ(sound->deadCount(), 0u);
}

TEST_F(SoundManagerTest, DelayedPlayStartsAfterItsDelay) {
  // Warm the cache so that the delay is all that holds the start back.
  sound->Play("coin_02");
  ASSERT_TRUE(StepUntil([&] { return sound->deadCount() == 1; }));

  TsSound* s = sound->Play("coin_02", 0.5f);
  const double start = Time::unscaledTimeAsDouble();
  ASSERT_TRUE(s->IsPlaying()) << "a delayed sound counts as playing";
  // Checks every frame up to 0.05 s before the delay of 0.5 s runs out. Together with the limit of
  // 0.55 s below, this pins the start to a window of 0.1 s around the delay.
  while (Time::unscaledTimeAsDouble() < start + 0.45) {
    EXPECT_EQ(audio->playingChannelCount(), 0) << "at " << Time::unscaledTimeAsDouble() - start << " s";
    Step();
  }
  ASSERT_TRUE(StepUntil([&] { return audio->playingChannelCount() == 1; }, 1));
  EXPECT_LE(Time::unscaledTimeAsDouble(), start + 0.55);
}

// A volume handed to the setters and the value expected back after clamping to 0..1.
struct VolumeCase {
  float written;
  float stored;
};

TEST_F(SoundManagerTest, VolumesAreClampedAndStored) {
  const VolumeCase cases[] = {{1.7f, 1.0f}, {-0.2f, 0.0f}, {0.42f, 0.42f}};
  for (const VolumeCase& c : cases) {
    sound->SetVolumeSE(c.written);
    sound->SetVolumeBGM(c.written);
    sound->SetVolumeVoice(c.written);
    EXPECT_FLOAT_EQ(sound->volumeSE(), c.stored);
    // The default of -1 lies outside the range of volumes, so a key that was never written fails
    // the comparison instead of passing by chance.
    EXPECT_FLOAT_EQ(Prefs::GetFloat("SOUND_VOL_SE", -1), c.stored);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("SOUND_VOL_BGM", -1), c.stored);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("SOUND_VOL_VOICE", -1), c.stored);
  }
}

TEST_F(SoundManagerTest, MusicVolumeAppliesAtOnceAndEffectsFollow) {
  TsSound* bgm = sound->Play("BGM_Lobby_01");
  TsSound* fx = sound->Play("gem_item_powerup_01");
  ASSERT_TRUE(StepUntil([&] { return Playing(bgm) && Playing(fx); }));
  // Nothing has set a volume in this test, so these are the starting values: 0.3 for music and 0.5
  // for effects.
  EXPECT_FLOAT_EQ(bgm->volume(), 0.3f);
  EXPECT_FLOAT_EQ(fx->volume(), 0.5f);
  sound->SetVolumeBGM(-0.2f);
  // No frame is stepped before this check: a music volume must reach the player within the setter
  // call, while the effect below gets one frame to follow. The -0.2 written also shows that the
  // player receives the clamped value.
  EXPECT_FLOAT_EQ(bgm->volume(), 0.0f);
  sound->SetVolumeSE(0.8f);
  Step();
  EXPECT_FLOAT_EQ(fx->volume(), 0.8f);
}

// Each channel plays at its own volume, and a change reaches what is
// playing on that channel only.
TEST_F(SoundManagerTest, MusicEffectAndVoiceVolumesAreSeparate) {
  // Three different values, so that a channel reading another channel's volume is caught.
  sound->SetVolumeBGM(0.3f);
  sound->SetVolumeSE(0.6f);
  sound->SetVolumeVoice(0.2f);
  TsSound* bgm = sound->Play("BGM_Lobby_01");
  TsSound* fx = sound->Play("gem_item_powerup_01");
  TsSound* voice = sound->Play("voice_ready");
  ASSERT_TRUE(StepUntil([&] { return Playing(bgm) && Playing(fx) && Playing(voice); }));
  EXPECT_FLOAT_EQ(bgm->volume(), 0.3f);
  EXPECT_FLOAT_EQ(fx->volume(), 0.6f);
  EXPECT_FLOAT_EQ(voice->volume(), 0.2f) << "the voice plays at the voice volume";
  sound->SetVolumeVoice(0.9f);
  Step();
  EXPECT_FLOAT_EQ(voice->volume(), 0.9f);
  EXPECT_FLOAT_EQ(bgm->volume(), 0.3f);
  EXPECT_FLOAT_EQ(fx->volume(), 0.6f);
}

// A starting volume, a signed number of steps of a tenth, and the volume expected after them.
struct StepCase {
  float volume;
  int steps;
  float result;
};

TEST_F(SoundManagerTest, VolumeStepsLandOnTenthsInsideTheRange) {
  // The result lies on a tenth even when the start does not: 0.42 and one step up give 0.5, not
  // 0.52. Steps past either end stop there, as 0.95 up gives 1.0 and 0.0 down stays 0.0.
  const StepCase cases[] = {{0.5f, 1, 0.6f}, {0.5f, -1, 0.4f}, {0.3f, -1, 0.2f}, {0.95f, 1, 1.0f},
                            {1.0f, 1, 1.0f}, {0.0f, -1, 0.0f}, {0.42f, 1, 0.5f}, {0.0f, 10, 1.0f}};
  for (const StepCase& c : cases)
    EXPECT_FLOAT_EQ(SoundManager::StepVolume(c.volume, c.steps), c.result) << c.volume << " by " << c.steps;
}

TEST_F(SoundManagerTest, MissingKeyOrClipPlaysNothingAndLogsOnce) {
  std::vector<std::string> lines;
  Log::SetSink([&](Log::Level, const std::string& line) { lines.push_back(line); });
  // Both rows name the same absent file, but as effect and as music it is looked for in different
  // folders, which gives two separate messages to count.
  AddRows("test_ghost_fx,1,0,ghost.ogg\ntest_ghost_bgm,2,1,ghost.ogg\n");

  EXPECT_EQ(sound->Play("no_such_key"), nullptr);
  EXPECT_EQ(sound->Play("no_such_key"), nullptr);

  TsSound* fx = sound->Play("test_ghost_fx");
  // The first Play still returns a player, since the missing file comes to light only in the load.
  // Once that has failed, the player is recycled and the same key returns null.
  ASSERT_NE(fx, nullptr);
  TsSound* bgm = sound->Play("test_ghost_bgm");
  ASSERT_TRUE(StepUntil([&] { return sound->deadCount() == 1; }));  // the effect player is recycled
  EXPECT_EQ(sound->Play("test_ghost_fx"), nullptr);                 // known missing now
  StepFor(0.2);
  EXPECT_FALSE(bgm->IsPlaying());
  EXPECT_EQ(audio->playingChannelCount(), 0);
  EXPECT_EQ(audio->musicOwner(), nullptr);
  // The sink refers to the local `lines`, so it is removed before the counting and before that
  // vector goes out of scope.
  Log::SetSink(nullptr);

  auto count = [&](const std::string& part) {
    return std::count_if(lines.begin(), lines.end(),
                         [&](const std::string& l) { return l.find(part) != std::string::npos; });
  };
  // Two Plays of the unknown key gave one line. The fixture forgets the once-only keys in SetUp,
  // so a message logged by an earlier test cannot suppress this one.
  EXPECT_EQ(count("no_such_key"), 1);
  // "sound/ghost.ogg" is not a part of "sound_bgm/ghost.ogg", so each count sees only its own
  // message.
  EXPECT_EQ(count("sound/ghost.ogg"), 1);
  EXPECT_EQ(count("sound_bgm/ghost.ogg"), 1);
}

// Volumes written in one session are what the next one starts with.
TEST_F(SoundManagerTest, VolumesAreReadBackFromThePreferences) {
  EXPECT_FLOAT_EQ(sound->volumeBGM(), 0.3f);
  EXPECT_FLOAT_EQ(sound->volumeSE(), 0.5f);
  EXPECT_FLOAT_EQ(sound->volumeVoice(), 0.5f);
  sound->SetVolumeBGM(0.9f);
  sound->SetVolumeSE(0.1f);
  // Zero differs from the starting 0.5, so reading it back shows that a stored zero is not
  // mistaken for a missing value.
  sound->SetVolumeVoice(0.0f);
  // The manager is destroyed at once so that the next Instance() has to build a new one and read
  // its volumes from the preferences.
  GameObject::DestroyImmediate(sound->gameObject());
  EXPECT_FALSE(SoundManager::IsInstanceExists());
  ASSERT_TRUE(Prefs::Save());
  // Clearing the preferences after the save and then loading them means that the values below can
  // come only from what was saved in the data folder. Saving after the clear would lose them.
  Prefs::DeleteAll();
  Prefs::Load(dataDir);
  SoundManager* next = SoundManager::Instance();
  EXPECT_FLOAT_EQ(next->volumeBGM(), 0.9f);
  EXPECT_FLOAT_EQ(next->volumeSE(), 0.1f);
  EXPECT_FLOAT_EQ(next->volumeVoice(), 0.0f);
}

}  // namespace
