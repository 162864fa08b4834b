#pragma once

// Registers the components of the platform services' own interface (the
// house advertisement overlay) with the template registry. Called once at
// start-up after the engine's and the interface's types; calling it again
// is harmless.
void RegisterServicesTemplateTypes();
