/*
 * Simulates short-lived particles on the CPU, draws them as tinted quads, and reads their settings
 * from JSON templates. Update passes the frame's time to Simulate, which ages, moves and removes
 * the living before Emit appends new ones. Play resets the clocks that Simulate advances: total
 * time, time in the cycle, next burst and the fraction of a particle still owed. Draw and
 * AddDrawState only read the particle list. The codecs further down check and apply the JSON
 * forms, and the registrar at the end ties keys to fields.
 */
#include "platform/render/ParticleSystem.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>

#include "platform/EnumUtil.h"
#include "platform/JsonRead.h"
#include "platform/TemplateTypeRegistrar.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/render/DrawHash.h"
#include "platform/render/RenderContext.h"
#include "platform/render/SoftwareRaster.h"
#include "platform/render/TextureCache.h"

namespace {
constexpr const char* DotKey = "Engine/particle_dot";
// A soft white dot: the default look of a particle, tinted by its colour.
constexpr const char* DotSvg =
    "<svg xmlns='http://www.w3.org/2000/svg' width='64' height='64' viewBox='0 0 64 64'>"
    "<defs><radialGradient id='g' cx='32' cy='32' r='32' gradientUnits='userSpaceOnUse'>"
    "<stop offset='0' stop-color='#ffffff' stop-opacity='1'/>"
    "<stop offset='0.55' stop-color='#ffffff' stop-opacity='0.8'/>"
    "<stop offset='1' stop-color='#ffffff' stop-opacity='0'/></radialGradient></defs>"
    "<circle cx='32' cy='32' r='32' fill='url(#g)'/></svg>";

// Adding 0.5 rounds to the nearest step: 0.5 becomes 128.
Uint8 Byte(float v) { return Uint8(Clamp01(v) * 255 + 0.5f); }
}  // namespace

namespace {
// Linear between (time, value) keys sorted by time; held flat outside them.
template <class Keys, class Value>
Value EvaluateKeys(const Keys& keys, float t, Value none) {
  if (keys.empty()) return none;
  if (t <= keys.front().first) return keys.front().second;
  for (size_t i = 1; i < keys.size(); ++i)
    if (t <= keys[i].first) {
      // t lies past key i - 1 here and not past key i. With keys (0, 0.5) and (0.2, 1), t = 0.1
      // gives f = 0.5 and the value 0.75. Two keys at one time make a jump: that exact time takes
      // the earlier value, anything later starts from the second.
      float span = keys[i].first - keys[i - 1].first;
      float f = span > 0 ? (t - keys[i - 1].first) / span : 1;
      return Lerp(keys[i - 1].second, keys[i].second, f);
    }
  return keys.back().second;
}
}  // namespace

float ParticleCurve::Evaluate(float t) const { return EvaluateKeys(keys, t, 1.0f); }

Color ParticleGradient::Evaluate(float t) const { return EvaluateKeys(keys, t, Color::White()); }

// A 32-bit xorshift. A state of zero would stay zero for good, which is why SetSeed turns 0 into
// 1. The top 24 bits fit a float exactly, so the result is at least 0 and stays below 1.
float ParticleSystem::Random01() {
  m_rng ^= m_rng << 13;
  m_rng ^= m_rng >> 17;
  m_rng ^= m_rng << 5;
  return float(m_rng >> 8) / float(1u << 24);
}

void ParticleSystem::OnEnable() {
  if (playOnAwake) Play();
}

void ParticleSystem::Update() { Simulate(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

void ParticleSystem::Play() {
  // The system still counts as playing while its last particles die, so a call in that time does
  // nothing; call Stop first to restart.
  if (m_playing) return;
  m_playing = true;
  m_time = 0;
  // Picked once per play; loops do not wait for it again.
  m_delay = startDelay.Pick(Random01());
  m_cycleTime = 0;
  m_nextBurst = 0;
  m_emitAccumulator = 0;
  m_emissionDone = false;
}

void ParticleSystem::Stop(bool clear) {
  m_playing = false;
  // Simulate moves particles whether or not the system plays, so those left alive still finish.
  m_emissionDone = true;
  if (clear) Clear();
}

void ParticleSystem::Clear() { m_particles.clear(); }

bool ParticleSystem::isEmitting() const { return m_playing && !m_emissionDone && m_time >= m_delay; }

void ParticleSystem::Emit(int count) {
  Transform::Affine m = transform()->localToWorld();
  // maxParticles is a public field, so the limit is held here too. Once the list is full, the rest
  // of the request is dropped, not postponed.
  const int cap = std::clamp(maxParticles, 0, MaxParticles);
  for (int i = 0; i < count && int(m_particles.size()) < cap; ++i) {
    Vec3 pos, dir = {0, 1, 0};
    switch (shape) {
      case Shape::Point: {
        // An even spread on both sides of +y: an angle of 25 gives directions from -25 to 25
        // degrees, and a = 0 points straight up.
        float a = (Random01() * 2 - 1) * angle * DegToRad;
        dir = {-std::sin(a), std::cos(a), 0};
        break;
      }
      case Shape::Circle: {
        // The square root spreads points evenly over the area; without it they would crowd at the
        // centre. A draw of 0.25 lands at half the radius, which encloses a quarter of the disc.
        float a = Random01() * 2 * 3.14159265f, r = radius * std::sqrt(Random01());
        dir = {std::cos(a), std::sin(a), 0};
        pos = dir * r;
        break;
      }
      case Shape::Box:
        // Only the position varies: the direction stays +y.
        pos = {(Random01() - 0.5f) * boxSize.x, (Random01() - 0.5f) * boxSize.y, 0};
        break;
    }
    Particle p;
    Vec3 d = dir;
    if (worldSpace) {
      pos = m.Apply(pos);
      // Directions take the matrix without its translation and are normalised, so the object's
      // scale does not change the speed. If the matrix flattens the direction to nothing, the
      // untransformed one is used. Local particles skip all this, as Draw applies the matrix to
      // them each frame.
      Vec3 wd = {m.a * dir.x + m.c * dir.y, m.b * dir.x + m.d * dir.y, 0};
      float len = wd.Length();
      d = len > 0 ? wd / len : dir;
    }
    p.position = pos;
    // Every Pick uses up a random number, even for a constant, so reordering these lines changes
    // what a given seed produces.
    p.velocity = d * startSpeed.Pick(Random01());
    // Never zero, because Draw divides the age by it.
    p.lifetime = std::max(1e-3f, startLifetime.Pick(Random01()));
    p.size = startSize.Pick(Random01());
    p.rotation = startRotation.Pick(Random01());
    p.color = startColor;
    m_particles.push_back(p);
  }
}

void ParticleSystem::Simulate(float dt) {
  // Written as !(dt > 0) so that NaN is refused along with zero and negative steps.
  if (!(dt > 0) || !std::isfinite(dt)) return;
  // Age and move the living first, so particles born this step start fresh.
  float g = 9.81f * gravityModifier;
  for (Particle& p : m_particles) {
    p.age += dt;
    // Velocity changes before position, so the move uses the new speed. For local particles this
    // is the object's own y axis, so gravity turns with the object.
    p.velocity.y -= g * dt;
    p.position += p.velocity * dt;
  }
  // Removing the dead before emitting frees their places under the particle limit for this step's
  // births.
  std::erase_if(m_particles, [](const Particle& p) { return p.age >= p.lifetime; });

  float before = m_time;
  m_time += dt;
  if (m_playing && !m_emissionDone && m_time > m_delay) {
    // Only the part of the step after the delay emits: going from 0.4 to 0.6 with a delay of 0.5
    // leaves 0.1.
    float step = m_time - std::max(before, m_delay);
    // A tiny looping cycle would otherwise spin here; a step longer than the
    // cycles it may run emits only for those.
    const float cycle = looping && duration > 0 ? std::clamp(duration, MinLoopDuration, MaxDuration)
                                                : std::clamp(duration, 0.0f, MaxDuration);
    const float rate = std::isfinite(rateOverTime) ? std::clamp(rateOverTime, 0.0f, MaxRate) : 0.0f;
    int cycles = 0;
    while (step > 0 && !m_emissionDone) {
      // Time beyond the permitted cycles is discarded, not carried into the next step.
      if (looping && ++cycles > MaxCyclesPerStep) break;
      // Each pass runs to the end of the step or of the cycle, whichever comes first. At 4.9 in a
      // 5 s cycle, a step of 0.3 uses 0.1, wraps, and spends 0.2 in the next cycle.
      float room = cycle - m_cycleTime;
      float used = std::min(step, std::max(room, 0.0f));
      float end = m_cycleTime + used;
      // Bursts are walked in list order, so they must be sorted by time: one listed after a later
      // burst is skipped if the cycle has already passed its time. m_nextBurst keeps a burst from
      // firing twice in a cycle despite the tolerance.
      while (m_nextBurst < int(bursts.size()) && bursts[m_nextBurst].time <= end + 1e-6f) {
        if (bursts[m_nextBurst].time >= m_cycleTime - 1e-6f) Emit(bursts[m_nextBurst].count);
        ++m_nextBurst;
      }
      // Fractions carry over between steps. At 10 per second, a step of 0.25 adds 2.5: two are
      // born and 0.5 stays, so the next such step gives three. The upper bound keeps the
      // conversion to int in range.
      m_emitAccumulator = std::min(m_emitAccumulator + rate * used, float(MaxParticles));
      int n = int(m_emitAccumulator);
      m_emitAccumulator -= float(n);
      Emit(n);
      m_cycleTime = end;
      step -= used;
      if (m_cycleTime >= cycle - 1e-6f) {
        // A duration of 0 ends here after one pass even when looping, having fired just the bursts
        // at time 0.
        if (looping && duration > 0) {
          m_cycleTime = 0;
          m_nextBurst = 0;
        } else {
          m_emissionDone = true;
        }
      }
    }
  }
  // Playing ends only when the last particle has died, not when emission does.
  if (m_playing && m_emissionDone && m_particles.empty()) m_playing = false;
}

void ParticleSystem::Draw(const RenderContext& ctx) {
  if (m_particles.empty()) return;
  const std::string& path = texture.empty() ? std::string(DotKey) : texture;
  // A function static, so the built-in dot is loaded once, ahead of the first lookup by its key.
  static const bool dotRegistered = (TextureCache::LoadFromBytes(DotKey, DotSvg), true);
  (void)dotRegistered;
  // A narrow particle asks for a narrow raster: aspect 0.25 gives 16 by 64. Wide ones stay at 64
  // by 64.
  const Texture* tex = TextureCache::Get(path, std::max(1, int(64 * std::min(aspect, 1.0f))), 64);
  Transform::Affine m = transform()->localToWorld();
  std::vector<SDL_Vertex> v;
  std::vector<int> idx;
  v.reserve(m_particles.size() * 4);
  idx.reserve(m_particles.size() * 6);
  const bool software = SoftwareRaster::IsSoftware(ctx.renderer);
  for (const Particle& p : m_particles) {
    // Simulate removes a particle once its age reaches its lifetime, so t stays below 1.
    float t = p.age / p.lifetime;
    float half = p.size * sizeOverLifetime.Evaluate(t) * 0.5f * ctx.pixelsPerUnit;
    // The root of the determinant is the mean scale: 2 by 8 gives 4. The quad grows with the
    // object but is neither stretched nor turned by it; fabs covers mirrored objects.
    if (!worldSpace) half *= std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
    Color c = colorOverLifetime.Evaluate(t);
    c = {c.r * p.color.r, c.g * p.color.g, c.b * p.color.b, c.a * p.color.a};
    if (half <= 0.01f || c.a <= 0) continue;
    Vec2 center = ctx.WorldToPixel(worldSpace ? p.position : m.Apply(p.position));
    SDL_Color col = {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
    const float halfW = half * aspect;
    // remainder makes whole turns such as 360 or -720 count as unrotated. These copies are issued
    // at once while the other quads wait for the batch, so in a mix the rotated ones lie on top.
    if (tex && !software && std::fabs(std::remainder(p.rotation, 360.0f)) < 0.01f) {
      // Unrotated: one tinted copy. (The software renderer's own triangles
      // are cheaper than SDL's scaled tinted copy there.)
      SDL_FRect dst = {center.x - halfW, center.y - half, 2 * halfW, 2 * half};
      SDL_SetTextureColorMod(tex->sdl, col.r, col.g, col.b);
      SDL_SetTextureAlphaMod(tex->sdl, col.a);
      SDL_RenderCopyF(ctx.renderer, tex->sdl, nullptr, &dst);
      continue;
    }
    const float cs = std::cos(p.rotation * DegToRad), sn = std::sin(p.rotation * DegToRad);
    int base = int(v.size());
    const float cx[4] = {-1, 1, 1, -1}, cy[4] = {-1, -1, 1, 1}, u[4] = {0, 1, 1, 0}, w[4] = {1, 1, 0, 0};
    for (int k = 0; k < 4; ++k) {
      const float x = cx[k] * halfW, y = cy[k] * half;
      // Corners are worked out with y upwards and subtracted because pixel y grows downwards, so a
      // positive rotation turns counter-clockwise on screen.
      v.push_back({{center.x + x * cs - y * sn, center.y - (x * sn + y * cs)}, col, {u[k], w[k]}});
    }
    // Two triangles share the diagonal from corner 0 to corner 2; base shifts them to this
    // particle's four vertices.
    for (int k : {0, 1, 2, 0, 2, 3}) idx.push_back(base + k);
  }
  if (v.empty()) return;
  if (tex) {
    // The copies above leave their last tint on the texture, and the batch carries its colours in
    // the vertices.
    SDL_SetTextureColorMod(tex->sdl, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex->sdl, 255);
  }
  SoftwareRaster::DrawGeometry(ctx.renderer, tex ? tex->sdl : nullptr, v.data(), int(v.size()), idx.data(),
                               int(idx.size()));
}

bool ParticleSystem::AddDrawState(DrawHash& hash, const RenderContext&) {
  // Particles that do not move (a paused game) leave the picture as it is;
  // the curves are content, fixed once loaded.
  hash.Add(texture).Add(aspect).Add(worldSpace).Add(uint64_t(m_particles.size()));
  // Age and lifetime stand for the curves' effect on size and colour. Velocity is left out because
  // it shows only through position.
  for (const Particle& p : m_particles) hash.Add(p.position).Add(p.age).Add(p.lifetime).Add(p.size).Add(p.rotation).Add(p.color);
  return true;
}

// A specialisation must be declared before the first use that would instantiate it, so this and
// the codecs stay above the registrar.
template <>
struct EnumInfo<ParticleSystem::Shape> {
  using T = ParticleSystem::Shape;
  static constexpr EnumEntry<T> entries[] = {{T::Point, "Point"}, {T::Circle, "Circle"}, {T::Box, "Box"}};
};

// "min..max" figures of particles: a number or [min, max].
template <>
struct TemplateCodec<MinMax> {
  static bool Check(const nlohmann::json& v, const TemplateCheckContext&, std::string& err) {
    float f = 0;
    // The comma expression stores the message and yields false, so a failed conversion reports and
    // fails in one return.
    if (v.is_number()) return JsonRead::ToFloat(v, f) || (err = "expected a number within float range", false);
    return CheckFloats(v, 2, 2, err);
  }
  static void Apply(const nlohmann::json& v, MinMax& out, const TemplateApplyContext&) {
    float a = 0, b = 0;
    // A single number sets both ends: 3 becomes 3..3. Indexing v[0] and v[1] relies on Check
    // having accepted the array's length.
    if (v.is_number() && JsonRead::ToFloat(v, a))
      out = MinMax(a);
    else if (v.is_array() && JsonRead::ToFloat(v[0], a) && JsonRead::ToFloat(v[1], b))
      out = MinMax(a, b);
  }
};

// A burst of particles: [time after the cycle start, count].
template <>
struct TemplateCodec<ParticleSystem::Burst> {
  static bool Check(const nlohmann::json& v, const TemplateCheckContext&, std::string& err) {
    // The count must be written as an integer: [0.5, 20] passes, [0.5, 2.5] does not.
    if (v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number_integer() && v[1].get<int>() >= 0)
      return true;
    err = "expected a burst [time, count] with a count of 0 or more";
    return false;
  }
  static void Apply(const nlohmann::json& v, ParticleSystem::Burst& out, const TemplateApplyContext&) {
    // Nothing is tested here, so Check must have passed first.
    out = {v[0].get<float>(), v[1].get<int>()};
  }
};

namespace {
// Keys over a particle's normalised life: [[t, value], ...] with t in 0..1, rising.
template <class Value>
bool CheckLifetimeKeys(const nlohmann::json& v, const TemplateCheckContext& ctx, std::string& err) {
  if (!v.is_array()) return err = "expected a list of [time 0..1, value] keys", false;
  // Below any valid time, so a first key at 0 passes. Equal neighbouring times are allowed, and an
  // empty list is valid too.
  float last = -1;
  for (size_t i = 0; i < v.size(); ++i) {
    const auto& k = v[i];
    const std::string at = "[" + std::to_string(i) + "]: ";
    if (!k.is_array() || k.size() != 2 || !k[0].is_number()) return err = at + "expected [time 0..1, value]", false;
    const float t = k[0].get<float>();
    if (t < 0 || t > 1 || t < last) return err = at + "times run from 0 to 1 and never go back", false;
    last = t;
    // The key's index goes in front of the inner message, so a bad third value is reported under
    // [2].
    if (!TemplateCodec<Value>::Check(k[1], ctx, err)) return err = at + err, false;
  }
  return true;
}
}  // namespace

// A size factor over a particle's life: [[0, 0.5], [0.2, 1], [1, 0]].
template <>
struct TemplateCodec<ParticleCurve> {
  static bool Check(const nlohmann::json& v, const TemplateCheckContext& ctx, std::string& err) {
    return CheckLifetimeKeys<float>(v, ctx, err);
  }
  static void Apply(const nlohmann::json& v, ParticleCurve& out, const TemplateApplyContext&) {
    // Clearing first makes the template's keys replace those already there instead of adding to
    // them.
    out.keys.clear();
    for (const auto& k : v) out.keys.emplace_back(k[0].get<float>(), k[1].get<float>());
  }
};

// A tint over a particle's life, times the start colour: [[0, "#ffffffff"], [1, "#ffffff00"]].
template <>
struct TemplateCodec<ParticleGradient> {
  static bool Check(const nlohmann::json& v, const TemplateCheckContext& ctx, std::string& err) {
    return CheckLifetimeKeys<Color>(v, ctx, err);
  }
  static void Apply(const nlohmann::json& v, ParticleGradient& out, const TemplateApplyContext& ctx) {
    out.keys.clear();
    for (const auto& k : v) {
      Color c;
      // Colours go through their own codec, so a key takes the same forms as other colour fields.
      TemplateCodec<Color>::Apply(k[1], c, ctx);
      out.keys.emplace_back(k[0].get<float>(), c);
    }
  }
};

namespace {
const TemplateTypeRegistrar<ParticleSystem> registrar("ParticleSystem", [](ComponentTypeBuilder<ParticleSystem>& type) {
  type.Check([](const nlohmann::json& c, std::string& err) {
        // A looping cycle shorter than this would emit in a busy loop.
        // (Absent keys keep the defaults: 5 s, looping.)
        const nlohmann::json& looping = JsonRead::Member(c, "looping");
        float duration = 0;
        // An absent looping key counts as looping: a duration of 0.005 alone is refused, but
        // passes with looping set to false. A duration that cannot be read as a float is not
        // judged here.
        if (!JsonRead::ToFloat(JsonRead::Member(c, "duration"), duration) || duration == 0 ||
            duration >= ParticleSystem::MinLoopDuration || (looping.is_boolean() && !looping.get<bool>()))
          return true;
        err = "duration: a looping system needs a cycle of at least " +
              nlohmann::json(ParticleSystem::MinLoopDuration).dump() + " s (or 0 for none)";
        return false;
      })
      .Field("duration", &ParticleSystem::duration, 0, ParticleSystem::MaxDuration)
      .Field("looping", &ParticleSystem::looping)
      .Field("playOnAwake", &ParticleSystem::playOnAwake)
      .Field("startDelay", &ParticleSystem::startDelay, 0, ParticleSystem::MaxDuration)
      .Field("startLifetime", &ParticleSystem::startLifetime, 0, ParticleSystem::MaxDuration)
      .Field("startSpeed", &ParticleSystem::startSpeed)
      .Field("startSize", &ParticleSystem::startSize)
      .Field("startRotation", &ParticleSystem::startRotation)
      .Field("aspect", &ParticleSystem::aspect)
      .Field("startColor", &ParticleSystem::startColor)
      .Field("gravityModifier", &ParticleSystem::gravityModifier)
      .Field("rateOverTime", &ParticleSystem::rateOverTime, 0, ParticleSystem::MaxRate)
      .Field("bursts", &ParticleSystem::bursts)
      .Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime)
      .Field("colorOverLifetime", &ParticleSystem::colorOverLifetime)
      .Field("shape", &ParticleSystem::shape)
      .Field("radius", &ParticleSystem::radius)
      .Field("boxSize", &ParticleSystem::boxSize)
      .Field("angle", &ParticleSystem::angle)
      .Field("maxParticles", &ParticleSystem::maxParticles, 0, ParticleSystem::MaxParticles)
      .Field("worldSpace", &ParticleSystem::worldSpace)
      .Field("useUnscaledTime", &ParticleSystem::useUnscaledTime)
      .FieldAs<SpriteRef>("texture", &ParticleSystem::texture)
      .Setter("sortingLayer", &ParticleSystem::SetSortingLayerName)
      .Field("sortingOrder", &ParticleSystem::sortingOrder);
});
}  // namespace
