#pragma once

enum class ScreenState { Intro = 0, Tutorial = 1, Title = 2, Lobby = 3, Game = 4, Ending = 5, Total = 6 };
