#include "Tools/SerializedFileWriter/AnimatorControllerSource.h"

#include <cstring>
#include <sstream>

#include "Runtime/Animation/AnimatorController.h"
#include "Runtime/Animation/Torsade/ControllerConstant.h"
#include "Runtime/Animation/Torsade/CRC32.h"
#include "Runtime/Animation/Torsade/ValueArray.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"

namespace
{
using namespace Torsade;

struct SourceTransition
{
    std::string from;  // empty: any state
    std::string to;
    std::string parameter;  // empty: exit time
    float exitTime = 0.0f;
    float duration = 0.0f;
};

struct SourceState
{
    std::string name;
    int32_t clip = -1;
    bool loop = false;
};

struct SourceController
{
    std::string name;
    std::string layer = "Base Layer";
    std::vector<int32_t> clips;
    std::vector<std::pair<std::string, bool>> bools;
    std::vector<SourceState> states;
    std::vector<SourceTransition> transitions;
};

uint32_t Hash(const std::string& text)
{
    return CRC32::Hash(text);
}

int32_t FindState(const SourceController& source, const std::string& name)
{
    for (size_t i = 0; i < source.states.size(); ++i)
        if (source.states[i].name == name)
            return int32_t(i);
    return -1;
}

bool ParseController(const std::string& text, SourceController& source, std::string& error)
{
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line))
    {
        ++number;
        std::istringstream words(line);
        std::string word;
        if (!(words >> word) || word[0] == '#')
            continue;
        bool ok = true;
        if (word == "name")
            ok = bool(words >> source.name);
        else if (word == "clip")
        {
            int32_t id = 0;
            ok = bool(words >> id);
            source.clips.push_back(id);
        }
        else if (word == "bool")
        {
            std::string name;
            int value = 0;
            ok = bool(words >> name >> value);
            source.bools.push_back({name, value != 0});
        }
        else if (word == "layer")
            ok = bool(words >> source.layer);
        else if (word == "state")
        {
            SourceState state;
            std::string clip, flag;
            ok = bool(words >> state.name >> clip);
            state.clip = clip == "-" ? -1 : std::atoi(clip.c_str());
            state.loop = words >> flag && flag == "loop";
            ok = ok && (state.clip < int32_t(source.clips.size()));
            source.states.push_back(state);
        }
        else if (word == "transition" || word == "any")
        {
            SourceTransition transition;
            std::string how;
            if (word == "transition")
                ok = bool(words >> transition.from);
            ok = ok && bool(words >> transition.to >> how);
            if (how == "if")
                ok = ok && bool(words >> transition.parameter);
            else if (how == "exit")
                ok = ok && bool(words >> transition.exitTime);
            else
                ok = false;
            ok = ok && bool(words >> transition.duration);
            ok = ok && FindState(source, transition.to) != -1 &&
                 (transition.from.empty() || FindState(source, transition.from) != -1);
            source.transitions.push_back(transition);
        }
        else
            ok = false;
        if (!ok)
        {
            error = "line " + std::to_string(number) + ": cannot read '" + line + "'";
            return false;
        }
    }
    if (source.name.empty() || source.states.empty())
    {
        error = "a controller needs a name and a state";
        return false;
    }
    return true;
}

template <class T>
T* NewRecord(memory::Allocator& allocator, OffsetPtr<T>& pointer)
{
    return EnsureBlobRecord(allocator, pointer);
}

TransitionConstant* BuildTransition(memory::Allocator& allocator, const SourceController& source,
                                    const SourceTransition& transition, OffsetPtr<TransitionConstant>& pointer)
{
    TransitionConstant* constant = NewRecord(allocator, pointer);
    constant->m_DestinationState = uint32_t(FindState(source, transition.to));
    constant->m_ID = Hash((transition.from.empty() ? "Any State" : transition.from) + " -> " + transition.to);
    constant->m_TransitionDuration = transition.duration;
    constant->m_Atomic = true;
    OffsetPtr<ConditionConstant>* conditions = AllocateBlobArray(allocator, constant->m_ConditionConstantArray, 1);
    ConditionConstant* condition = NewRecord(allocator, conditions[0]);
    if (transition.parameter.empty())
    {
        condition->m_ConditionMode = 5;
        condition->m_ExitTime = transition.exitTime;
    }
    else
    {
        condition->m_ConditionMode = 1;
        condition->m_EventID = Hash(transition.parameter);
    }
    return constant;
}

void BuildConstant(const SourceController& source, AnimatorController& controller)
{
    memory::ChainedAllocator& allocator = controller.GetBlobAllocator();
    ControllerConstant& constant = *controller.EditControllerConstant();
    AnimatorController::NameTable& names = controller.EditNameTable();
    auto name = [&](const std::string& text) {
        names.emplace(Hash(text), text);
        return Hash(text);
    };

    OffsetPtr<LayerConstant>* layers = AllocateBlobArray(allocator, constant.m_LayerArray, 1);
    LayerConstant* layer = NewRecord(allocator, layers[0]);
    layer->m_Binding = name(source.layer);
    layer->m_DefaultWeight = 1.0f;

    OffsetPtr<StateMachineConstant>* machines = AllocateBlobArray(allocator, constant.m_StateMachineArray, 1);
    StateMachineConstant* machine = NewRecord(allocator, machines[0]);
    machine->m_MotionSetCount = 1;
    OffsetPtr<StateConstant>* states = AllocateBlobArray(allocator, machine->m_StateConstantArray, source.states.size());
    for (size_t s = 0; s < source.states.size(); ++s)
    {
        const SourceState& from = source.states[s];
        StateConstant* state = NewRecord(allocator, states[s]);
        state->m_NameID = name(from.name);
        state->m_PathID = name(source.layer + "." + from.name);
        state->m_Loop = from.loop;
        state->m_MotionSetCount = 1;
        int32_t* treeIndex = static_cast<int32_t*>(allocator.Allocate(sizeof(int32_t), 4));
        LeafInfoConstant* leaves = new (allocator.Allocate(sizeof(LeafInfoConstant), 8)) LeafInfoConstant();
        state->m_BlendTreeConstantIndexArray.Set(treeIndex);
        state->m_LeafInfoArray.Set(leaves);
        *treeIndex = -1;
        if (from.clip >= 0)
        {
            *treeIndex = 0;
            const uint32_t clipID = Hash(std::to_string(source.clips[size_t(from.clip)]));
            uint32_t* ids = AllocateBlobArray(allocator, leaves->m_IDArray, 1);
            ids[0] = clipID;
            leaves->m_IndexOffset = uint32_t(from.clip);
            OffsetPtr<BlendTreeConstant>* trees = AllocateBlobArray(allocator, state->m_BlendTreeConstantArray, 1);
            BlendTreeConstant* tree = NewRecord(allocator, trees[0]);
            OffsetPtr<BlendTreeNodeConstant>* nodes = AllocateBlobArray(allocator, tree->m_NodeArray, 1);
            BlendTreeNodeConstant* leaf = NewRecord(allocator, nodes[0]);
            leaf->m_ClipID = clipID;
            leaf->m_ClipIndex = 0;
            leaf->m_Duration = 1.0f;
        }
        size_t own = 0;
        for (const SourceTransition& transition : source.transitions)
            own += transition.from == from.name ? 1 : 0;
        OffsetPtr<TransitionConstant>* transitions = AllocateBlobArray(allocator, state->m_TransitionConstantArray, own);
        size_t t = 0;
        for (const SourceTransition& transition : source.transitions)
            if (transition.from == from.name)
                BuildTransition(allocator, source, transition, transitions[t++]);
    }
    size_t any = 0;
    for (const SourceTransition& transition : source.transitions)
        any += transition.from.empty() ? 1 : 0;
    OffsetPtr<TransitionConstant>* anyTransitions =
        AllocateBlobArray(allocator, machine->m_AnyStateTransitionConstantArray, any);
    size_t t = 0;
    for (const SourceTransition& transition : source.transitions)
        if (transition.from.empty())
            BuildTransition(allocator, source, transition, anyTransitions[t++]);

    ValueArrayConstant* values = NewRecord(allocator, constant.m_Values);
    ValueConstant* entries = AllocateBlobArray(allocator, values->m_ValueArray, source.bools.size());
    ValueArray* defaults = NewRecord(allocator, constant.m_DefaultValues);
    bool* flags = AllocateBlobArray(allocator, defaults->m_BoolValues, source.bools.size());
    for (size_t b = 0; b < source.bools.size(); ++b)
    {
        entries[b].m_ID = name(source.bools[b].first);
        entries[b].m_Type = kBoolType;
        entries[b].m_Index = uint32_t(b);
        flags[b] = source.bools[b].second;
    }
}
} // namespace

bool BuildAnimatorControllerFromText(const std::string& text, AnimatorController& controller,
                                     std::vector<int32_t>& clipLocalIDs, std::string& error)
{
    SourceController source;
    if (!ParseController(text, source, error))
        return false;
    controller.SetName(source.name.c_str());
    BuildConstant(source, controller);
    clipLocalIDs = source.clips;
    return true;
}

bool AnimatorControllerFixtureBody(const std::string& text, std::vector<uint8_t>& body, std::string& error)
{
    AnimatorController* controller = static_cast<AnimatorController*>(
        Object::CreateObjectByClassID(AnimatorController::kClassID, 0, kMemAnimation, kCreateObjectDefault));
    if (controller == nullptr)
    {
        error = "no animator controller class";
        return false;
    }
    std::vector<int32_t> clips;
    const bool built = BuildAnimatorControllerFromText(text, *controller, clips, error);
    body.clear();
    if (built)
        WriteObjectToMemory(*controller, body, kNoTransferInstructionFlags);
    DeleteObjectImmediately(controller);
    if (!built)
        return false;
    // The clip list is written empty (its count last); the references to the file's own objects follow.
    body.resize(body.size() - 4);
    auto append = [&](int32_t value) {
        const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&value);
        body.insert(body.end(), bytes, bytes + 4);
    };
    append(int32_t(clips.size()));
    for (int32_t localID : clips)
    {
        append(0);
        append(localID);
    }
    return true;
}
