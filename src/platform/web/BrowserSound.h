#pragma once

// Browsers start a page's sound only after the player touched it: the first
// touch, click or key resumes the audio context the mixer opened.
class BrowserSound {
 public:
  static void Install();
};
