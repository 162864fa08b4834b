#pragma once

#include "platform/Math.h"

// View coordinates of the run (0..1 from the bottom-left to the top-right of
// the main camera's view). Without a camera the design view is used: the
// camera at the origin showing 7.2 x 12.8 world units.
namespace RunView {
Vec3 WorldToViewport(Vec3 world);
Vec3 ViewportToWorld(Vec3 viewport);
}  // namespace RunView
