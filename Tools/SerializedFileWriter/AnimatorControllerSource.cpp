#include "Tools/SerializedFileWriter/AnimatorControllerSource.h"

#include <cstring>
#include <functional>
#include <sstream>

#include "Runtime/Animation/AnimatorController.h"
#include "Runtime/Animation/Torsade/ControllerConstant.h"
#include "Runtime/Animation/Torsade/HumanPoseOps.h"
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
    float offset = 0.0f;  // normalized start time in TO
};

struct SourceState
{
    std::string name;
    int32_t clip = -1;
    bool loop = false;
    bool mirror = false;
    bool footIK = true;
    std::string treeParameter;                       // a 1D blend tree on this float parameter
    std::vector<std::pair<int32_t, float>> children;  // clip position and threshold, clips consecutive
};

struct SourceLayer
{
    std::string name = "Base Layer";
    bool additive = false;
    float weight = 1.0f;
    std::vector<std::string> mask;  // paths the layer writes; none: every value
    std::vector<std::pair<uint32_t, uint32_t>> body;  // human-pose mask bit ranges; none: the whole body
    std::vector<SourceState> states;
    std::vector<SourceTransition> transitions;
};

struct SourceController
{
    std::string name;
    std::vector<int32_t> clips;
    std::vector<std::pair<std::string, bool>> bools;
    std::vector<std::pair<std::string, float>> floats;
    std::vector<SourceLayer> layers;
};

uint32_t Hash(const std::string& text)
{
    return CRC32::Hash(text);
}

int32_t FindState(const SourceLayer& source, const std::string& name)
{
    for (size_t i = 0; i < source.states.size(); ++i)
        if (source.states[i].name == name)
            return int32_t(i);
    return -1;
}

SourceLayer& CurrentLayer(SourceController& source)
{
    if (source.layers.empty())
        source.layers.emplace_back();
    return source.layers.back();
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
        else if (word == "float")
        {
            std::string name;
            float value = 0.0f;
            ok = bool(words >> name >> value);
            source.floats.push_back({name, value});
        }
        else if (word == "layer")
        {
            SourceLayer layer;
            ok = bool(words >> layer.name);
            std::string option;
            while (ok && words >> option)
                if (option == "additive")
                    layer.additive = true;
                else if (option == "weight")
                    ok = bool(words >> layer.weight);
                else
                    ok = false;
            source.layers.push_back(layer);
        }
        else if (word == "mask")
        {
            std::string path;
            ok = bool(words >> path);
            CurrentLayer(source).mask.push_back(path == "-" ? "" : path);
        }
        else if (word == "body")
        {
            std::pair<uint32_t, uint32_t> bits;
            ok = bool(words >> bits.first >> bits.second) && bits.first <= bits.second &&
                 bits.second <= kMaskRightFingersBit;
            CurrentLayer(source).body.push_back(bits);
        }
        else if (word == "state" || word == "tree")
        {
            SourceLayer& layer = CurrentLayer(source);
            SourceState state;
            std::string clip, flag;
            if (word == "state")
            {
                ok = bool(words >> state.name >> clip);
                state.clip = clip == "-" ? -1 : std::atoi(clip.c_str());
                while (ok && words >> flag)
                    if (flag == "loop")
                        state.loop = true;
                    else if (flag == "mirror")
                        state.mirror = true;
                    else if (flag == "no-foot-ik")
                        state.footIK = false;
                    else
                        ok = false;
            }
            else
            {
                ok = bool(words >> state.name >> state.treeParameter);
                std::pair<int32_t, float> child;
                while (ok && words >> flag)
                {
                    if (flag == "loop")
                    {
                        state.loop = true;
                        break;
                    }
                    child.first = std::atoi(flag.c_str());
                    ok = bool(words >> child.second) &&
                         (state.children.empty() || child.first == state.children.back().first + 1);
                    state.children.push_back(child);
                }
                ok = ok && state.children.size() >= 2;
                state.clip = ok ? state.children.back().first : -1;
            }
            ok = ok && (state.clip < int32_t(source.clips.size()));
            layer.states.push_back(state);
        }
        else if (word == "transition" || word == "any")
        {
            SourceLayer& layer = CurrentLayer(source);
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
            std::string option;
            if (ok && words >> option)
                ok = option == "offset" && bool(words >> transition.offset);
            ok = ok && FindState(layer, transition.to) != -1 &&
                 (transition.from.empty() || FindState(layer, transition.from) != -1);
            layer.transitions.push_back(transition);
        }
        else
            ok = false;
        if (!ok)
        {
            error = "line " + std::to_string(number) + ": cannot read '" + line + "'";
            return false;
        }
    }
    bool states = !source.layers.empty();
    for (const SourceLayer& layer : source.layers)
        states = states && !layer.states.empty();
    if (source.name.empty() || !states)
    {
        error = "a controller needs a name and a state in each layer";
        return false;
    }
    return true;
}

template <class T>
T* NewRecord(memory::Allocator& allocator, OffsetPtr<T>& pointer)
{
    return EnsureBlobRecord(allocator, pointer);
}

TransitionConstant* BuildTransition(memory::Allocator& allocator, const SourceLayer& source,
                                    const SourceTransition& transition, OffsetPtr<TransitionConstant>& pointer)
{
    TransitionConstant* constant = NewRecord(allocator, pointer);
    constant->m_DestinationState = uint32_t(FindState(source, transition.to));
    constant->m_ID = Hash((transition.from.empty() ? "Any State" : transition.from) + " -> " + transition.to);
    constant->m_TransitionDuration = transition.duration;
    constant->m_TransitionOffset = transition.offset;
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

// The state's motion: one clip, or a 1D blend tree whose root node weighs its leaf clips by the parameter.
void BuildMotion(memory::ChainedAllocator& allocator, const SourceController& source, const SourceState& from,
                 StateConstant& state, const std::function<uint32_t(const std::string&)>& name)
{
    int32_t* treeIndex = static_cast<int32_t*>(allocator.Allocate(sizeof(int32_t), 4));
    LeafInfoConstant* leaves = new (allocator.Allocate(sizeof(LeafInfoConstant), 8)) LeafInfoConstant();
    state.m_BlendTreeConstantIndexArray.Set(treeIndex);
    state.m_LeafInfoArray.Set(leaves);
    *treeIndex = -1;
    if (from.clip < 0)
        return;
    *treeIndex = 0;
    std::vector<std::pair<int32_t, float>> clips = from.children;
    if (clips.empty())
        clips.push_back({from.clip, 0.0f});
    const bool tree = !from.treeParameter.empty();
    uint32_t* ids = AllocateBlobArray(allocator, leaves->m_IDArray, clips.size());
    leaves->m_IndexOffset = uint32_t(clips.front().first);
    OffsetPtr<BlendTreeConstant>* trees = AllocateBlobArray(allocator, state.m_BlendTreeConstantArray, 1);
    BlendTreeConstant* constant = NewRecord(allocator, trees[0]);
    const size_t nodeCount = clips.size() + (tree ? 1 : 0);
    OffsetPtr<BlendTreeNodeConstant>* nodes = AllocateBlobArray(allocator, constant->m_NodeArray, nodeCount);
    if (tree)
    {
        BlendTreeNodeConstant* root = NewRecord(allocator, nodes[0]);
        root->m_BlendType = 0;
        root->m_BlendEventID = name(from.treeParameter);
        uint32_t* children = AllocateBlobArray(allocator, root->m_ChildIndices, clips.size());
        Blend1dDataConstant* data = NewRecord(allocator, root->m_Blend1dData);
        float* thresholds = AllocateBlobArray(allocator, data->m_ChildThresholdArray, clips.size());
        for (size_t c = 0; c < clips.size(); ++c)
        {
            children[c] = uint32_t(c + 1);
            thresholds[c] = clips[c].second;
        }
    }
    for (size_t c = 0; c < clips.size(); ++c)
    {
        const uint32_t clipID = Hash(std::to_string(source.clips[size_t(clips[c].first)]));
        ids[c] = clipID;
        BlendTreeNodeConstant* leaf = NewRecord(allocator, nodes[c + (tree ? 1 : 0)]);
        leaf->m_ClipID = clipID;
        leaf->m_ClipIndex = uint32_t(c);
        leaf->m_Duration = 1.0f;
    }
}

void BuildLayer(memory::ChainedAllocator& allocator, const SourceController& source, const SourceLayer& layerSource,
                uint32_t index, OffsetPtr<LayerConstant>& layerPointer, OffsetPtr<StateMachineConstant>& machinePointer,
                const std::function<uint32_t(const std::string&)>& name)
{
    LayerConstant* layer = NewRecord(allocator, layerPointer);
    layer->m_Binding = name(layerSource.name);
    layer->m_DefaultWeight = layerSource.weight;
    layer->m_LayerBlendingMode = layerSource.additive ? 1 : 0;
    layer->m_StateMachineIndex = index;
    if (layerSource.body.empty())
        layer->m_BodyMask = HumanPoseMask{0xFFFFFFFFu, (1u << (kMaskRightFingersBit - 31)) - 1u};
    for (const auto& [first, last] : layerSource.body)
        for (uint32_t bit = first; bit <= last; ++bit)
            HumanPoseMaskSet(layer->m_BodyMask, bit, true);
    if (!layerSource.mask.empty())
    {
        SkeletonMask* mask = NewRecord(allocator, layer->m_SkeletonMask);
        SkeletonMaskElement* elements = AllocateBlobArray(allocator, mask->m_Data, layerSource.mask.size());
        for (size_t m = 0; m < layerSource.mask.size(); ++m)
        {
            elements[m].m_PathHash = Hash(layerSource.mask[m]);
            elements[m].m_Weight = 1.0f;
        }
    }

    StateMachineConstant* machine = NewRecord(allocator, machinePointer);
    machine->m_MotionSetCount = 1;
    OffsetPtr<StateConstant>* states =
        AllocateBlobArray(allocator, machine->m_StateConstantArray, layerSource.states.size());
    for (size_t s = 0; s < layerSource.states.size(); ++s)
    {
        const SourceState& from = layerSource.states[s];
        StateConstant* state = NewRecord(allocator, states[s]);
        state->m_NameID = name(from.name);
        state->m_PathID = name(layerSource.name + "." + from.name);
        state->m_Loop = from.loop;
        state->m_Mirror = from.mirror;
        state->m_IKOnFeet = from.footIK;
        state->m_MotionSetCount = 1;
        BuildMotion(allocator, source, from, *state, name);
        size_t own = 0;
        for (const SourceTransition& transition : layerSource.transitions)
            own += transition.from == from.name ? 1 : 0;
        OffsetPtr<TransitionConstant>* transitions =
            AllocateBlobArray(allocator, state->m_TransitionConstantArray, own);
        size_t t = 0;
        for (const SourceTransition& transition : layerSource.transitions)
            if (transition.from == from.name)
                BuildTransition(allocator, layerSource, transition, transitions[t++]);
    }
    size_t any = 0;
    for (const SourceTransition& transition : layerSource.transitions)
        any += transition.from.empty() ? 1 : 0;
    OffsetPtr<TransitionConstant>* anyTransitions =
        AllocateBlobArray(allocator, machine->m_AnyStateTransitionConstantArray, any);
    size_t t = 0;
    for (const SourceTransition& transition : layerSource.transitions)
        if (transition.from.empty())
            BuildTransition(allocator, layerSource, transition, anyTransitions[t++]);
}

void BuildConstant(const SourceController& source, AnimatorController& controller)
{
    memory::ChainedAllocator& allocator = controller.GetBlobAllocator();
    ControllerConstant& constant = *controller.EditControllerConstant();
    AnimatorController::NameTable& names = controller.EditNameTable();
    const std::function<uint32_t(const std::string&)> name = [&](const std::string& text) {
        names.emplace(Hash(text), text);
        return Hash(text);
    };

    const size_t layerCount = source.layers.size();
    OffsetPtr<LayerConstant>* layers = AllocateBlobArray(allocator, constant.m_LayerArray, layerCount);
    OffsetPtr<StateMachineConstant>* machines = AllocateBlobArray(allocator, constant.m_StateMachineArray, layerCount);
    for (size_t l = 0; l < layerCount; ++l)
        BuildLayer(allocator, source, source.layers[l], uint32_t(l), layers[l], machines[l], name);

    // Parameters: the bools first, then the floats, each numbered within its kind.
    ValueArrayConstant* values = NewRecord(allocator, constant.m_Values);
    ValueConstant* entries =
        AllocateBlobArray(allocator, values->m_ValueArray, source.bools.size() + source.floats.size());
    ValueArray* defaults = NewRecord(allocator, constant.m_DefaultValues);
    bool* flags = AllocateBlobArray(allocator, defaults->m_BoolValues, source.bools.size());
    float* floats = AllocateBlobArray(allocator, defaults->m_FloatValues, source.floats.size());
    for (size_t b = 0; b < source.bools.size(); ++b)
    {
        entries[b].m_ID = name(source.bools[b].first);
        entries[b].m_Type = kBoolType;
        entries[b].m_Index = uint32_t(b);
        flags[b] = source.bools[b].second;
    }
    for (size_t f = 0; f < source.floats.size(); ++f)
    {
        ValueConstant& entry = entries[source.bools.size() + f];
        entry.m_ID = name(source.floats[f].first);
        entry.m_Type = kFloatType;
        entry.m_Index = uint32_t(f);
        floats[f] = source.floats[f].second;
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
