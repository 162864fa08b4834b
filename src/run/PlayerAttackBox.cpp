#include "run/PlayerAttackBox.h"

void PlayerAttackBox::OnTriggerStay2D(BoxCollider2D&) {}
