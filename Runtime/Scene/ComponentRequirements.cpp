#include "Runtime/Scene/ComponentRequirements.h"

#include <map>
#include <vector>

#include "Runtime/Memory/StlAllocator.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Scene/GameObject.h"

namespace Orvel
{
namespace
{
struct Row
{
    const char* className;
    const char* otherName;
};

const Row kRequirementRows[] = {
    {"Renderer", "Transform"}, {"MeshFilter", "Transform"}, {"ParticleAnimator", "Transform"},
    {"EllipsoidParticleEmitter", "Transform"}, {"WorldParticleCollider", "Transform"},
    {"ParticleSystem", "Transform"}, {"ParticleSystemRenderer", "Transform"}, {"Camera", "Transform"},
    {"Light", "Transform"}, {"SpriteRenderer", "Transform"}, {"Rigidbody", "Transform"},
    {"Rigidbody2D", "Transform"}, {"Collider2D", "Transform"}, {"Joint2D", "Transform"},
    {"Joint2D", "Rigidbody2D"}, {"GUIElement", "Transform"}, {"AudioSource", "Transform"},
    {"AudioListener", "Transform"}, {"AudioReverbZone", "Transform"}, {"AudioLowPassFilter", "AudioBehaviour"},
    {"AudioEchoFilter", "AudioBehaviour"}, {"AudioDistortionFilter", "AudioBehaviour"},
    {"AudioReverbFilter", "AudioBehaviour"}, {"AudioHighPassFilter", "AudioBehaviour"},
    {"AudioChorusFilter", "AudioBehaviour"}, {"TextMesh", "Transform"}, {"TextMesh", "MeshRenderer"},
    {"Collider", "Transform"}, {"Joint", "Rigidbody"}, {"ConstantForce", "Rigidbody"}, {"FlareLayer", "Camera"},
    {"GUILayer", "Camera"}, {"Halo", "Transform"}, {"Canvas", "RectTransform"}, {"Cloth", "Transform"},
    {"ClothRenderer", "InteractiveCloth"}, {"SkinnedCloth", "SkinnedMeshRenderer"},
};

const Row kConflictRows[] = {
    {"MeshFilter", "SpriteRenderer"}, {"MeshRenderer", "SpriteRenderer"}, {"SpriteRenderer", "MeshFilter"},
    {"SpriteRenderer", "MeshRenderer"}, {"Rigidbody", "Rigidbody2D"}, {"Rigidbody", "Collider2D"},
    {"Rigidbody", "Joint2D"}, {"Collider", "Rigidbody2D"}, {"Collider", "Collider2D"}, {"Collider", "Joint2D"},
    {"Joint", "Rigidbody2D"}, {"Joint", "Collider2D"}, {"Joint", "Joint2D"}, {"ConstantForce", "Rigidbody2D"},
    {"ConstantForce", "Collider2D"}, {"ConstantForce", "Joint2D"}, {"Rigidbody2D", "Rigidbody"},
    {"Rigidbody2D", "Collider"}, {"Rigidbody2D", "Joint"}, {"Rigidbody2D", "ConstantForce"},
    {"Collider2D", "Rigidbody"}, {"Collider2D", "Collider"}, {"Collider2D", "Joint"},
    {"Collider2D", "ConstantForce"}, {"Joint2D", "Rigidbody"}, {"Joint2D", "Collider"}, {"Joint2D", "Joint"},
    {"Joint2D", "ConstantForce"},
};

const int32_t kMultipleInstanceClasses[] = {231, 232, 233, 234, 235, 59, 138, 144, 145, 153, 82, 191,
                                            45,  114, 148, 65,  135, 136, 64, 58,  61,  68,  60};

struct RuleTables
{
    std::map<int32_t, ComponentClassSet> requirements;
    std::map<int32_t, ComponentClassSet> conflicts;
    ComponentClassSet multiple;
    bool built = false;
};

RuleTables* s_Tables = nullptr;
const ComponentClassSet s_Empty;

// Adds the other class to the row of the class and of every registered class deriving from it. Rows
// naming a class this build does not register are skipped: no class -1 ever enters a table.
void ApplyRows(const Row* rows, size_t count, std::map<int32_t, ComponentClassSet>& table)
{
    std::vector<int32_t> derived;
    for (size_t i = 0; i < count; i++)
    {
        const int32_t classID = Object::ClassIDOfName(rows[i].className);
        const int32_t otherID = Object::ClassIDOfName(rows[i].otherName);
        if (classID < 0 || otherID < 0)
            continue;
        derived.clear();
        Object::ListDerivedClasses(classID, derived, false);
        table[classID].insert(otherID);
        for (int32_t id : derived)
            table[id].insert(otherID);
    }
}

RuleTables& Tables()
{
    if (s_Tables == nullptr)
        CreateComponentRuleTables();
    return *s_Tables;
}

const ComponentClassSet& Lookup(const std::map<int32_t, ComponentClassSet>& table, int32_t classID)
{
    auto found = table.find(classID);
    return found != table.end() ? found->second : s_Empty;
}
} // namespace

void CreateComponentRuleTables()
{
    if (s_Tables == nullptr)
        s_Tables = ORVEL_NEW(RuleTables, kMemResource)();
}

void DestroyComponentRuleTables()
{
    ORVEL_DELETE(s_Tables, kMemResource);
    s_Tables = nullptr;
}

void BuildComponentRuleTables()
{
    RuleTables& tables = Tables();
    if (tables.built)
        return;
    tables.built = true;
    tables.requirements.clear();
    tables.conflicts.clear();
    tables.multiple.clear();
    ApplyRows(kRequirementRows, sizeof(kRequirementRows) / sizeof(kRequirementRows[0]), tables.requirements);
    ApplyRows(kConflictRows, sizeof(kConflictRows) / sizeof(kConflictRows[0]), tables.conflicts);
    tables.multiple.insert(std::begin(kMultipleInstanceClasses), std::end(kMultipleInstanceClasses));
}

const ComponentClassSet& GetRequiredComponentClasses(int32_t classID)
{
    BuildComponentRuleTables();
    return Lookup(s_Tables->requirements, classID);
}

const ComponentClassSet& GetConflictingComponentClasses(int32_t classID)
{
    BuildComponentRuleTables();
    return Lookup(s_Tables->conflicts, classID);
}

bool AllowsMultipleComponents(int32_t classID)
{
    BuildComponentRuleTables();
    return s_Tables->multiple.count(classID) != 0;
}

Component* FindConflictingComponent(GameObject& gameObject, int32_t classID)
{
    const ComponentClassSet& conflicts = GetConflictingComponentClasses(classID);
    if (conflicts.empty())
        return nullptr;
    for (int32_t i = 0; i < gameObject.GetComponentCount(); i++)
    {
        Component* component = gameObject.GetComponentAtIndex(i);
        if (component == nullptr)
            continue;
        for (int32_t conflict : conflicts)
            if (component->IsDerivedFromClassID(conflict))
                return component;
    }
    return nullptr;
}
} // namespace Orvel
