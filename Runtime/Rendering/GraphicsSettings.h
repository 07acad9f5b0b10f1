#pragma once
// The project-wide graphics manager: the shaders every build keeps loaded. Its class hooks create and
// destroy the render manager and connect it to the frame.
#include <vector>

#include "Runtime/Objects/GameManager.h"
#include "Runtime/Objects/PPtr.h"

class Shader;

class GraphicsSettings : public GlobalGameManager
{
    REGISTER_DERIVED_CLASS(GraphicsSettings, GlobalGameManager, 30)
    DECLARE_OBJECT_SERIALIZE()
public:
    GraphicsSettings(MemLabelId label, ObjectCreationMode mode);

    static void InitializeClass();
    static void CleanupClass();

    const std::vector<PPtr<Shader>>& GetAlwaysIncludedShaders() const { return m_AlwaysIncludedShaders; }
    void SetAlwaysIncludedShaders(const std::vector<PPtr<Shader>>& shaders) { m_AlwaysIncludedShaders = shaders; }

private:
    std::vector<PPtr<Shader>> m_AlwaysIncludedShaders;
};

template <class TransferFunction>
void GraphicsSettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_AlwaysIncludedShaders, "m_AlwaysIncludedShaders");
}
