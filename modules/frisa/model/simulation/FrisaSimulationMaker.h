#pragma once

class CFrisaSimulation;

// Where the module gets its simulation objects: a plain CFrisaSimulation,
// unless another maker is installed (tests install one of a subclass).
using FrisaSimulationMaker = CFrisaSimulation *(*)();

CFrisaSimulation *MakeFrisaSimulation();
// Installs the maker (null: the plain one) and returns the one before.
FrisaSimulationMaker ReplaceFrisaSimulationMaker(FrisaSimulationMaker maker);
