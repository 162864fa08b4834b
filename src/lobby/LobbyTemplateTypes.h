#pragma once

// Registers the lobby's behaviours that object templates name (the housing list row).
void RegisterLobbyTemplateTypes();
