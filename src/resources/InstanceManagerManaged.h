#pragma once

#include "platform/Component.h"

// Marks an object made by the instance pool, so that returning a hierarchy
// finds every pooled object inside it. No state.
class InstanceManagerManaged : public Component {};
