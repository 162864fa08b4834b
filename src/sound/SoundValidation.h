#pragma once

#include <functional>
#include <string>
#include <vector>

class heroList;
class soundList;

// The content check of the sounds, for --validate. Needs the tables loaded
// and the asset catalogue ready. Checks that every row of the sound table
// names a clip that a bundle holds (type folder + filename), and that every
// key the game plays has a row: SoundManager::PlayedKeys() and the hero
// rows' dead_sound_normal / dead_sound_perfect. False with one line per
// problem appended to `error`, each naming the table and key.
bool ValidateSounds(std::string& error);

// The same over explicit inputs. `clipExists` answers for an asset path such
// as "sound/coin_01.ogg".
bool ValidateSounds(const soundList& sounds, const heroList* heroes, const std::vector<std::string>& playedKeys,
                    const std::function<bool(const std::string& path)>& clipExists, std::string& error);
