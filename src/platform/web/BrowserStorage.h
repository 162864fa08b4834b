#pragma once

// The page's files live in memory; the folder of the player's data (the
// home folder, mounted on the browser's IndexedDB before the game starts,
// see storage.pre.js) is copied to IndexedDB at every save point, so a
// reload, a closed tab or a killed browser keeps the last save.
class BrowserStorage {
 public:
  // Starts copying what changed to IndexedDB; a copy asked for while one
  // runs follows it.
  static void Persist();
};
