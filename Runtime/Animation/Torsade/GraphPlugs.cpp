#include "Runtime/Animation/Torsade/GraphPlugs.h"

#include "Runtime/Animation/Torsade/CRC32.h"

namespace Torsade
{
namespace
{
const char* const kGraphPlugNames[kGraphPlugCount] = {
    "T", "Q", "S", "A", "B", "C", "D", "E", "X", "Y", "Z", "W", "Result", "Min", "Max", "Value", "MinMin", "MinMax",
    "MaxMin", "MaxMax", "In", "Out", "RangeA", "RangeB", "RangeC", "RangeD", "RangeE", "WeightA", "WeightB",
    "WeightC", "WeightD", "WeightE", "OutA", "OutB", "OutC", "OutD", "OutE", "Num", "Den", "Rem", "DampTime",
    "DeltaTime", "PreviousValue", "GravityWeight", "SrcRefX", "DstRefX", "SrcPivotX", "DstPivotX", "RefWeight",
    "PivotWeight", "XI", "XO", "Condition", "StateTime", "StateSpeed", "StateExitTime", "DoTransition",
    "NextStateStartTime", "TransitionDuration", "TransitionOffset", "TransitionStartTime", "StateMachineWeight",
    "TransitionTime", "BlendWeight", "StateWeight", "StabilizeFeet", "RootX", "LeftFoot.WeightT",
    "LeftFoot.WeightR", "RightFoot.WeightT", "RightFoot.WeightR", "ComputeSource", "LookAt", "LeftFootX",
    "RightFootX", "LeftFootSpeedT", "LeftFootSpeedQ", "RightFootSpeedT", "RightFootSpeedQ", "LeftFootStableT",
    "LeftFootStableQ", "RightFootStableT", "RightFootStableQ", "RootSpeedT", "RootSpeedQ", "RootStableT",
    "RootStableQ", "LeftFootProjX", "RightFootProjX", "PlantFeet", "LeftFootSafeX", "RightFootSafeX", "PositionX",
    "PositionY", "PositionZ", "QuaternionX", "QuaternionY", "QuaternionZ", "QuaternionW", "ScaleX", "ScaleY",
    "ScaleZ", "DynamicCurve"};

struct PlugTable
{
    GraphPlug entries[kGraphPlugCount];

    PlugTable()
    {
        for (GraphPlug& entry : entries)
            entry = GraphPlug{0, nullptr};
        for (uint32_t i = 0; i < kGraphPlugCount; ++i)
            entries[i] = GraphPlug{CRC32::Hash(kGraphPlugNames[i]), kGraphPlugNames[i]};
    }
};
} // namespace

const GraphPlug* GraphPlugTable()
{
    // The language's guarded static: racing first calls build it once and all see it complete.
    static const PlugTable table;
    return table.entries;
}

uint32_t GetGraphPlugID(uint32_t index) { return index < kGraphPlugCount ? GraphPlugTable()[index].ID : 0; }
} // namespace Torsade
