#pragma once

// The browser's back button as the game's back key: the page keeps one
// history entry of its own, and going back from it presses the back key
// (and puts the entry back) instead of leaving the page. Escape works as
// on the desktop.
class BrowserBackKey {
 public:
  static void Install();
  // Before each frame: a back press since the last frame becomes the back
  // key going down in this frame and up in the next.
  static void Feed();
};
