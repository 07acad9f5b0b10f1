#include "Runtime/Particles/ParticleSystemRendererWalks.h"

#include <cmath>

#include "Runtime/Math/Matrix3x3.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Particles/ParticleSystemRenderer.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"

namespace
{
template <class Visit>
void VisitDrawnDescendants(Orvel::Transform& transform, Visit&& visit)
{
    for (int32_t i = 0; i < transform.GetChildrenCount(); ++i)
    {
        Orvel::Transform* child = transform.GetChild(i);
        Orvel::GameObject* gameObject = child != nullptr ? child->GetGameObjectPtr() : nullptr;
        if (gameObject == nullptr || gameObject->QueryComponent<ParticleSystemRenderer>() != nullptr)
            continue;
        if (ParticleSystem* system = gameObject->QueryComponent<ParticleSystem>())
            visit(*system);
        VisitDrawnDescendants(*child, visit);
    }
}

// The system first, then its drawn descendants.
template <class Visit>
void VisitDrawnSystems(ParticleSystem& system, Visit&& visit)
{
    visit(system);
    Orvel::GameObject* gameObject = system.GetGameObjectPtr();
    Orvel::Transform* transform = gameObject != nullptr ? gameObject->GetTransform() : nullptr;
    if (transform != nullptr)
        VisitDrawnDescendants(*transform, visit);
}
} // namespace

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
