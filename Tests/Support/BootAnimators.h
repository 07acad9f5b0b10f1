#pragma once
// The boot bundle's animator controllers for tests: built once from the same text sources the bundle is written
// from (the clips of each controller's list, its rig), and given to the engine Animator behind a script one.
#include <string>

namespace OrvelEngine
{
class Animator;
}

namespace bootanimators
{
// False (with the reason in error) when a source cannot be read or built.
bool UseFishController(OrvelEngine::Animator* animator, std::string& error);
bool UseCannonController(OrvelEngine::Animator* animator, std::string& error);
bool UseUpgradeEffectController(OrvelEngine::Animator* animator, std::string& error);
} // namespace bootanimators
