#include "Toolkits/HOTween/HOTween.h"

#include <string>
#include <vector>

#include "Platform/Managed/Boxing.h"
#include "Platform/Managed/ClassRecord.h"
#include "Platform/Managed/Invoke.h"
#include "Platform/Managed/TypedCall.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"
#include "Toolkits/HOTween/HOTweenTexts.h"

namespace HOTweenKit
{
using managed::Ref;
using OrvelEngine::Vector3;
namespace texts = HOTweenTexts;

ORVEL_DEFINE_CLASS(HOTweenDriver, OrvelEngine::MonoBehaviour, "Assembly-CSharp-firstpass.dll", "", "HOTweenDriver") {}
ORVEL_DEFINE_CLASS(HOTween, System::Object, "Assembly-CSharp-firstpass.dll", "", "HOTween")
{
    c.Sealed();
}

namespace
{
tween::Vec3 HOTweenToLayer(Vector3 v)
{
    return {v.x, v.y, v.z};
}

Vector3 HOTweenFromLayer(tween::Vec3 v)
{
    return Vector3(v.x, v.y, v.z);
}

// A Vector3 property of a script object, reached through its class record's accessors.
class HOTweenPropertyTarget : public tween::TweenTarget
{
public:
    HOTweenPropertyTarget(Ref<OrvelEngine::Object> object, const managed::MethodRecord* getter,
                          const managed::MethodRecord* setter, bool local, int lockRotationAxes)
        : object_(std::move(object)), getter_(getter), setter_(setter), typedSetter_(setter), local_(local),
          lockRotationAxes_(lockRotationAxes)
    {
    }

    tween::Vec3 Read() override
    {
        if (!OrvelEngine::Object::op_Implicit(object_.Get()))
            return {};
        Ref<System::Object> exception;
        Ref<System::Object> boxed = managed::InvokeMethod(getter_, object_.Get(), nullptr, &exception);
        if (exception != nullptr || boxed == nullptr)
        {
            OrvelEngine::Debug::LogError(HOTweenText(texts::kPropertyAccessError));
            return {};
        }
        if (Ref<OrvelEngine::Transform> transform = Ref<OrvelEngine::Transform>(managed::As<OrvelEngine::Transform>(object_.Get())))
            startAngles_ = transform->get_eulerAngles();
        return HOTweenToLayer(managed::Unbox<Vector3>(boxed.Get()));
    }

    void Write(tween::Vec3 value, const tween::Vec3* lookAt) override
    {
        // A destroyed target is left alone; the tween runs out on its own or is killed by its owner.
        if (!OrvelEngine::Object::op_Implicit(object_.Get()))
            return;
        Vector3 written = HOTweenFromLayer(value);
        Ref<System::Object> exception;
        // Every step writes: a setter whose C++ form is exactly void(Vector3) is called through its typed entry,
        // with the invoker's checks and its exception handed back the same way.
        if (typedSetter_)
            typedSetter_.Invoke(object_.Get(), written, &exception);
        else
        {
            void* args[] = {&written};
            managed::InvokeMethod(setter_, object_.Get(), args, &exception);
        }
        if (exception != nullptr)
        {
            OrvelEngine::Debug::LogError(HOTweenText(texts::kPropertyAccessError));
            return;
        }
        if (lookAt != nullptr)
            Orient(HOTweenFromLayer(*lookAt));
    }

private:
    void Orient(Vector3 lookAt)
    {
        Ref<OrvelEngine::Transform> transform = Ref<OrvelEngine::Transform>(managed::As<OrvelEngine::Transform>(object_.Get()));
        if (transform == nullptr)
            return;
        if (local_)
            if (Ref<OrvelEngine::Transform> parent = transform->get_parent())
                lookAt = parent->TransformPoint(lookAt);
        transform->LookAt(lookAt);
        if (lockRotationAxes_ == 0)
            return;
        Vector3 angles = transform->get_eulerAngles();
        if (lockRotationAxes_ & tween::kAxisX)
            angles.x = startAngles_.x;
        if (lockRotationAxes_ & tween::kAxisY)
            angles.y = startAngles_.y;
        if (lockRotationAxes_ & tween::kAxisZ)
            angles.z = startAngles_.z;
        transform->set_eulerAngles(angles);
    }

    Ref<OrvelEngine::Object> object_;
    const managed::MethodRecord* getter_;
    const managed::MethodRecord* setter_;
    managed::TypedMethod<void, Vector3> typedSetter_;
    bool local_;
    int lockRotationAxes_;
    Vector3 startAngles_;
};

bool HOTweenReturnsVector3(const managed::MethodRecord* method)
{
    return method->returnType != nullptr && method->returnType->klass == managed::ClassOf<Vector3>();
}

// The accessor pair of a Vector3 property; false when the class has none by that name.
bool HOTweenFindProperty(System::Object* target, const std::string& name, const managed::MethodRecord*& getter,
                         const managed::MethodRecord*& setter)
{
    const std::string accessor = name == texts::kRotationProperty ? std::string(texts::kRotationAccessor) : name;
    const managed::ClassRecord* klass = target->GetClass();
    getter = klass->FindMethod((std::string(texts::kGetterPrefix) + accessor).c_str(), 0, managed::kSearchInstanceOnly);
    setter = klass->FindMethod((std::string(texts::kSetterPrefix) + accessor).c_str(), 1, managed::kSearchInstanceOnly);
    return getter != nullptr && setter != nullptr && HOTweenReturnsVector3(getter) &&
           setter->parameters.size() == 1 && setter->parameters[0]->klass == managed::ClassOf<Vector3>();
}

tween::TweenManager& HOTweenManagerStorage()
{
    static tween::TweenManager manager;
    return manager;
}
} // namespace

tween::TweenManager& HOTween::Manager()
{
    return HOTweenManagerStorage();
}

void HOTweenDriver::Update()
{
    Ref<HOTweenDriver> keep(this);
    HOTween::Manager().Update(OrvelEngine::Time::get_deltaTime());
}

void HOTween::Init(bool permanentInstance, bool renameInstanceToCountTweens, bool allowOverwriteManager)
{
    isPermanent = permanentInstance;
    renameToCountTweens = renameInstanceToCountTweens;
    Manager().SetOverwrite(allowOverwriteManager);
    if (OrvelEngine::Object::op_Implicit(driver.Get()))
        return;
    driver = managed::New<OrvelEngine::GameObject>(HOTweenText(texts::kDriverName));
    driver->AddComponent<HOTweenDriver>();
    if (permanentInstance)
        OrvelEngine::Object::DontDestroyOnLoad(driver.Get());
}

void HOTween::EnableOverwriteManager()
{
    Manager().SetOverwrite(true);
}

Ref<Tweener> HOTween::To(OrvelEngine::Object* target, float duration, TweenParms* parms)
{
    if (target == nullptr || parms == nullptr || parms->propertyName == nullptr)
        managed::RaiseNullReference();
    if (!OrvelEngine::Object::op_Implicit(driver.Get()))
        Init(isPermanent, renameToCountTweens, Manager().Overwrite());
    const std::string name = parms->propertyName->ToUtf8();
    const managed::MethodRecord* getter = nullptr;
    const managed::MethodRecord* setter = nullptr;
    if (!HOTweenFindProperty(target, name, getter, setter))
    {
        Ref<System::String> message =
            System::String::Concat(HOTweenText(texts::kMissingPropertyError), parms->propertyName.Get());
        OrvelEngine::Debug::LogError(message.Get());
        return nullptr;
    }

    Ref<OrvelEngine::Object> owner(target);
    tween::PathTweenSettings settings;
    settings.autoKill = parms->autoKill;
    settings.loops = parms->loops;
    settings.loopType = parms->loopType;
    settings.speedBased = parms->speedBased;
    settings.ease = parms->easeType;
    std::vector<tween::Vec3> points;
    tween::PathShape shape = tween::PathShape::Straight;
    bool closed = false;
    int lockRotationAxes = 0;
    if (Ref<PlugVector3Path> plugin = parms->plugin)
    {
        for (const Vector3& point : *managed::NullCheck(plugin->points.Get()))
            points.push_back(HOTweenToLayer(point));
        shape = plugin->pathType == 0 ? tween::PathShape::Straight : tween::PathShape::Curved;
        closed = plugin->closed;
        settings.relative = plugin->relative;
        settings.lockPositionAxes = plugin->lockPositionAxes;
        settings.orientToPath = plugin->orientToPath;
        settings.lookAhead = plugin->lookAhead;
        lockRotationAxes = plugin->lockRotationAxes;
    }
    auto property = std::make_unique<HOTweenPropertyTarget>(owner, getter, setter,
                                                            name == texts::kLocalPositionProperty, lockRotationAxes);
    if (!parms->plugin)
        points = {property->Read(), HOTweenToLayer(parms->endValue)};

    auto core = std::make_shared<tween::PathTween>(target->GetInstanceID(), name,
                                                   tween::TweenPath(std::move(points), shape, closed), duration,
                                                   settings, std::move(property));
    if (parms->paused)
        core->Pause();
    Manager().Add(core);
    Ref<Tweener> made = managed::New<Tweener>();
    made->target = owner;
    made->core = std::move(core);
    return made;
}

void HOTween::Kill(OrvelEngine::Object* target)
{
    if (target != nullptr)
        Manager().Kill(target->GetInstanceID());
}

void HOTween::Pause(OrvelEngine::Object* target)
{
    if (target != nullptr)
        Manager().Pause(target->GetInstanceID());
}

void HOTween::Play(OrvelEngine::Object* target)
{
    if (target != nullptr)
        Manager().Play(target->GetInstanceID());
}

void HOTween::ResetForTests()
{
    Manager().KillAll();
    Manager().SetOverwrite(false);
    driver = nullptr;
    showPathGizmos = false;
}
} // namespace HOTweenKit
