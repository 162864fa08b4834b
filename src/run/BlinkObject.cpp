#include "run/BlinkObject.h"

void BlinkObject::Set(GameObject*, std::function<void()> callback) { m_callback = std::move(callback); }
void BlinkObject::OnDisable() {}
Task BlinkObject::coCountdown() { co_return; }
void BlinkObject::ShowAll() {}
