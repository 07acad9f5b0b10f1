#pragma once
// The reference-counted base of what scripts can wait on: loading and unloading operations of the preload
// manager and the user-authorisation request. The creator holds the first reference; the release that
// brings the count to 0 deletes the operation. A completion callback (resuming a waiting coroutine) runs at
// most once, on the main thread.
#include <atomic>
#include <cstdint>

class Object;

class AsyncOperation
{
public:
    typedef void (*CompletionFunction)(Object* object, void* userData);
    typedef void (*CleanupFunction)(void* userData);

    AsyncOperation();
    virtual ~AsyncOperation();
    AsyncOperation(const AsyncOperation&) = delete;
    AsyncOperation& operator=(const AsyncOperation&) = delete;

    virtual bool IsDone() = 0;
    virtual float GetProgress() = 0;
    virtual int GetPriority() { return 0; }
    virtual void SetPriority(int) {}
    virtual bool GetAllowSceneActivation() { return true; }
    virtual void SetAllowSceneActivation(bool) {}

    // Any thread.
    void Retain();
    void Release();
    int32_t GetReferenceCount() const { return m_ReferenceCount.load(); }

    // Main thread. The object is kept as its instance ID (0 for none) and resolved when the operation
    // completes: a destroyed object skips the function, the cleanup still runs.
    void SetCompletionCallback(CompletionFunction function, Object* object, void* userData, CleanupFunction cleanup);
    void InvokeCompletion();
    // Runs only the cleanup; the completion function never runs afterwards.
    void CancelCompletion();
    bool HasCompletionCallback() const { return m_CompletionFunction != nullptr; }

private:
    std::atomic<int32_t> m_ReferenceCount;
    CompletionFunction m_CompletionFunction;
    int32_t m_CompletionObject;
    void* m_UserData;
    CleanupFunction m_CleanupFunction;
};

// Fills the object model's asynchronous-operation slots (completion and release) with the functions above.
void InstallAsyncOperationSlots();
