/*
 * Pairs each screen state with its name and template path in one table, published as the EnumInfo
 * specialisation for the enum.
 */
#pragma once

#include "platform/EnumUtil.h"

// The full-screen screens; each but Total names its template's path.
enum class ScreenState : int { Intro = 0, Tutorial = 1, Title = 2, Lobby = 3, Game = 4, Ending = 5, Total = 6 };

template <>
struct EnumInfo<ScreenState> {
  // Total is the number of real screens, 6; with its null path, ScreenManager::Add logs an error
  // and returns null.
  static constexpr EnumEntry<ScreenState> entries[] = {
      {ScreenState::Intro, "Intro", "UI/Prefab/IntroScreen"},
      {ScreenState::Tutorial, "Tutorial", "UI/Prefab/TutorialScreen"},
      {ScreenState::Title, "Title", "UI/Prefab/TitleScreen"},
      {ScreenState::Lobby, "Lobby", "UI/Prefab/LobbyScreen"},
      {ScreenState::Game, "Game", "UI/Prefab/GameScreen"},
      {ScreenState::Ending, "Ending", "UI/Prefab/EndingScreen"},
      {ScreenState::Total, "Total", nullptr},
  };
};
