#include "run/EnemyActor.h"

#include "platform/GameObject.h"

void EnemyActor::RunEventDestroy(int slotNumber) {
  if (callback_destroy) callback_destroy(objType, slotNumber);
}

void EnemyActor::RunDestroy(bool isDestroy) {
  state = EnemyState::dead;
  if (isDestroy) GameObject::Destroy(gameObject());
}
