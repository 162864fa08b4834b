#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/Math.h"
#include "platform/render/Renderer.h"

// A value picked between `min` and `max` for each particle (equal: constant).
struct MinMax {
  float min = 0, max = 0;
  constexpr MinMax() = default;
  constexpr MinMax(float v) : min(v), max(v) {}  // NOLINT: a constant reads as a number
  constexpr MinMax(float lo, float hi) : min(lo), max(hi) {}
  float Pick(float t01) const { return min + (max - min) * t01; }
};

// Piecewise linear curve over normalised lifetime 0..1; empty is 1 everywhere.
struct ParticleCurve {
  std::vector<std::pair<float, float>> keys;  // (time 0..1, value), sorted by time
  float Evaluate(float t) const;
};

// Piecewise linear colour gradient over normalised lifetime; empty is white.
struct ParticleGradient {
  std::vector<std::pair<float, Color>> keys;
  Color Evaluate(float t) const;
};

// A simple CPU particle system. Times are seconds of scaled game time
// (unscaled with `useUnscaledTime`), distances world units. It plays on
// enable when `playOnAwake`; emission runs for `duration` after `startDelay`
// (looping: again and again); particles then live out their lifetime.
// Each particle is a tinted quad of `texture` (a soft round dot when empty),
// `aspect` times as wide as it is tall.
class ParticleSystem : public Renderer {
 public:
  enum class Shape { Point, Circle, Box };
  struct Burst {
    float time = 0;  // seconds after the emission start of each cycle
    int count = 1;
  };

  // Bounds content may not pass (checked when a template is read, and held
  // at run time for values set in code): a looping system's cycle is at
  // least MinLoopDuration, one step runs at most MaxCyclesPerStep cycles.
  static constexpr float MaxDuration = 3600;
  static constexpr float MinLoopDuration = 0.01f;
  static constexpr int MaxCyclesPerStep = 100;
  static constexpr float MaxRate = 10000;
  static constexpr int MaxParticles = 10000;

  float duration = 5;
  bool looping = true;
  bool playOnAwake = true;
  MinMax startDelay = 0;
  MinMax startLifetime = 5;
  MinMax startSpeed = 5;
  MinMax startSize = 1;
  MinMax startRotation = 0;  // degrees
  float aspect = 1;          // a particle's width over its height (thin streaks: well below 1)
  Color startColor = Color::White();
  float gravityModifier = 0;  // times 9.81 units/s^2 downwards
  float rateOverTime = 10;    // particles per second
  std::vector<Burst> bursts;
  ParticleCurve sizeOverLifetime;
  ParticleGradient colorOverLifetime;
  Shape shape = Shape::Point;
  float radius = 1;       // circle
  Vec2 boxSize = {1, 1};  // box
  float angle = 25;       // spread (degrees) of a point shape's direction around +y; 180 = all round
  int maxParticles = 1000;
  bool worldSpace = true;  // particles stay where emitted when the object moves
  bool useUnscaledTime = false;
  std::string texture;

  // Start delay upper bound + duration + start lifetime upper bound: how
  // long one non-looping play lasts from Play() until the last particle dies.
  float TotalDuration() const { return startDelay.max + duration + startLifetime.max; }

  void Play();
  // Stops emitting; living particles finish unless `clear`.
  void Stop(bool clear = false);
  void Clear();
  bool isPlaying() const { return m_playing; }
  bool isEmitting() const;
  // Playing, or particles still alive.
  bool IsAlive() const { return m_playing || !m_particles.empty(); }
  int particleCount() const { return int(m_particles.size()); }
  // Advances by `dt` seconds now (the unscaled animator drives paused effects).
  void Simulate(float dt);
  // Seconds since Play() (including the start delay).
  float time() const { return m_time; }
  // Seeds this system's random choices (deterministic tests and runs).
  void SetSeed(uint32_t seed) { m_rng = seed ? seed : 1; }

  void Draw(const RenderContext& ctx) override;
  bool AddDrawState(DrawHash& hash, const RenderContext& ctx) override;

 protected:
  void OnEnable() override;
  // A pooled effect put away stops and drops its particles, so it plays
  // afresh when taken out again.
  void OnDisable() override { Stop(true); }
  void Update() override;

 private:
  struct Particle {
    Vec3 position;
    Vec3 velocity;
    float age = 0, lifetime = 1;
    float size = 1, rotation = 0;
    Color color;
  };
  float Random01();
  void Emit(int count);

  std::vector<Particle> m_particles;
  bool m_playing = false;
  float m_time = 0;   // since Play
  float m_delay = 0;  // chosen start delay
  float m_emitAccumulator = 0;
  float m_cycleTime = 0;  // time inside the current emission cycle
  int m_nextBurst = 0;
  bool m_emissionDone = false;
  bool m_skipUpdateOnce = false;
  uint32_t m_rng = 0x9e3779b9u;
};
