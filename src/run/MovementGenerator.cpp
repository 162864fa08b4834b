#include "run/MovementGenerator.h"

#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "run/Actor.h"
#include "ui/GlobalUtils.h"

void MovementGenerator::Data::Set(Vec3 pos, const Data& data) {
  duration = data.duration;
  curved = data.curved;
  float rx = Random::Range(data.randPosX.x, data.randPosX.y);
  float ry = Random::Range(data.randPosY.x, data.randPosY.y);
  srcPosition = pos + data.srcPosition;
  pos1 = pos + data.pos1 + Vec3(rx, ry, 0);
  pos2 = pos + data.pos2 + Vec3(rx, 0, 0);
  destPosition = pos + data.destPosition;
  isChase = data.isChase;
  chaseDegree = data.chaseDegree;
  isRotation = data.isRotation;
  isAttackKey = data.isAttackKey;
  randPosX = data.randPosX;
  randPosY = data.randPosY;
}

void MovementGenerator::OnEnable() {
  isEnd = false;
  if (isAutoPlay) Play(transform()->position(), 1, nullptr, false);
}

void MovementGenerator::OnDisable() { Stop(); }

void MovementGenerator::Play(Vec3 pos, float fSpeed, GameObject* target, bool local) {
  isLocal = local;
  SetPosition(pos);
  targetObject = target;
  speed *= fSpeed;
  Stop();
  instantPath.clear();
  for (const Data& authored : pathList) {
    Data d;
    d.Set(GetPosition(), authored);
    instantPath.push_back(d);
  }
  m_path = StartTask(coPathProcess());
}

void MovementGenerator::SetEndPos(int index, Vec3 pos) {
  if (index >= 0 && size_t(index) < pathList.size()) pathList[size_t(index)].SetDestPos(pos);
}

void MovementGenerator::Stop() { StopTask(m_path); }

void MovementGenerator::SetPosition(Vec3 pos) {
  if (isLocal)
    transform()->SetLocalPosition(pos);
  else
    transform()->SetPosition(pos);
}

Vec3 MovementGenerator::GetPosition() const { return isLocal ? transform()->localPosition() : transform()->position(); }

void MovementGenerator::SetAttackFlag(const Data& step) {
  if (!targetObject || !step.isChase) return;
  if (auto* actor = gameObject()->GetComponent<Actor>()) actor->SetAnimatorFlag("isAttack", step.isAttackKey);
}

Task MovementGenerator::coPathProcess() {
  size_t step = 0;
  float start = Time::time();
  if (!instantPath.empty()) SetAttackFlag(instantPath[0]);
  while (true) {
    if (step >= instantPath.size()) {
      isEnd = true;
      if (cbEnd) cbEnd(gameObject());
      co_return;
    }
    const Data& d = instantPath[step];
    float e = (Time::time() - start) * speed;
    if (d.duration > 0 && e >= d.duration) {
      ++step;
      start = Time::time();
      if (step < instantPath.size()) SetAttackFlag(instantPath[step]);
      co_await NextFrame{};
      continue;
    }
    if (!d.isChase) {
      float c = d.curved.Evaluate(d.duration > 0 ? e / d.duration : 1.0f);
      SetPosition(GlobalUtils::CalculateCubicBezierPoint(c, d.srcPosition, d.pos1, d.pos2, d.destPosition));
    }
    co_await NextFrame{};
  }
}
