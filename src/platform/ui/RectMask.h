#pragma once

#include "platform/Component.h"

// Clips everything below its object to the object's rectangle (a scroll
// list's viewport).
class RectMask : public Component {};
