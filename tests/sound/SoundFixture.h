#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "EngineFixture.h"
#include "app/Game.h"
#include "data/TableManager.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/audio/AudioSystem.h"
#include "sound/SoundManager.h"
#include "sound/TsSound.h"

// A headless engine with the audio system (dummy driver: silent, but it
// mixes in real time) and the package's sound table loaded from its bundle.
// Clips end in wall-clock time, so waits step frames at about 60 per second.
class SoundFixture : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    if (HasFatalFailure()) return;
    Log::ForgetOnceKeys();
    Game::InstallSystems(*engine, Game::Audio);
    audio = engine->GetSystem<AudioSystem>();
    ASSERT_NE(audio, nullptr) << "the mixer did not open on the dummy driver";
    // Rows added by an earlier test of this process must not leak into this one.
    TableManager::DestroyInstanceForTests();
    GameObject* loader = GameObject::Create("TableLoader");
    bool done = false, ok = false;
    loader->StartTask(TableManager::Instance()->LoadTable({&TableManager::Instance()->soundList, "soundFile"},
                                                          [&](bool result) {
                                                            ok = result;
                                                            done = true;
                                                          }));
    ASSERT_TRUE(StepUntil([&] { return done; }));
    ASSERT_TRUE(ok) << TableManager::Instance()->lastError();
    sound = SoundManager::Instance();
  }

  // Steps frames, sleeping a frame's length between them, until `done` or
  // `seconds` of wall-clock time have passed.
  bool StepUntil(const std::function<bool()>& done, double seconds = 5) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
    return true;
  }
  void StepFor(double seconds) {
    StepUntil([] { return false; }, seconds);
  }
  // Adds rows to the sound table, in the table's own format.
  static void AddRows(const char* text) {
    ASSERT_FALSE(TableManager::Instance()->soundList.SetRow(text).has_value());
  }
  static bool Playing(TsSound* s) { return s && s->IsPlaying(); }

  AudioSystem* audio = nullptr;
  SoundManager* sound = nullptr;
};
