#pragma once

// Closes every view of the simulation manager, which destroys the
// simulations it holds, and runs the deletions scheduled meanwhile, so that
// each test starts with empty registries.
void ResetSimulationManager();

// Removes every variable of the variable registry.
void ResetVariableManager();
