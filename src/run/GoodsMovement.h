#pragma once

#include <functional>

#include "platform/Math.h"
#include "platform/anim/AnimationCurve.h"
#include "run/ActorBase.h"
#include "run/Movement.h"

struct heroRow;
struct itemRow;

// Flies a collected coin or box (its flying effect) to the counter in
// exactly FlightTime seconds along `curve`, then reports the pickup. Local
// positions; update phase, scaled time.
class GoodsMovement : public Movement {
 public:
  static constexpr float FlightTime = 0.2f;
  using EndCallback = std::function<void(ActorBase::ObjectType, const heroRow*, const itemRow*)>;

  bool isStart = false;
  float fTime = 0;
  Vec3 startPos, passPos1, passPos2, endPos;
  EndCallback cbEnd;
  ActorBase::ObjectType objType = ActorBase::ObjectType::coin;
  const itemRow* itemData = nullptr;  // table rows live as long as the tables
  const heroRow* heroData = nullptr;
  AnimationCurve curve = AnimationCurve::Linear(0, 0, 1, 1);

  void Set(Vec3 targetPos);
  void SetEndCallback(ActorBase::ObjectType type, const heroRow* hero, const itemRow* item, EndCallback cb);

 protected:
  void Update() override;
  void OnDisable() override { isStart = false; }
};
