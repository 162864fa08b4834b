#include "tools/RunReplayer.h"

#include <cinttypes>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/Engine.h"
#include "run/BattleManager.h"

void RunReplayer::Install(Engine& engine, const RunRecord& record) {
  // Lives as long as the engine's hook that holds it.
  auto self = std::make_shared<RunReplayer>();
  self->m_record = record;
  std::string error;
  self->m_script.Parse(record.inputs, "replay", error);  // checked when the record was loaded
  BattleManager::Instance()->SetNextRunSeed(record.runSeed);
  engine.AddFrameInput([self, &engine](uint64_t frame) { self->Feed(engine, frame); });
}

void RunReplayer::Feed(Engine& engine, uint64_t frame) {
  if (m_done) return;
  BattleManager* bm = BattleManager::Instance();
  if (!m_started) {
    if (!bm->IsRunning()) return;
    m_started = true;
    m_origin = frame;
  }
  const int64_t at = int64_t(frame - m_origin);
  if (!bm->IsRunning()) {
    m_done = true;
    if (!m_record.hasEnd) return;  // nothing to compare: the run simply ends
    std::printf("replay: the run ended at frame %" PRId64 ", before the recorded end frame %" PRId64 "\n", at,
                m_record.endFrame);
    engine.RequestQuit(3);
    return;
  }
  if (m_record.hasEnd && at >= m_record.endFrame) {
    // The state the recorder noted at this point of its last frame.
    m_done = true;
    const uint64_t hash = RunStateHash();
    const bool same = at == m_record.endFrame && hash == m_record.endHash;
    std::printf("replay: end frame %" PRId64 ", state hash 0x%016" PRIx64 " %s recorded 0x%016" PRIx64 "\n", at, hash,
                same ? "matches the" : "DIFFERS from the", m_record.endHash);
    engine.RequestQuit(same ? 0 : 3);
    // The recorded inputs of this last frame still belong to it.
  }
  m_script.Feed(engine, uint64_t(at));
}
