/*
 * Gives animation events a method without arguments that forwards to GameObject::Destroy.
 */
#include "ui/AutoDestroyObject.h"

#include "platform/GameObject.h"

void AutoDestroyObject::DestroyObject() { GameObject::Destroy(gameObject()); }
