/*
 * Gives screens default loading and return steps of one frame.
 */
#include "ui/ScreenBase.h"

Task ScreenBase::OnLoading() { co_await NextFrame{}; }

Task ScreenBase::OnPop() { co_await NextFrame{}; }
