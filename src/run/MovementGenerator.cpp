/*
 * Plays a list of authored Bezier steps on the object that carries the component. Play places the
 * object, copies each step of pathList into instantPath with its points moved to the play
 * position, and starts coPathProcess, which then works through the copies frame by frame. The
 * authored list is thus untouched by a running path, and a change to it shows from the next Play
 * on. The template codec and the registration at the end let templates author the same data.
 */
#include "run/MovementGenerator.h"

#include "platform/GameObject.h"
#include "platform/JsonRead.h"
#include "platform/Random.h"
#include "platform/TemplateEngineTypes.h"
#include "platform/TemplateObjectKeys.h"
#include "platform/TemplateTypeRegistrar.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "run/Actor.h"
#include "ui/GlobalUtils.h"

// Both pass points share the one x draw, so the curve's middle shifts sideways as a whole, while
// the y draw moves pos1 alone. With pos (1,2,0), an authored pos1 of (0,3,0) and draws of 0.5 and
// 0.2, pos1 becomes (1.5,5.2,0). The end points get no random part.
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
  // Plays from the world position, hence local = false; the factor 1 leaves speed as it is, and
  // without a target no attack flag is set.
  if (isAutoPlay) Play(transform()->position(), 1, nullptr, false);
}

// A path cut short here sets no isEnd and calls no end callback.
void MovementGenerator::OnDisable() { Stop(); }

void MovementGenerator::Play(Vec3 pos, float fSpeed, GameObject* target, bool local) {
  // Set before SetPosition and GetPosition, which both choose world or parent space by it.
  isLocal = local;
  SetPosition(pos);
  targetObject = target;
  speed *= fSpeed;
  // The old task has to end before instantPath is rebuilt, or it would go on with its step index
  // in the new list.
  Stop();
  instantPath.clear();
  // The object does not move during this loop, so the points of all steps are offsets from the
  // same play position, not from the end of the step before.
  for (const Data& authored : pathList) {
    Data d;
    d.Set(GetPosition(), authored);
    instantPath.push_back(d);
  }
  m_path = StartTask(coPathProcess());
}

void MovementGenerator::SetEndPos(int index, Vec3 pos) {
  // The value is stored as an offset, since Set adds the play position to it. An index outside the
  // list is ignored.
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
  // A step that is not a chase leaves the animator flag as the previous step set it.
  if (!targetObject || !step.isChase) return;
  if (auto* actor = gameObject()->GetComponent<Actor>()) actor->SetAnimatorFlag("isAttack", step.isAttackKey);
}

Task MovementGenerator::coPathProcess() {
  size_t step = 0;
  float start = Time::time();
  if (!instantPath.empty()) SetAttackFlag(instantPath[0]);
  while (true) {
    // An empty path ends on the first pass, so the callback then runs while Play is still starting
    // the task. isEnd is set first, so the callback finds it true.
    if (step >= instantPath.size()) {
      isEnd = true;
      if (cbEnd) cbEnd(gameObject());
      co_return;
    }
    const Data& d = instantPath[step];
    // Speed scales the step's clock: at speed 2 a step of duration 0.5 is over after 0.25 s.
    float e = (Time::time() - start) * speed;
    if (d.duration > 0 && e >= d.duration) {
      ++step;
      // The next step counts from now, so time beyond the duration is dropped and not carried
      // over.
      start = Time::time();
      if (step < instantPath.size()) SetAttackFlag(instantPath[step]);
      co_await NextFrame{};
      continue;
    }
    if (!d.isChase) {
      // Without a positive duration the curve is read at its end, which also avoids a division by
      // zero. A chase step skips all this: it takes its time without moving the object here.
      float c = d.curved.Evaluate(d.duration > 0 ? e / d.duration : 1.0f);
      SetPosition(GlobalUtils::CalculateCubicBezierPoint(c, d.srcPosition, d.pos1, d.pos2, d.destPosition));
    }
    co_await NextFrame{};
  }
}

// One authored step of a scripted path.
template <>
struct TemplateCodec<MovementGenerator::Data> {
  using D = MovementGenerator::Data;
  // The checks form one && chain, so the first failure ends it. A new field of Data needs its name
  // in the key list, a check here and a line in Apply.
  static bool Check(const nlohmann::json& v, const TemplateCheckContext& ctx, std::string& err) {
    return JsonRead::OnlyKeys(v,
                              {"srcPosition", "pos1", "pos2", "destPosition", "curved", "duration", "isChase",
                               "chaseDegree", "isRotation", "isAttackKey", "randPosX", "randPosY"},
                              "", err) &&
           CheckTemplateKey<Vec3>(v, "srcPosition", ctx, err) && CheckTemplateKey<Vec3>(v, "pos1", ctx, err) &&
           CheckTemplateKey<Vec3>(v, "pos2", ctx, err) && CheckTemplateKey<Vec3>(v, "destPosition", ctx, err) &&
           CheckTemplateKey<AnimationCurve>(v, "curved", ctx, err) &&
           CheckTemplateKey<float>(v, "duration", ctx, err) && CheckTemplateKey<bool>(v, "isChase", ctx, err) &&
           CheckTemplateKey<float>(v, "chaseDegree", ctx, err) && CheckTemplateKey<bool>(v, "isRotation", ctx, err) &&
           CheckTemplateKey<bool>(v, "isAttackKey", ctx, err) && CheckTemplateKey<Vec2>(v, "randPosX", ctx, err) &&
           CheckTemplateKey<Vec2>(v, "randPosY", ctx, err);
  }
  static void Apply(const nlohmann::json& v, D& out, const TemplateApplyContext& ctx) {
    ApplyTemplateKey(v, "srcPosition", out.srcPosition, ctx);
    ApplyTemplateKey(v, "pos1", out.pos1, ctx);
    ApplyTemplateKey(v, "pos2", out.pos2, ctx);
    ApplyTemplateKey(v, "destPosition", out.destPosition, ctx);
    ApplyTemplateKey(v, "curved", out.curved, ctx);
    ApplyTemplateKey(v, "duration", out.duration, ctx);
    ApplyTemplateKey(v, "isChase", out.isChase, ctx);
    ApplyTemplateKey(v, "chaseDegree", out.chaseDegree, ctx);
    ApplyTemplateKey(v, "isRotation", out.isRotation, ctx);
    ApplyTemplateKey(v, "isAttackKey", out.isAttackKey, ctx);
    ApplyTemplateKey(v, "randPosX", out.randPosX, ctx);
    ApplyTemplateKey(v, "randPosY", out.randPosY, ctx);
  }
};

namespace {
// Only the authored settings are registered; target, callback and isLocal come from code. The
// strings are the keys templates use, so they have to keep their spelling.
const TemplateTypeRegistrar<MovementGenerator> registrar("MovementGenerator", [](auto& type) {
  type.Field("speed", &MovementGenerator::speed)
      .Field("pathList", &MovementGenerator::pathList)
      .Field("isDestoryWhenEnd", &MovementGenerator::isDestoryWhenEnd)
      .Field("isAutoPlay", &MovementGenerator::isAutoPlay);
});
}  // namespace
