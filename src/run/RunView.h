#pragma once

#include "platform/Math.h"

// The run's field: the world rectangle the simulation works in. Objects
// enter at its bottom edge and leave above it, in the same place on every
// screen shape, so a seeded run plays alike in any window. The run's camera
// (CameraFor) shows the whole field with its bottom on the screen's bottom
// edge: a taller screen sees more above the player, never more below.
//
// The field is longer than the design view (12.8 units) because a threat
// must be in sight for 1.5 s before it reaches the player at the stages' top
// map speed (2.4 x 4 units a second).
//
// View coordinates are 0..1 from the bottom-left to the top-right of the
// field (not of the camera, which may show more).
namespace RunView {
constexpr float FieldBottom = -12.2f;                   // world units
constexpr float FieldHeight = 18.8f;                    // world units, 9:16 with FieldWidth
constexpr float FieldWidth = FieldHeight * 9.0f / 16;  // world units
constexpr float CameraZ = -10;
// View height above which what rose has left the top of every screen up to
// 9:19.5, which shows the field to about 1.22.
constexpr float LeaveAbove = 1.3f;

struct CameraFit {
  float orthographicSize = 0;  // half the view height, world units
  Vec3 position;               // the camera's rest position (shakes are around it)
};
// The run camera for an output of that many pixels: the field's width kept
// on taller screens, its height on wider ones, its bottom edge on the
// screen's bottom edge.
CameraFit CameraFor(int screenWidth, int screenHeight);

// A point of the top-anchored HUD given where it lies in the design view
// (the camera at the origin showing 7.2 x 12.8 units, the canvas 720 wide),
// in world units of the main camera's view now; the design point without
// a camera.
Vec3 HudPoint(Vec3 design);

Vec3 WorldToViewport(Vec3 world);
Vec3 ViewportToWorld(Vec3 viewport);
}  // namespace RunView
