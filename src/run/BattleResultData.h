#pragma once

// What a finished run hands to the result popup.
struct BattleResultData {
  int TotalScore = 0;
  int GetCoin = 0;  // coins collected plus the score bonus
  int BonusCoin = 0;
  int Distance = 0;  // whole metres travelled
};
