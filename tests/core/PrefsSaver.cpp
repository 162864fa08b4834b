// Helper of kill_during_save.py: saves preferences in a loop until killed.
// Each round sets a counter and rewrites a fixed set of keys, saves, and
// prints "saved N" once Save returned, so the script knows what must survive.
//
//   prefs_saver DIR      (starts from what DIR/prefs.json holds)
#include <cstdio>
#include <string>

#include "platform/Log.h"
#include "platform/Prefs.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: prefs_saver DIR\n");
    return 2;
  }
  Prefs::Load(argv[1]);
  int counter = Prefs::GetInt("counter", 0);
  for (;;) {
    ++counter;
    Prefs::SetInt("counter", counter);
    Prefs::SetFloat("SOUND_VOL_BGM", 0.25f);
    Prefs::SetString("Language", "ko");
    Prefs::SetString("User_Data", std::string(2000 + counter % 7000, 'x'));  // sizes vary between saves
    if (!Prefs::Save()) return 1;
    std::printf("saved %d\n", counter);
    std::fflush(stdout);
  }
}
