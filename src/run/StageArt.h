#pragma once

#include <string>
#include <vector>

class Template;

// The art a run can show, found before the run starts so that it can be
// rasterised behind the loading overlay instead of in the frame that first
// draws it. Main thread only.
class StageArt {
 public:
  // Every image named by the templates a run of `stage` can make: its map,
  // the player with the equipped costumes, every actor of the actor table
  // and its pickup effect, and the run's fixed effects and labels; and, by
  // the same walk, every template those name in turn.
  static std::vector<std::string> Collect(int stage);
  // Adds to `art` the images `root` names (any string field that is art),
  // and walks every template it names; `seen` holds the templates walked.
  static void Walk(const Template& root, std::vector<std::string>& art, std::vector<std::string>& seen);
  // Collect and the sprites the scene's active objects draw now (after the
  // run's objects are made), rasterised at their own size
  // (TextureCache::Prepare). The number of images made.
  static int Prepare(int stage);
};
