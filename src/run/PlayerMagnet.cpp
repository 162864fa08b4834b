#include "run/PlayerMagnet.h"

void PlayerMagnet::OnTriggerStay2D(BoxCollider2D&) {}
