#pragma once

#include <functional>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Task.h"
#include "platform/anim/AnimationCurve.h"

class GameObject;

// Plays an authored path of cubic Bezier steps relative to where Play puts
// the object. Used by the clear scene and by lobby and popup animations.
// The path runs as a frame task of this component (scaled time):
//   Play:      place the object, rebuild the steps from the play position,
//              start the task (it runs to its first wait at once)
//   frame n:   e = (now - step start) x speed; past the step's duration the
//              next step begins and the object holds for that frame
//   last step: isEnd, then the end callback with the object
// A step whose duration is 0 or less never completes.
class MovementGenerator : public Component {
 public:
  struct Data {
    Vec3 srcPosition, pos1, pos2, destPosition;
    AnimationCurve curved = AnimationCurve::Linear(0, 0, 1, 1);
    float duration = 1;  // seconds at speed 1
    bool isChase = false;
    float chaseDegree = 0;
    bool isRotation = false;
    bool isAttackKey = false;
    Vec2 randPosX, randPosY;  // (minimum, maximum)

    // This step as played from `pos`: the authored points offset by `pos`,
    // the pass points shifted by a random amount drawn from the ranges.
    void Set(Vec3 pos, const Data& data);
    void SetDestPos(Vec3 pos) { destPosition = pos; }
  };

  float speed = 1;
  std::vector<Data> pathList;  // authored
  bool isDestoryWhenEnd = true;
  bool isAutoPlay = false;
  GameObject* targetObject = nullptr;  // observer
  std::vector<Data> instantPath;
  bool isEnd = false;
  std::function<void(GameObject*)> cbEnd;
  bool isLocal = false;

  // `fSpeed` multiplies `speed`, so the factor accumulates over plays.
  void Play(Vec3 pos, float fSpeed, GameObject* target, bool local);
  void SetEndCallback(std::function<void(GameObject*)> cb) { cbEnd = std::move(cb); }
  // Changes the authored destination of step `index` for the next Play.
  void SetEndPos(int index, Vec3 pos);
  void Stop();
  void Initialize() { isEnd = false; }
  void SetPosition(Vec3 pos);
  Vec3 GetPosition() const;
  bool IsEnd() const { return isEnd && isDestoryWhenEnd; }
  bool IsDestroyWhenEnd() const { return isDestoryWhenEnd; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Task coPathProcess();
  void SetAttackFlag(const Data& step);

  TaskHandle m_path;
};
