#pragma once

// Registers the lobby's template types (mission popup and rows, lucky box
// label, advertisement boxes) with the template registry.
void RegisterLobbyTemplateTypes();
