#pragma once

class BoxCollider2D;

// Implemented by components that want to hear about trigger contacts of the
// object they sit on. For each pair of overlapping trigger areas the physics
// system calls every enabled component of both objects that implements this
// interface (each side is told about the other area):
//
//   step n:   areas begin to overlap    -> OnTriggerEnter2D, then OnTriggerStay2D
//   step n+k: still overlapping         -> OnTriggerStay2D (every physics step)
//   step m:   separated or disabled     -> OnTriggerExit2D
//
// No exit is reported about an area that was destroyed (there is nothing
// left to pass as `other`).
//
// Callbacks run on the main thread in the physics phase, after the world
// step, so they may move, disable or destroy objects. `other` is valid only
// for the duration of the call; keep a Ref to hold on to it.
class TriggerListener {
 public:
  virtual ~TriggerListener() = default;
  virtual void OnTriggerEnter2D(BoxCollider2D& /*other*/) {}
  virtual void OnTriggerStay2D(BoxCollider2D& /*other*/) {}
  virtual void OnTriggerExit2D(BoxCollider2D& /*other*/) {}
};
