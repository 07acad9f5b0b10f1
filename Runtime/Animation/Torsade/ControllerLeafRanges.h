#pragma once
// Whether every state's clip leaves lie inside the controller's clip list: a motion set's leaves start at
// its m_IndexOffset and run over its blend tree's leaves and its m_IDArray.
#include <cstdint>
#include <string>

namespace Torsade
{
struct ControllerConstant;

// Empty when they do; else which state and motion set pass the list.
std::string CheckControllerLeafRanges(const ControllerConstant& controller, uint32_t clipCount);
} // namespace Torsade
