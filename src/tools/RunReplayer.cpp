#include "tools/RunReplayer.h"

#include <cinttypes>
#include <cstdio>
#include <string>

#include "platform/Engine.h"
#include "run/BattleManager.h"
#include "ui/Accessibility.h"

std::shared_ptr<RunReplayer> RunReplayer::Install(Engine& engine, const RunRecord& record, std::string path) {
  auto self = std::make_shared<RunReplayer>();
  self->m_record = record;
  self->m_path = std::move(path);
  std::string error;
  self->m_script.Parse(record.inputs, "replay", error);  // checked when the record was loaded
  BattleManager::Instance()->SetNextRunSeed(record.runSeed);
  // The recorded speed, whatever this data folder chose: a replay that
  // played at another speed could never end in the recorded state.
  Accessibility::OverrideGameSpeed(record.speedPercent);
  engine.AddFrameInput([self, &engine](uint64_t frame) { self->Feed(engine, frame); });
  return self;
}

void RunReplayer::Feed(Engine& engine, uint64_t frame) {
  if (m_compared || m_ended) return;
  BattleManager* bm = BattleManager::Instance();
  if (!m_started) {
    if (!bm->IsRunning()) return;
    m_started = true;
    m_origin = frame;
  }
  const int64_t at = int64_t(frame - m_origin);
  if (!bm->IsRunning()) {
    // The run is over and the game goes on (the record's end was not reached: Finish says so).
    m_ended = true;
    if (m_record.hasEnd) engine.RequestQuit(3);
    return;
  }
  m_last = at;
  if (m_record.hasEnd && at >= m_record.endFrame) {
    // The state the recorder noted at this point of its last frame.
    m_compared = true;
    const uint64_t hash = RunStateHash();
    const bool same = at == m_record.endFrame && hash == m_record.endHash;
    std::printf("replay: end frame %" PRId64 ", state hash 0x%016" PRIx64 " %s recorded 0x%016" PRIx64 "\n", at, hash,
                same ? "matches the" : "DIFFERS from the", m_record.endHash);
    engine.RequestQuit(same ? 0 : 3);
    // The recorded inputs of this last frame still belong to it.
  }
  m_script.Feed(engine, uint64_t(at));
}

int RunReplayer::Finish(int rc) const {
  if (m_compared) return rc;
  if (!m_record.hasEnd) {
    // A hand-made record: its inputs were played, but it names no end state.
    std::printf("replay: %s has no '#! end' line: its inputs were played, no end state compared\n", m_path.c_str());
    return rc;
  }
  if (!m_started) {
    std::fprintf(stderr, "game: --replay %s: no run was played, the record ends at frame %" PRId64 "\n", m_path.c_str(),
                 m_record.endFrame);
  } else if (m_ended || !BattleManager::Instance()->IsRunning()) {
    std::fprintf(stderr, "game: --replay %s: run ended at frame %" PRId64 ", the record ends at %" PRId64 "\n",
                 m_path.c_str(), m_last, m_record.endFrame);
  } else {
    std::fprintf(stderr,
                 "game: --replay %s: the replay stopped at frame %" PRId64
                 " with the run under way, the record ends at %" PRId64 "\n",
                 m_path.c_str(), m_last, m_record.endFrame);
  }
  return rc != 0 ? rc : 3;
}
