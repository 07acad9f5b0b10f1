#pragma once
// PersistentHelperBehaviour: a helper that outlives scene loads. Its instance is found by its object's name, or
// made on an object of that name kept across loads; EnsureStarted marks it started once.
#include <cstdint>

#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/MonoBehaviour.h"

class PersistentHelperBehaviour : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(PersistentHelperBehaviour)
public:
    static constexpr char kObjectName[] = "PersistentHelper";

    ORVEL_DECLARE_FIELD_WITH(started, (.Private()), int32_t);
    ORVEL_DECLARE_STATIC_FIELD_WITH(instance, (.Private()), managed::Ref<PersistentHelperBehaviour>);

    void Ctor() {}
    // An object of the name without the behaviour gives null.
    static PersistentHelperBehaviour* get_Instance();
    ORVEL_EXPOSE(get_Instance);
    ORVEL_DECLARE_METHOD(EnsureStarted, void());
    int32_t get_Started() { return started; }
    ORVEL_EXPOSE(get_Started);

    // Engine messages it answers without doing anything.
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(OnEnable, void());
    ORVEL_DECLARE_METHOD(OnDisable, void());
};
