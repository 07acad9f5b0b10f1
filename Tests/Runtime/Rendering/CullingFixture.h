#pragma once
// Renderers with a culling probe placed in front of a camera at the origin (looking along +z), a render step that
// keeps what each camera saw, and counting of the probes' messages.
#include <algorithm>
#include <string>
#include <vector>

#include "Runtime/Rendering/CullingOutput.h"
#include "Runtime/Rendering/CullingScene.h"
#include "Runtime/Scene/DestroyObjects.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Tests/Runtime/Rendering/CullingProbe.h"
#include "Tests/Runtime/Rendering/RenderingTestSupport.h"

namespace renderingtest
{
// What one camera's render step saw: its visible renderers and the table's size at that time.
struct SeenByCamera
{
    int32_t camera;
    std::vector<BaseRenderer*> visible;
    int32_t entryCount;
};

// A material, with a shader parsed from the text when one is given.
inline Orvel::Material* MaterialWithShader(const char* text)
{
    auto* material = static_cast<Orvel::Material*>(
        Object::CreateObjectByClassID(Orvel::Material::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    material->Reset();
    if (text != nullptr)
    {
        auto* shader =
            static_cast<Shader*>(Object::CreateObjectByClassID(Shader::kClassID, 0, kMemShader, kCreateObjectDefault));
        shader->SetScriptAndReparse(text);
        material->SetShader(shader);
    }
    return material;
}

inline std::vector<SeenByCamera>& SeenByCameras()
{
    static std::vector<SeenByCamera> seen;
    return seen;
}

inline void RecordSeen(Camera& camera, CullingOutput& output, int)
{
    SeenByCamera seen{camera.GetInstanceID(), {}, GetScene().GetEntryCount()};
    for (const VisibleRenderer& visible : output.visibleRenderers)
        seen.visible.push_back(visible.renderer);
    SeenByCameras().push_back(seen);
}

class CullingTest : public RenderingTest
{
protected:
    void SetUp() override
    {
        RenderingTest::SetUp();
        SeenByCameras().clear();
        GetCameraPassSteps() = CameraPassSteps{&CullCamera, &RecordSeen};
    }

    // A renderer of unit size at the position, entered into the scene.
    TestRenderer* Place(const char* name, const Vector3f& position, bool wantsWillRender = false)
    {
        Orvel::GameObject* gameObject = NewObject(name);
        gameObject->GetTransform()->SetPosition(position);
        auto* probe = static_cast<CullingProbe*>(Add(*gameObject, CullingProbe::kClassID));
        probe->wantsWillRender = wantsWillRender;
        gameObject->UpdateMessageMask();
        auto* renderer = static_cast<TestRenderer*>(Add(*gameObject, TestRenderer::kClassID));
        renderer->SetLocalBounds(AABB(Vector3f(0, 0, 0), Vector3f(0.5f, 0.5f, 0.5f)));
        Renderer::UpdatePendingRenderers();
        return renderer;
    }
    static CullingProbe* ProbeOf(TestRenderer* renderer)
    {
        return renderer->GetGameObjectPtr()->QueryComponent<CullingProbe>();
    }
    static int Count(const std::string& event)
    {
        const std::vector<std::string>& events = CullingProbe::Events();
        return static_cast<int>(std::count(events.begin(), events.end(), event));
    }
    static bool Saw(const SeenByCamera& seen, BaseRenderer* renderer)
    {
        return std::find(seen.visible.begin(), seen.visible.end(), renderer) != seen.visible.end();
    }
};
} // namespace renderingtest
