#include "CollectTestClasses.h"

#include "Runtime/Objects/ObjectSerialize.h"

namespace collecttest
{
#define COLLECT_IMPLEMENT(TYPE, FIELD)                  \
    template <class TransferFunction>                   \
    void TYPE::Transfer(TransferFunction& transfer)     \
    {                                                   \
        Super::Transfer(transfer);                      \
        TRANSFER(FIELD);                                \
    }                                                   \
    IMPLEMENT_OBJECT_CLASS(TYPE)                        \
    IMPLEMENT_OBJECT_SERIALIZE(TYPE)

COLLECT_IMPLEMENT(Material, m_MainTex)
COLLECT_IMPLEMENT(MonoBehaviour, m_Script)
COLLECT_IMPLEMENT(MonoScript, m_Unused)
COLLECT_IMPLEMENT(AssetBundle, m_PreloadTable)
COLLECT_IMPLEMENT(MeshRenderer, m_Materials)
IMPLEMENT_OBJECT_CLASS(Texture2D)
IMPLEMENT_OBJECT_CLASS(Mesh)

void RegisterCollectTestClasses()
{
    REGISTER_CLASS_CALLBACKS(Texture2D, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(Mesh, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(Material, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(MonoBehaviour, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(MonoScript, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(AssetBundle, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(MeshRenderer, nullptr, nullptr, nullptr);
}
} // namespace collecttest
