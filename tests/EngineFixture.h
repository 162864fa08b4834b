/*
 * Gives each test its own engine, built in SetUp and destroyed in TearDown. A derived fixture can
 * change the options in Configure, before the engine is built, and add systems in BeforeInit,
 * before Init runs. The data folder is named after suite, test and process id, so test processes
 * running side by side do not share one. The seed comes from the test's name alone and is
 * therefore the same in each run.
 */
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/Engine.h"

// A real engine, headless and fixed-step, with a fresh data folder per test.
// Step() runs one whole frame.
class EngineFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dataDir = (std::filesystem::temp_directory_path() / (std::string("game-test-") + info->test_suite_name() + "-" +
                                                         info->name() + "-" + std::to_string(::getpid())))
                  .string();
    std::filesystem::remove_all(dataDir);
    EngineOptions o;
    o.headless = true;
    o.fixedStep = true;
    o.hasSeed = true;
    o.seed = SeedFromName(std::string(info->test_suite_name()) + "." + info->name());
    o.dataDir = dataDir;
    o.packageDir = GAME_PACKAGE_DIR;
    Configure(o);
    engine = std::make_unique<Engine>(o);
    BeforeInit(*engine);
    ASSERT_TRUE(engine->Init());
  }
  void TearDown() override {
    // Anything the engine still writes while closing lands before the folder is removed.
    engine.reset();
    std::filesystem::remove_all(dataDir);
  }
  virtual void Configure(EngineOptions&) {}
  // Engine systems that must exist before Init (the render system).
  virtual void BeforeInit(Engine&) {}
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine->Step();
  }
  static uint64_t SeedFromName(const std::string& name) {
    uint64_t h = 1469598103934665603ull;
    for (char c : name) h = (h ^ uint8_t(c)) * 1099511628211ull;
    return h;
  }

  std::string dataDir;
  std::unique_ptr<Engine> engine;
};
