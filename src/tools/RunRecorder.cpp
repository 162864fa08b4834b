/*
 * Logs the key and pointer changes of one run as script steps and writes them out as a RunRecord.
 * Each OnInput call first settles where the run stands: waiting, just begun (stage, seeds and
 * speed are copied once) or over. While the run lasts it appends that frame's steps through Add
 * and overwrites the end frame and hash, so the last pair stands when the run stops. Finish then
 * saves the record.
 */
#include "tools/RunRecorder.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <memory>

#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Input.h"
#include "platform/InputScript.h"
#include "platform/Window.h"
#include "run/BattleManager.h"

RunRecorder* RunRecorder::Install(Engine& engine, std::string path) {
  return static_cast<RunRecorder*>(engine.AddSystem(std::make_unique<RunRecorder>(engine, std::move(path))));
}

void RunRecorder::Add(int64_t frame, const std::string& step) {
  m_record.inputs += std::to_string(frame) + " " + step + "\n";
  ++m_steps;
}

void RunRecorder::OnInput() {
  if (m_ended) return;
  BattleManager* bm = BattleManager::Instance();
  if (!m_started) {
    if (!bm->IsRunning()) return;
    m_started = true;
    // Frames are stored relative to this one: with an origin of 500, engine frame 512 is written
    // as 12.
    m_origin = m_engine.frame();
    m_record.stage = bm->CurrentStageIndex();
    m_record.runSeed = bm->RunSeed();
    m_record.speedPercent = bm->RunSpeedPercent();
    m_record.hasEngineSeed = m_engine.options().hasSeed;
    m_record.engineSeed = m_engine.options().seed;
  } else if (!bm->IsRunning()) {
    m_ended = true;  // the run is over: the end state noted last frame stands
    return;
  }
  const int64_t frame = int64_t(m_engine.frame() - m_origin);
  for (int k = 0; k < int(Key::Count); ++k) {
    const Key key = Key(k);
    if (Input::GetKeyDown(key)) Add(frame, std::string("press ") + InputScript::KeyName(key));
    if (Input::GetKeyUp(key)) Add(frame, std::string("release ") + InputScript::KeyName(key));
  }
  // Pointer positions in design pixels from the top left, as scripts write them.
  const Window& w = m_engine.window();
  const Vec2 p = Input::pointerPosition();
  const float x = w.width() > 0 ? p.x * float(Window::DesignWidth) / float(w.width()) : p.x;
  // The y axis is flipped as well as scaled: a pointer at 100 in a window 1000 high lands at nine
  // tenths of the design height.
  const float y = w.height() > 0 ? (float(w.height()) - p.y) * float(Window::DesignHeight) / float(w.height()) : p.y;
  char at[64];
  std::snprintf(at, sizeof at, "%.2f %.2f", x, y);
  if (Input::pointerPressed()) Add(frame, std::string("down ") + at);
  // The down step already carries the position in the frame of the press; later frames add a move
  // only when the raw position changed.
  if (Input::pointerHeld() && !Input::pointerPressed() && (p.x != m_lastPointer.x || p.y != m_lastPointer.y))
    Add(frame, std::string("move ") + at);
  if (Input::pointerReleased()) Add(frame, std::string("up ") + at);
  m_lastPointer = p;

  m_record.hasEnd = true;
  m_record.endFrame = frame;
  m_record.endHash = RunStateHash();
}

bool RunRecorder::Finish() {
  if (!m_started) {
    std::fprintf(stderr, "game: --record %s: no run was played, nothing recorded\n", m_path.c_str());
    return false;
  }
  if (!Files::WriteFileAtomic(m_path, m_record.Text())) {
    std::fprintf(stderr, "game: --record %s: cannot be written\n", m_path.c_str());
    return false;
  }
  std::printf("record: %s: stage %d, speed %d %%, %d inputs, end frame %" PRId64 ", state hash 0x%016" PRIx64 "\n",
              m_path.c_str(), m_record.stage, m_record.speedPercent, m_steps, m_record.endFrame, m_record.endHash);
  return true;
}
