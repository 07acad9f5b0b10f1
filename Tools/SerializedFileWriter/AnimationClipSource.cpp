#include "Tools/SerializedFileWriter/AnimationClipSource.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <sstream>

#include "Runtime/Animation/AnimationBindingRegistry.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/Torsade/CRC32.h"
#include "Runtime/Animation/Torsade/ClipMuscleConstant.h"
#include "Runtime/Animation/Torsade/GenericBindingNames.h"
#include "Runtime/Animation/Torsade/MuscleChannels.h"
#include "Runtime/Animation/Torsade/VectorMath.h"
#include "Runtime/Rendering/RendererAnimationBinding.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"

namespace
{
struct TransformProperty
{
    const char* name;
    uint32_t attribute;
    size_t count;
};
const TransformProperty kTransformProperties[] = {
    {"m_LocalPosition", 1, 3}, {"m_LocalRotation", 2, 4}, {"m_LocalScale", 3, 3}};

constexpr uint16_t kAnimatorClassID = 95;
constexpr uint16_t kMeshRendererClassID = 23;
constexpr uint8_t kAnimatorMotionBinding = 8;
const char kMaterialPropertyPrefix[] = "material.";

bool IsMaterialProperty(const std::string& attribute)
{
    return attribute.compare(0, sizeof(kMaterialPropertyPrefix) - 1, kMaterialPropertyPrefix) == 0;
}

// A curve on "material.NAME[.C]" animates a material property of the mesh renderer at its path, through the
// renderer's property binding, which parses the attribute as the engine reads it (the writer registers the
// renderer's bindings); false when it does not parse or the binding is not there.
bool MaterialPropertyBinding(const std::string& attribute, GenericBinding& binding)
{
    IAnimationBinding* property =
        GetAnimationBindingRegistry().GetCustomBinding(kRendererMaterialPropertyBindingType);
    if (property == nullptr || !property->ParseAttribute(attribute, binding))
        return false;
    binding.classID = kMeshRendererClassID;
    binding.customType = uint8_t(kRendererMaterialPropertyBindingType);
    return true;
}

// The muscle-clip channel a curve of the root ("-") feeds: its attribute, underscores read as spaces, is the
// channel's name ("MotionT.x", "RootT.y", "Right_Arm_Down-Up" ...); -1 for any other curve.
int32_t ChannelSlot(const std::string& path, const std::string& attribute)
{
    if (path != "-")
        return -1;
    // The channel names are the animation module's; a writer that never started the module builds them here.
    static const bool named = (Torsade::InitGenericBindingNames(), true);
    (void)named;
    std::string name = attribute;
    std::replace(name.begin(), name.end(), '_', ' ');
    return Torsade::FindGenericBindingSlot(CRC32::Hash(name));
}

struct MuscleCurve
{
    std::string path;
    std::string attribute;
    std::vector<std::vector<float>> cubics;  // T C0 C1 C2 C3
    std::vector<float> samples;
    float constant = 0.0f;
};

struct MuscleSource
{
    float start = 0.0f;
    float stop = 1.0f;
    bool loop = false;
    float denseRate = 30.0f;
    uint32_t cutWords = 0;
    std::vector<MuscleCurve> streamed, dense, constants;
};

float CubicAt(const std::vector<float>& key, float time)
{
    const float dt = time - key[0];
    return ((key[1] * dt + key[2]) * dt + key[3]) * dt + key[4];
}

// The value of a streamed curve at a time: its last key at or before it.
float StreamedAt(const MuscleCurve& curve, float time)
{
    const std::vector<float>* last = curve.cubics.empty() ? nullptr : &curve.cubics.front();
    for (const std::vector<float>& key : curve.cubics)
        if (key[0] <= time)
            last = &key;
    return last != nullptr ? CubicAt(*last, time) : 0.0f;
}

bool BuildMuscleClip(const MuscleSource& source, AnimationClip& clip, std::string& error)
{
    using namespace Torsade;
    memory::ChainedAllocator& allocator = clip.GetBlobAllocator();
    ClipMuscleConstant& muscle = clip.EditMuscleClip();
    muscle.m_StartTime = source.start;
    muscle.m_StopTime = source.stop;
    muscle.m_LoopTime = source.loop;
    Clip& data = *EnsureBlobRecord(allocator, muscle.m_Clip);

    // Streamed frames: every key time in order, then one frame after all of them.
    std::map<float, std::vector<std::pair<uint32_t, const std::vector<float>*>>> frames;
    for (uint32_t curve = 0; curve < source.streamed.size(); ++curve)
        for (const std::vector<float>& key : source.streamed[curve].cubics)
            frames[key[0]].push_back({curve, &key});
    std::vector<uint32_t> words;
    const auto word = [&words](float value) {
        uint32_t bits;
        std::memcpy(&bits, &value, 4);
        words.push_back(bits);
    };
    for (const auto& [time, keys] : frames)
    {
        word(time);
        words.push_back(uint32_t(keys.size()));
        for (const auto& [curve, key] : keys)
        {
            words.push_back(curve);
            for (int c = 1; c <= 4; ++c)
                word((*key)[size_t(c)]);
        }
    }
    if (!frames.empty())
    {
        word(std::numeric_limits<float>::infinity());
        words.push_back(0);
    }
    words.resize(words.size() - std::min<size_t>(source.cutWords, words.size()));
    if (uint32_t* stored = AllocateBlobArray(allocator, data.m_StreamedClip.data, words.size()))
        std::copy(words.begin(), words.end(), stored);
    data.m_StreamedClip.curveCount = uint32_t(source.streamed.size());

    const size_t frameCount = source.dense.empty() ? 0 : source.dense.front().samples.size();
    for (const MuscleCurve& curve : source.dense)
        if (curve.samples.size() != frameCount)
        {
            error = "dense curve " + curve.path + " " + curve.attribute + " has another frame count";
            return false;
        }
    DenseClip& dense = data.m_DenseClip;
    dense.m_FrameCount = int32_t(frameCount);
    dense.m_CurveCount = uint32_t(source.dense.size());
    dense.m_SampleRate = source.denseRate;
    dense.m_BeginTime = source.start;
    if (float* samples = AllocateBlobArray(allocator, dense.m_SampleArray, frameCount * source.dense.size()))
        for (size_t frame = 0; frame < frameCount; ++frame)
            for (size_t curve = 0; curve < source.dense.size(); ++curve)
                samples[frame * source.dense.size() + curve] = source.dense[curve].samples[frame];
    if (float* constants = AllocateBlobArray(allocator, data.m_ConstantClip.data, source.constants.size()))
        for (size_t i = 0; i < source.constants.size(); ++i)
            constants[i] = source.constants[i].constant;

    // One value, one delta and one binding per curve, in curve order.
    std::vector<const MuscleCurve*> curves;
    for (const auto* list : {&source.streamed, &source.dense, &source.constants})
        for (const MuscleCurve& curve : *list)
            curves.push_back(&curve);
    ValueArrayConstant& values = *EnsureBlobRecord(allocator, data.m_Binding);
    ValueConstant* value = AllocateBlobArray(allocator, values.m_ValueArray, curves.size());
    ValueDelta* delta = AllocateBlobArray(allocator, muscle.m_ValueArrayDelta, curves.size());
    AnimationClipBindingConstant& bindings = clip.GetBindingConstant();
    bindings.genericBindings.clear();
    for (size_t i = 0; i < curves.size(); ++i)
    {
        const MuscleCurve& curve = *curves[i];
        value[i].m_ID = CRC32::Hash(curve.attribute);
        value[i].m_TypeID = CRC32::Hash(curve.path);
        value[i].m_Type = 0;
        value[i].m_Index = uint32_t(i);
        if (i < source.streamed.size())
            delta[i] = {StreamedAt(curve, source.start), StreamedAt(curve, source.stop)};
        else if (i < source.streamed.size() + source.dense.size())
            delta[i] = {curve.samples.front(), curve.samples.back()};
        else
            delta[i] = {curve.constant, curve.constant};
    }
    // Curves of the root named after a channel feed it: the index array names them; the motion channels'
    // start and stop values make the motion's start and stop frames (generic root motion).
    // The body root's and the two foot goals' channels give the clip's start frames of those (human clips).
    float motionStart[7] = {0, 0, 0, 0, 0, 0, 1}, motionStop[7] = {0, 0, 0, 0, 0, 0, 1};
    float humanStart[3][7] = {{0, 0, 0, 0, 0, 0, 1}, {0, 0, 0, 0, 0, 0, 1}, {0, 0, 0, 0, 0, 0, 1}};
    for (size_t i = 0; i < curves.size(); ++i)
    {
        const int32_t slot = ChannelSlot(curves[i]->path, curves[i]->attribute);
        if (slot < 0)
            continue;
        muscle.m_IndexArray[slot] = int32_t(i);
        if (slot < 7)
        {
            motionStart[slot] = delta[i].m_Start;
            motionStop[slot] = delta[i].m_Stop;
        }
        else if (slot < int32_t(kFirstGoalChannel + 2 * kGoalChannelStride))
            humanStart[(slot - kRootTChannel) / 7][(slot - kRootTChannel) % 7] = delta[i].m_Start;
    }
    xform* const humanStartX[3] = {&muscle.m_StartX, &muscle.m_LeftFootStartX, &muscle.m_RightFootStartX};
    for (int k = 0; k < 3; ++k)
    {
        const float* f = humanStart[k];
        humanStartX[k]->t = float4(f[0], f[1], f[2], 0.0f);
        humanStartX[k]->q = normalize(float4(f[3], f[4], f[5], f[6]));
    }
    muscle.m_MotionStartX.t = float4(motionStart[0], motionStart[1], motionStart[2], 0.0f);
    muscle.m_MotionStartX.q = float4(motionStart[3], motionStart[4], motionStart[5], motionStart[6]);
    muscle.m_MotionStopX.t = float4(motionStop[0], motionStop[1], motionStop[2], 0.0f);
    muscle.m_MotionStopX.q = float4(motionStop[3], motionStop[4], motionStop[5], motionStop[6]);
    // The transform's properties: the components of one, one after another in curve order, make one binding
    // (1 position, 2 rotation, 3 scale), also when they straddle two encodings (x and y dense, z constant): the
    // sampled values lie in curve order whatever their encoding. Any other curve binds alone under its own name.
    for (size_t i = 0; i < curves.size();)
    {
        GenericBinding binding;
        if (ChannelSlot(curves[i]->path, curves[i]->attribute) >= 0)
        {
            // The Animator's own channel: it takes no value slot.
            binding.classID = kAnimatorClassID;
            binding.customType = kAnimatorMotionBinding;
            binding.attribute = CRC32::Hash(curves[i]->attribute);
            bindings.genericBindings.push_back(binding);
            ++i;
            continue;
        }
        binding.path = CRC32::Hash(curves[i]->path);
        if (IsMaterialProperty(curves[i]->attribute))
        {
            if (!MaterialPropertyBinding(curves[i]->attribute, binding))
            {
                error = "curve " + curves[i]->path + " " + curves[i]->attribute + " names no material property";
                return false;
            }
            bindings.genericBindings.push_back(binding);
            ++i;
            continue;
        }
        binding.classID = 4;
        size_t span = 1;
        binding.attribute = CRC32::Hash(curves[i]->attribute);
        for (const auto& [property, attribute, count] : kTransformProperties)
        {
            bool whole = i + count <= curves.size();
            for (size_t c = 0; whole && c < count; ++c)
            {
                const size_t at = i + c;
                whole = curves[at]->path == curves[i]->path &&
                        curves[at]->attribute == std::string(property) + "." + "xyzw"[c];
            }
            if (whole)
            {
                binding.attribute = attribute;
                span = count;
                break;
            }
        }
        bindings.genericBindings.push_back(binding);
        i += span;
    }
    // The blob's size as it is kept: the records and arrays with their alignment.
    const uint64_t size = sizeof(ClipMuscleConstant) + sizeof(Clip) + sizeof(ValueArrayConstant) + 3 * 16 +
                          words.size() * 4 + frameCount * source.dense.size() * 4 + source.constants.size() * 4 +
                          curves.size() * (16 + 8) + 4 * 4;
    clip.SetMuscleClipSize(uint32_t(size));
    return true;
}

// Five numbers of a line: a rotation key (time and quaternion) or a cubic key (time and coefficients).
bool ReadFive(std::istringstream& line, float (&values)[5])
{
    return bool(line >> values[0] >> values[1] >> values[2] >> values[3] >> values[4]);
}
} // namespace

bool BuildAnimationClipFromText(const std::string& text, AnimationClip& clip, std::string& error)
{
    MuscleSource muscle;
    MuscleCurve* muscleCurve = nullptr;
    enum class Legacy
    {
        kNone,
        kRotation,
        kPosition,
        kScale,
        kFloat
    } legacy = Legacy::kNone;
    std::string name;
    int type = 1;
    std::istringstream lines(text);
    std::string lineText;
    for (int number = 1; std::getline(lines, lineText); ++number)
    {
        std::istringstream line(lineText);
        std::string word;
        if (!(line >> word) || word[0] == '#')
            continue;
        bool ok = true;
        float f[5];
        if (word == "name")
        {
            // The rest of the line: a clip's name may hold spaces ("idle break 1").
            std::getline(line >> std::ws, name);
            while (!name.empty() && (name.back() == ' ' || name.back() == '\r' || name.back() == '\t'))
                name.pop_back();
            ok = !name.empty();
        }
        else if (word == "type")
            ok = bool(line >> type) && (type == 1 || type == 2);
        else if (word == "samplerate" && (ok = bool(line >> f[0])))
            clip.SetSampleRate(f[0]);
        else if (word == "wrap" && (ok = bool(line >> f[0])))
            clip.SetWrapMode(int32_t(f[0]));
        else if (word == "compressed" && (ok = bool(line >> f[0])))
            clip.SetCompressed(f[0] != 0.0f);
        else if (word == "rotation" || word == "position" || word == "scale")
        {
            std::string path;
            ok = bool(line >> path);
            if (path == "-")
                path.clear();  // the animated object itself
            if (word == "rotation")
            {
                clip.GetRotationCurves().emplace_back();
                clip.GetRotationCurves().back().path = path;
                legacy = Legacy::kRotation;
            }
            else
            {
                auto& curves = word == "position" ? clip.GetPositionCurves() : clip.GetScaleCurves();
                curves.emplace_back();
                curves.back().path = path;
                legacy = word == "position" ? Legacy::kPosition : Legacy::kScale;
            }
        }
        else if (word == "float")
        {
            FloatCurve curve;
            ok = bool(line >> curve.path >> curve.classID >> curve.attribute);
            if (curve.path == "-")
                curve.path.clear();
            clip.GetFloatCurves().push_back(curve);
            legacy = Legacy::kFloat;
        }
        else if (word == "key" && legacy == Legacy::kFloat && bool(line >> f[0] >> f[1]))
            clip.GetFloatCurves().back().curve.AddKey(KeyframeTpl<float>(f[0], f[1]));
        else if (word == "key" && legacy == Legacy::kRotation && ReadFive(line, f))
            clip.GetRotationCurves().back().curve.AddKey(
                KeyframeTpl<Quaternionf>(f[0], Quaternionf(f[1], f[2], f[3], f[4])));
        else if (word == "key" && (legacy == Legacy::kPosition || legacy == Legacy::kScale) &&
                 bool(line >> f[0] >> f[1] >> f[2] >> f[3]))
        {
            auto& curves = legacy == Legacy::kPosition ? clip.GetPositionCurves() : clip.GetScaleCurves();
            curves.back().curve.AddKey(KeyframeTpl<Vector3f>(f[0], Vector3f(f[1], f[2], f[3])));
        }
        else if (word == "event")
        {
            AnimationEvent event;
            ok = bool(line >> event.time >> event.functionName);
            // Optional: the float and int parameters.
            if (ok && line >> event.floatParameter)
                line >> event.intParameter;
            clip.GetEvents().push_back(event);
        }
        else if (word == "range")
            ok = bool(line >> muscle.start >> muscle.stop);
        else if (word == "loop" && (ok = bool(line >> f[0])))
            muscle.loop = f[0] != 0.0f;
        else if (word == "cut-streamed-words")
            ok = bool(line >> muscle.cutWords);
        else if (word == "denserate")
            ok = bool(line >> muscle.denseRate);
        else if (word == "streamed" || word == "dense" || word == "constant")
        {
            MuscleCurve curve;
            ok = bool(line >> curve.path >> curve.attribute);
            if (word == "constant")
                ok = ok && bool(line >> curve.constant);
            auto& list = word == "streamed" ? muscle.streamed : word == "dense" ? muscle.dense : muscle.constants;
            list.push_back(curve);
            muscleCurve = &list.back();
        }
        else if (word == "cubic" && muscleCurve != nullptr && ReadFive(line, f))
            muscleCurve->cubics.push_back({f[0], f[1], f[2], f[3], f[4]});
        else if (word == "sample" && muscleCurve != nullptr)
        {
            float value;
            while (line >> value)
                muscleCurve->samples.push_back(value);
        }
        else
            ok = false;
        if (!ok)
        {
            error = "line " + std::to_string(number) + ": " + lineText;
            return false;
        }
    }
    clip.SetName(name.c_str());
    clip.SetAnimationType(type);
    return type != 2 || BuildMuscleClip(muscle, clip, error);
}

bool AnimationClipFixtureBody(const std::string& text, std::vector<uint8_t>& body, std::string& error)
{
    AnimationClip* clip = static_cast<AnimationClip*>(
        Object::CreateObjectByClassID(AnimationClip::kClassID, 0, kMemAnimation, kCreateObjectDefault));
    if (clip == nullptr)
    {
        error = "no animation clip class";
        return false;
    }
    const bool built = BuildAnimationClipFromText(text, *clip, error);
    body.clear();
    if (built)
        WriteObjectToMemory(*clip, body, kNoTransferInstructionFlags);
    DeleteObjectImmediately(clip);
    return built;
}
