#pragma once

#include <functional>

#include "EngineFixture.h"
#include "app/Game.h"
#include "data/TableManager.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/audio/AudioSystem.h"
#include "sound/SoundManager.h"
#include "sound/TsSound.h"

// A headless, fixed-step engine with the audio system on the frame clock
// (silent; the mixer mixes exactly as far as game time has come) and the
// package's sound table loaded from its bundle. Waits are frames of game time.
class SoundFixture : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    if (HasFatalFailure()) return;
    Log::ForgetOnceKeys();
    Game::InstallSystems(*engine, Game::Audio);
    audio = engine->GetSystem<AudioSystem>();
    ASSERT_NE(audio, nullptr) << "the mixer did not open on the headless driver";
    ASSERT_TRUE(audio->onFrameClock());
    // The mix starts with game time, however long the device ran before the clock took it.
    ASSERT_EQ(audio->mixedFrames(), 0u);
    // Rows added by an earlier test of this process must not leak into this one.
    TableManager::DestroyInstanceForTests();
    GameObject* loader = GameObject::Create("TableLoader");
    bool done = false, ok = false;
    loader->StartTask(
        TableManager::Instance()->LoadTable({&TableManager::Instance()->soundList, "soundFile"}, [&](bool result) {
          ok = result;
          done = true;
        }));
    ASSERT_TRUE(StepUntil([&] { return done; }));
    ASSERT_TRUE(ok) << TableManager::Instance()->lastError();
    sound = SoundManager::Instance();
  }

  // Steps frames until `done`, for at most `seconds` of game time.
  bool StepUntil(const std::function<bool()>& done, double seconds = 5) {
    for (int frames = FramesIn(seconds); !done(); --frames) {
      if (frames <= 0) return false;
      Step();
    }
    return true;
  }
  void StepFor(double seconds) { Step(FramesIn(seconds)); }
  static int FramesIn(double seconds) { return int(seconds / Engine::FixedStep + 0.5); }
  // Adds rows to the sound table, in the table's own format.
  static void AddRows(const char* text) { ASSERT_FALSE(TableManager::Instance()->soundList.SetRow(text).has_value()); }
  static bool Playing(TsSound* s) { return s && s->IsPlaying(); }

  AudioSystem* audio = nullptr;
  SoundManager* sound = nullptr;
};
