// Input values of procedural materials: lookup, validation and storage, and their pushes to the kit before a
// generation.
#include <cmath>
#include <cstring>

#include "Runtime/Substance/ProceduralMaterial.h"
#include "Runtime/Utilities/Log.h"

namespace
{
constexpr int kInputComponentCounts[11] = {1, 2, 3, 4, 1, -1, -1, -1, 2, 3, 4};

int InputComponentCount(int32_t internalType)
{
    return internalType >= 0 && internalType < 11 ? kInputComponentCounts[internalType] : -1;
}

bool InputIsInteger(int32_t internalType) { return internalType == 4 || (internalType >= 8 && internalType <= 10); }

bool InputIsSizeOrSeed(const std::string& name) { return name == "$outputsize" || name == "$randomseed"; }

void InputsMarkAltered(const SubstanceInput& input, std::set<uint32_t>& altered)
{
    altered.insert(input.alteredTexturesUID.begin(), input.alteredTexturesUID.end());
}
} // namespace

bool IsSizeOrSeedInput(const std::string& name) { return InputIsSizeOrSeed(name); }

Mutex& GetProceduralInputMutex()
{
    static Mutex mutex;
    return mutex;
}

SubstanceInput* ProceduralMaterial::FindInput(const std::string& name)
{
    for (SubstanceInput& input : m_Inputs)
        if (input.name == name)
            return &input;
    return nullptr;
}

void ProceduralMaterial::SetInputValue(const std::string& name, const float value[4])
{
    Mutex::AutoLock lock(GetProceduralInputMutex());
    if (FindInput(name) == nullptr)
        return;
    SubstanceValue record;
    std::memcpy(record.scalar, value, sizeof record.scalar);
    if (SubstanceSystem* system = GetSubstanceSystem())
        system->QueueInputValue(this, name, record);
}

void ProceduralMaterial::ApplyInputValue(const std::string& name, const SubstanceValue& given)
{
    Mutex::AutoLock lock(GetProceduralInputMutex());
    SubstanceInput* input = FindInput(name);
    if (input == nullptr)
        return;
    SubstanceValue value = given;
    bool changed = false;
    if (input->type == 7 && !input->enumValues.empty())
    {
        const int32_t chosen = SubstanceFloatToInt(value.scalar[0]);
        bool found = false;
        for (const SubstanceEnumItem& item : input->enumValues)
            found = found || item.value == chosen;
        if (!found)
            value.scalar[0] = static_cast<float>(input->enumValues.front().value);
    }
    const int count = input->type == 7 ? 1 : InputComponentCount(input->internalType);
    if (input->type != 7 && count > 0)
        for (int i = 0; i < count; ++i)
        {
            float& c = value.scalar[i];
            const bool integer = InputIsInteger(input->internalType);
            if ((input->flags & kSubstanceInputClamp) != 0 && integer)
            {
                const float r = std::trunc(c + 0.5f);
                const float low = std::trunc(input->minimum), high = std::trunc(input->maximum);
                c = r < low ? low : r > high ? high : r;
            }
            else if ((input->flags & kSubstanceInputClamp) != 0)
                c = c < input->minimum ? input->minimum : c > input->maximum ? input->maximum : c;
            else if (integer)
                c = std::trunc(c + 0.5f);
        }
    if (input->type == 8)
    {
        input->value.texture = value.texture;
        changed = true;
        // The image input's slot follows the new texture.
        size_t slot = 0;
        for (const SubstanceInput& other : m_Inputs)
        {
            if (&other == input)
                break;
            slot += other.internalType == 5 ? 1 : 0;
        }
        if (input->internalType == 5 && slot < m_TextureInputs.size())
            m_TextureInputs[slot].sourceTexture = input->value.texture.Get();
    }
    else if (count > 0 && std::memcmp(input->value.scalar, value.scalar, 4 * size_t(count)) != 0)
    {
        std::memcpy(input->value.scalar, value.scalar, 4 * size_t(count));
        changed = true;
    }
    if (changed)
    {
        input->flags |= kSubstanceInputValueChanged;
        if (m_LoadingBehavior == kProceduralLoadingCache || m_LoadingBehavior == kProceduralLoadingDoNothingAndCache)
            SetFlag(kProceduralInputsChanged);
    }
    if (HasFlag(kProceduralSizeAndSeedLinked) && InputIsSizeOrSeed(name))
    {
        // The value is a constant of the linked data: link again. The worker does it, under its packing lock,
        // so that no two packings overlap and no queue lock is held while linking.
        ClearFlag(kProceduralSizeAndSeedLinked);
        const bool linked = GetHandleHolder() != nullptr;
        ReleaseSubstanceHandle();
        SubstanceSystem* system = GetSubstanceSystem();
        if (linked && system != nullptr)
            system->QueuePacking(this);
    }
}

void ProceduralMaterial::ApplyInputs(bool& changed, bool hintPass, std::set<uint32_t>& altered)
{
    Mutex::AutoLock lock(GetProceduralInputMutex());
    substancekit::Handle* handle = GetSubstanceHandle();
    size_t imageInputs = 0;
    for (SubstanceInput& input : m_Inputs)
    {
        if (HasFlag(kProceduralSizeAndSeedLinked) && InputIsSizeOrSeed(input.name))
            continue;
        const size_t slot = imageInputs;
        imageInputs += input.internalType == 5 ? 1 : 0;
        if (!hintPass)
        {
            if ((input.flags & (kSubstanceInputValueChanged | kSubstanceInputDirty)) != 0)
            {
                PushInputValue(handle, input, slot);
                InputsMarkAltered(input, altered);
            }
            continue;
        }
        if ((input.flags & (kSubstanceInputValueChanged | kSubstanceInputHinted)) != 0)
        {
            if ((input.flags & kSubstanceInputNoHint) == 0 &&
                substancekit::HandlePushInput(handle, substancekit::kInputPushHintOnly, input.internalIndex,
                                              input.internalType, nullptr) != 0)
                ErrorStringObject("Failed to apply substance input as hint", GetInstanceID());
            input.flags &= ~uint32_t(kSubstanceInputValueChanged);
            changed = true;
        }
        if ((input.flags & kSubstanceInputDirty) != 0)
        {
            input.flags &= ~uint32_t(kSubstanceInputDirty);
            changed = true;
        }
    }
}

void ProceduralMaterial::PushInputValue(substancekit::Handle* handle, const SubstanceInput& input, size_t slot)
{
    const int count = InputComponentCount(input.internalType);
    int result = 0;
    if (input.internalType == 5)
    {
        if (slot >= m_TextureInputs.size())
        {
            ErrorStringObject("failed to apply substance input image", GetInstanceID());
            return;
        }
        result = substancekit::HandlePushInput(handle, 0, input.internalIndex, 5, m_TextureInputs[slot].kitRecord);
    }
    else if (count < 0)
    {
        ErrorStringObject("unsupported substance input type", GetInstanceID());
        return;
    }
    else if (InputIsInteger(input.internalType))
    {
        int32_t values[4];
        for (int i = 0; i < 4; ++i)
            values[i] = SubstanceFloatToInt(input.value.scalar[i]);
        result = substancekit::HandlePushInput(handle, 0, input.internalIndex, input.internalType, values);
    }
    else
        result = substancekit::HandlePushInput(handle, 0, input.internalIndex, input.internalType, input.value.scalar);
    if (result != 0)
        ErrorStringObject("Failed to apply substance input", GetInstanceID());
}
