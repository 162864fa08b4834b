#pragma once

#include <string>

// Sample content for the developer gallery (--show-popup NAME): the run
// result ("BattleResult" cleared with five gem kinds, "BattleResultFail"),
// the revive offer ("ReplayBattle"), the talk box over the three controls
// ("InGameTalkBox"), the house advertisement ("HouseAd") and the mission
// list with chains in every state ("Mission") and the lucky boxes with their
// paid-amount labels ("LuckyBox"), the advertisement gift offer ("AdsBox")
// and the sibling-app button ("OtherGame"). Nothing is paid or saved. False
// for any other name.
bool OpenPopupSample(const std::string& name);
