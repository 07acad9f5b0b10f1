#pragma once
// Stand-ins under the engine's class IDs for the unused-asset collection tests and benchmark: assets that
// reference each other, an asset bundle listing assets, a renderer and a script behaviour.
#include <vector>

#include "Runtime/Objects/NamedObject.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Scene/Behaviour.h"
#include "Runtime/Scene/Component.h"
#include "Tests/Runtime/Objects/StandInClass.h"

namespace collecttest
{
ORVEL_STAND_IN_CLASS(Texture2D, NamedObject, 28)
ORVEL_STAND_IN_CLASS(Mesh, NamedObject, 43)

// Holds one reference: a material's texture, a behaviour's script asset.
#define COLLECT_REFERENCE_CLASS(TYPE, PARENT, ID, FIELD)                                  \
    class TYPE : public PARENT                                                            \
    {                                                                                     \
        REGISTER_DERIVED_CLASS(TYPE, PARENT, ID)                                          \
        DECLARE_OBJECT_SERIALIZE()                                                        \
    public:                                                                               \
        TYPE(MemLabelId label, ObjectCreationMode mode) : PARENT(label, mode) {}          \
        PPtr<Object> FIELD;                                                               \
    };
COLLECT_REFERENCE_CLASS(Material, NamedObject, 21, m_MainTex)
COLLECT_REFERENCE_CLASS(MonoBehaviour, Orvel::Behaviour, 114, m_Script)
COLLECT_REFERENCE_CLASS(MonoScript, NamedObject, 115, m_Unused)

// Lists references: an asset bundle's preload table, a renderer's materials.
#define COLLECT_LIST_CLASS(TYPE, PARENT, ID, FIELD)                                       \
    class TYPE : public PARENT                                                            \
    {                                                                                     \
        REGISTER_DERIVED_CLASS(TYPE, PARENT, ID)                                          \
        DECLARE_OBJECT_SERIALIZE()                                                        \
    public:                                                                               \
        TYPE(MemLabelId label, ObjectCreationMode mode) : PARENT(label, mode) {}          \
        std::vector<PPtr<Object>> FIELD;                                                  \
    };
COLLECT_LIST_CLASS(AssetBundle, NamedObject, 142, m_PreloadTable)
COLLECT_LIST_CLASS(MeshRenderer, Orvel::Component, 23, m_Materials)

void RegisterCollectTestClasses();
} // namespace collecttest
