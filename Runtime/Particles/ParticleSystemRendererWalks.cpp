#include "Runtime/Particles/ParticleSystemRendererWalks.h"

#include <cmath>
#include <vector>

#include "Runtime/Math/Matrix3x3.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Particles/ParticleSystemRenderer.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"

namespace
{
// The system first, then its drawn descendants depth first in child order. The walk keeps its own stack, so a
// hierarchy of any depth read from a file cannot exhaust the call stack.
template <class Visit>
void VisitDrawnSystems(ParticleSystem& system, Visit&& visit)
{
    visit(system);
    Orvel::GameObject* gameObject = system.GetGameObjectPtr();
    Orvel::Transform* root = gameObject != nullptr ? gameObject->GetTransform() : nullptr;
    if (root == nullptr)
        return;
    std::vector<Orvel::Transform*> pending;
    for (int32_t i = root->GetChildrenCount() - 1; i >= 0; --i)
        pending.push_back(root->GetChild(i));
    while (!pending.empty())
    {
        Orvel::Transform* child = pending.back();
        pending.pop_back();
        Orvel::GameObject* childObject = child != nullptr ? child->GetGameObjectPtr() : nullptr;
        if (childObject == nullptr || childObject->QueryComponent<ParticleSystemRenderer>() != nullptr)
            continue;
        if (ParticleSystem* drawn = childObject->QueryComponent<ParticleSystem>())
            visit(*drawn);
        for (int32_t i = child->GetChildrenCount() - 1; i >= 0; --i)
            pending.push_back(child->GetChild(i));
    }
}

Matrix4x4f SystemPlacement(ParticleSystem& system)
{
    Vector3f position(0.0f, 0.0f, 0.0f);
    Quaternionf rotation = Quaternionf::identity();
    Orvel::GameObject* gameObject = system.GetGameObjectPtr();
    if (Orvel::Transform* transform = gameObject != nullptr ? gameObject->GetTransform() : nullptr)
        transform->GetPositionAndRotation(position, rotation);
    Matrix4x4f m;
    m.SetTR(position, rotation);
    return m;
}
} // namespace

Matrix4x4f GetParticleSystemPlacement(ParticleSystem& system) { return SystemPlacement(system); }

void GatherRenderedParticles(ParticleSystem& root, ParticleBuffer& combined, ParticleRenderData& renderData,
                             bool withAxisOfRotation)
{
    size_t start = 0;
    VisitDrawnSystems(root, [&](ParticleSystem& system) {
        const ParticleBuffer& source = system.GetParticles();
        const size_t count = source.GetParticleCount();
        if (count == 0 || count > combined.GetParticleCount() - start)
            return;
        combined.CopyFrom(source, start, withAxisOfRotation, false);
        if (system.GetSettings().moveWithTransform)
        {
            const Matrix4x4f local = SystemPlacement(system);
            const bool axis = withAxisOfRotation && combined.UsesAxisOfRotation();
            for (size_t i = start; i < start + count; ++i)
            {
                combined.position[i] = local.MultiplyPoint3(combined.position[i]);
                combined.velocity[i] = local.MultiplyVector3(combined.velocity[i]);
                combined.animatedVelocity[i] = local.MultiplyVector3(combined.animatedVelocity[i]);
                if (axis)
                    combined.axisOfRotation[i] = local.MultiplyVector3(combined.axisOfRotation[i]);
            }
        }
        system.ComputeRenderData(combined, renderData, start, start + count);
        start += count;
    });
}

size_t CountRenderedParticles(ParticleSystem& system)
{
    size_t count = 0;
    VisitDrawnSystems(system, [&](ParticleSystem& drawn) { count += drawn.GetParticleCount(); });
    return count;
}

void CalculateRendererBounds(ParticleSystem& root, MinMaxBox& bounds, bool first)
{
    Orvel::GameObject* rootObject = root.GetGameObjectPtr();
    Orvel::Transform* drawing = rootObject != nullptr ? rootObject->GetTransform() : nullptr;
    Vector3f position(0.0f, 0.0f, 0.0f);
    Quaternionf rotation = Quaternionf::identity();
    if (drawing != nullptr)
        drawing->GetPositionAndRotation(position, rotation);
    const Quaternionf inverse = Inverse(rotation);
    bool fresh = first;
    VisitDrawnSystems(root, [&](ParticleSystem& system) {
        Vector3f min, max;
        system.GetBounds(min, max);
        Vector3f center = (min + max) * 0.5f;
        Vector3f extent = (max - min) * 0.5f;
        if (!system.GetSettings().moveWithTransform)
        {
            Matrix3x3f m;
            QuaternionToMatrix3x3f(inverse, m);
            center = m.MultiplyVector3(center - position);
            Vector3f e;
            e.x = std::fabs(m.Get(0, 0)) * extent.x + std::fabs(m.Get(0, 1)) * extent.y + std::fabs(m.Get(0, 2)) * extent.z;
            e.y = std::fabs(m.Get(1, 0)) * extent.x + std::fabs(m.Get(1, 1)) * extent.y + std::fabs(m.Get(1, 2)) * extent.z;
            e.z = std::fabs(m.Get(2, 0)) * extent.x + std::fabs(m.Get(2, 1)) * extent.y + std::fabs(m.Get(2, 2)) * extent.z;
            extent = e;
        }
        const MinMaxBox box(center - extent, center + extent);
        bounds = fresh ? box : MinMaxBox::Union(bounds, box);
        fresh = false;
    });
}

void EnableAxisOfRotationForRendering(ParticleSystem& system)
{
    VisitDrawnSystems(system, [](ParticleSystem& drawn) { drawn.EnsureAxisOfRotation(); });
}
