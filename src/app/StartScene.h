#pragma once

#include "platform/Component.h"
#include "platform/Task.h"

// The boot routine, on the start scene's object. Frame 0: device options,
// the services' dependency check, logging off, table loading; then, in the
// frame the tables finish: utilities, localisation, stage 1, the intro
// screen and the games service. Afterwards it stays and does nothing.
class StartScene : public Component {
 public:
  bool finished() const { return m_finished; }

 protected:
  void Start() override;

 private:
  Task coBoot();
  static void InitGPGS();
  bool m_finished = false;
};
