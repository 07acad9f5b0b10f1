#include "Runtime/Physics2D/Physics2DModule.h"

#include "Runtime/Objects/ModuleRegistry.h"
#include "Runtime/Objects/ObjectDefines.h"
#include "Runtime/Physics2D/BoxCollider2D.h"
#include "Runtime/Physics2D/CircleCollider2D.h"
#include "Runtime/Physics2D/Collider2D.h"
#include "Runtime/Physics2D/DistanceJoint2D.h"
#include "Runtime/Physics2D/EdgeCollider2D.h"
#include "Runtime/Physics2D/HingeJoint2D.h"
#include "Runtime/Physics2D/Joint2D.h"
#include "Runtime/Physics2D/Physics2DSettings.h"
#include "Runtime/Physics2D/PhysicsMaterial2D.h"
#include "Runtime/Physics2D/PolygonCollider2D.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "Runtime/Physics2D/SliderJoint2D.h"
#include "Runtime/Physics2D/SpringJoint2D.h"
#include "Runtime/Physics2D/WheelJoint2D.h"

namespace
{
const bool s_Physics2DModuleRegistered = (RegisterModule_Physics2D(), true);

void RegisterPhysics2DClasses()
{
    REGISTER_CLASS_CALLBACKS(Physics2DSettings, &Physics2DSettings::InitializeClass, nullptr,
                             &Physics2DSettings::CleanupClass);
    REGISTER_CLASS_CALLBACKS(Rigidbody2D, &Rigidbody2D::InitializeClass, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(Collider2D, &Collider2D::InitializeClass, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(CircleCollider2D, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(PolygonCollider2D, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(PolygonColliderBase2D, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(BoxCollider2D, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(EdgeCollider2D, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(Joint2D, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(AnchoredJoint2D, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(SpringJoint2D, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(DistanceJoint2D, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(HingeJoint2D, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(SliderJoint2D, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(WheelJoint2D, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(PhysicsMaterial2D, nullptr, nullptr, nullptr);
}
} // namespace

void RegisterModule_Physics2D()
{
    (void)s_Physics2DModuleRegistered;
    SetBuiltinModuleCallbacks(kPhysics2DModule, &RegisterPhysics2DClasses, nullptr);
}
