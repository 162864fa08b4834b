/*
 * Checks the validation of the sound table, first on small tables written in the test and then on
 * the shipped content. Each case parses its rows, replaces the bundle lookup with a set of paths
 * and compares the verdict and the error text with what is expected. The content test uses the
 * fixture's loaded table and the real catalog instead.
 */
#include <set>
#include <string>
#include <vector>

#include "SoundFixture.h"
#include "data/heroRow.h"
#include "data/soundRow.h"
#include "resources/ResourceManager.h"
#include "sound/SoundValidation.h"

namespace {

// A clip's folder follows from its row's type: 1 looks in sound, 2 in sound_bgm and 3 in
// sound_voice. A music row for a.ogg is therefore not satisfied by sound/a.ogg.
struct ValidationCase {
  const char* name;
  const char* sounds;  // soundFile rows
  const char* heroes;  // heroFile rows
  std::vector<std::string> played;
  std::set<std::string> clips;        // asset paths that exist
  std::vector<std::string> expected;  // parts of the error, in order; empty = valid
};

TEST(SoundValidationTest, Cases) {
  const ValidationCase cases[] = {
      {"valid",
       "coin_01,1,0,coin_01.ogg\nBGM_a,2,1,a.ogg\nv,3,0,v.ogg\n",
       "1,rock,10,0,1,1,,coin_01,\n",
       {"coin_01", "BGM_a"},
       {"sound/coin_01.ogg", "sound_bgm/a.ogg", "sound_voice/v.ogg"},
       {}},
      {"clip in the wrong type folder",
       "BGM_a,2,1,a.ogg\n",
       "",
       {},
       {"sound/a.ogg"},
       {"Tables/soundFile.txt: row 'BGM_a', field filename: clip Assets/Bundles/sound_bgm/a.ogg is in no bundle"}},
      {"played key without a row",
       "coin_01,1,0,coin_01.ogg\n",
       "",
       {"coin_01", "coin_02"},
       {"sound/coin_01.ogg"},
       {"no row 'coin_02'"}},
      {"hero dead sound without a row",
       "coin_01,1,0,coin_01.ogg\n",
       "7,rock,10,0,1,1,,coin_01,rock_gone\n",
       {},
       {"sound/coin_01.ogg"},
       {"Tables/heroFile.txt: row 7, field dead_sound_perfect: sound 'rock_gone'"}},
      {"two problems, one line each",
       "a,1,0,a.ogg\nb,1,0,\n",
       "",
       {},
       {},
       {"row 'a', field filename", "row 'b', field filename: empty"}},
  };
  for (const ValidationCase& c : cases) {
    soundList sounds;
    heroList heroes;
    ASSERT_FALSE(sounds.SetRow(c.sounds).has_value()) << c.name;
    ASSERT_FALSE(heroes.SetRow(c.heroes).has_value()) << c.name;
    std::string error;
    const bool ok = ValidateSounds(
        sounds, &heroes, c.played, [&](const std::string& p) { return c.clips.count(p) > 0; }, error);
    EXPECT_EQ(ok, c.expected.empty()) << c.name << ": " << error;
    // Each search starts behind the previous match, so the parts must appear in the listed order:
    // row 'b' is looked for only after the text found for row 'a'.
    size_t at = 0;
    for (const std::string& part : c.expected) {
      const size_t found = error.find(part, at);
      EXPECT_NE(found, std::string::npos) << c.name << ": missing \"" << part << "\" in\n" << error;
      if (found != std::string::npos) at = found + part.size();
    }
  }
}

// The shipped content: every row has its clip in the packed bundles and
// every key the game plays has a row.
using SoundContentTest = SoundFixture;

TEST_F(SoundContentTest, ShippedSoundsAreComplete) {
  // Without a catalog no clip could be found, so this is asserted before the result is judged.
  ASSERT_TRUE(ResourceManager::Instance()->IsCatalogLoaded());
  std::string error;
  EXPECT_TRUE(ValidateSounds(error)) << error;
}

}  // namespace
