// Reference counting and the at-most-once completion of asynchronous operations.
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Objects/SubsystemSlots.h"
#include "Runtime/Player/AsyncOperation.h"
#include "Runtime/Scene/GameObject.h"

using Orvel::GameObject;

namespace
{
int s_Destroyed = 0;

class PlainOperation : public AsyncOperation
{
public:
    ~PlainOperation() override { s_Destroyed++; }
    bool IsDone() override { return true; }
    float GetProgress() override { return 1.0f; }
};

struct Calls
{
    int completions = 0;
    int cleanups = 0;
    Object* completedWith = nullptr;
};

void Complete(Object* object, void* userData)
{
    static_cast<Calls*>(userData)->completions++;
    static_cast<Calls*>(userData)->completedWith = object;
}
void Cleanup(void* userData) { static_cast<Calls*>(userData)->cleanups++; }

Object* NewGameObject()
{
    return Object::CreateObjectByClassID(GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
}

TEST(AsyncOperation, TheLastReleaseDeletesTheOperation)
{
    s_Destroyed = 0;
    PlainOperation* operation = ORVEL_NEW(PlainOperation, kMemManager)();
    EXPECT_EQ(operation->GetReferenceCount(), 1);
    operation->Retain();
    operation->Release();
    EXPECT_EQ(s_Destroyed, 0);
    // Through the object model's slot, as the user-authorisation request releases it.
    CallAsyncOperationRelease(operation);
    EXPECT_EQ(s_Destroyed, 1);
}

// Completion runs at most once, and never for a destroyed target or after a cancel; the cleanup runs once
// whenever a completion function was set.
TEST(AsyncOperation, CompletionAndCleanupFollowTheCallSequence)
{
    enum Step
    {
        kInvoke,
        kInvokeThroughSlot, // as the object model's slot calls it
        kCancel,
        kDestroyTarget,
    };
    struct Case
    {
        const char* name;
        std::vector<Step> steps;
        bool withCompletion;
        int completions;
        int cleanups;
    };
    const Case cases[] = {
        {"invoked again and cancelled after", {kInvokeThroughSlot, kInvoke, kCancel}, true, 1, 1},
        {"target destroyed before the invoke", {kDestroyTarget, kInvoke}, true, 0, 1},
        {"cancelled before the invoke", {kCancel, kInvoke}, true, 0, 1},
        {"cancelled twice", {kCancel, kCancel}, true, 0, 1},
        {"no completion function", {kInvoke, kCancel}, false, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Object* target = NewGameObject();
        PlainOperation operation;
        Calls calls;
        if (c.withCompletion)
            operation.SetCompletionCallback(&Complete, target, &calls, &Cleanup);
        else
            operation.SetCompletionCallback(nullptr, nullptr, &calls, &Cleanup);
        for (Step step : c.steps)
        {
            switch (step)
            {
            case kInvoke: operation.InvokeCompletion(); break;
            case kInvokeThroughSlot: CallAsyncOperationInvokeCompletion(&operation); break;
            case kCancel: operation.CancelCompletion(); break;
            case kDestroyTarget:
                DeleteObjectImmediately(target);
                target = nullptr;
                break;
            }
        }
        EXPECT_EQ(calls.completions, c.completions);
        EXPECT_EQ(calls.cleanups, c.cleanups);
        if (c.completions > 0)
        {
            EXPECT_EQ(calls.completedWith, target);
        }
        if (target != nullptr)
            DeleteObjectImmediately(target);
    }
}
} // namespace
