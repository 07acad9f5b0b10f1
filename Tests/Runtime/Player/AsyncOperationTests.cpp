// Reference counting and the at-most-once completion of asynchronous operations.
#include <gtest/gtest.h>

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

TEST(AsyncOperation, CompletionAndCleanupRunOnceHoweverOftenTheyAreAsked)
{
    Object* target = NewGameObject();
    PlainOperation operation;
    Calls calls;
    operation.SetCompletionCallback(&Complete, target, &calls, &Cleanup);
    CallAsyncOperationInvokeCompletion(&operation);
    operation.InvokeCompletion();
    operation.CancelCompletion();
    EXPECT_EQ(calls.completions, 1);
    EXPECT_EQ(calls.cleanups, 1);
    EXPECT_EQ(calls.completedWith, target);
    DeleteObjectImmediately(target);
}

TEST(AsyncOperation, ADestroyedObjectSkipsTheCompletionButNotTheCleanup)
{
    Object* target = NewGameObject();
    PlainOperation operation;
    Calls calls;
    operation.SetCompletionCallback(&Complete, target, &calls, &Cleanup);
    DeleteObjectImmediately(target);
    operation.InvokeCompletion();
    EXPECT_EQ(calls.completions, 0);
    EXPECT_EQ(calls.cleanups, 1);
}

TEST(AsyncOperation, CancellingRunsOnlyTheCleanupAndForbidsTheCompletion)
{
    Object* target = NewGameObject();
    PlainOperation operation;
    Calls calls;
    operation.SetCompletionCallback(&Complete, target, &calls, &Cleanup);
    operation.CancelCompletion();
    operation.InvokeCompletion();
    EXPECT_EQ(calls.completions, 0);
    EXPECT_EQ(calls.cleanups, 1);
    DeleteObjectImmediately(target);
}

TEST(AsyncOperation, WithoutACompletionFunctionNothingRuns)
{
    PlainOperation operation;
    Calls calls;
    operation.SetCompletionCallback(nullptr, nullptr, &calls, &Cleanup);
    operation.InvokeCompletion();
    operation.CancelCompletion();
    EXPECT_EQ(calls.cleanups, 0);
}
} // namespace
