/*
 * Supplies the default loading and return steps, each of which finishes after a one-frame wait.
 */
#include "ui/ScreenBase.h"

#include "platform/TemplateTypeRegistrar.h"

Task ScreenBase::OnLoading() { co_await NextFrame{}; }

Task ScreenBase::OnPop() { co_await NextFrame{}; }

namespace {
const TemplateTypeRegistrar<ScreenBase> registrar("ScreenBase");
}  // namespace
