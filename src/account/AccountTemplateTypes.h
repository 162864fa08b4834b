#pragma once

// Registers the account's behaviours that object templates name (the house picture).
void RegisterAccountTemplateTypes();
