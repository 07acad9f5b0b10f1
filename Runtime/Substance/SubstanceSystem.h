#pragma once
// The one procedural-texture system: request queues between the main thread and the worker
// "OrvelSubstanceThread", packing batches, the generation of each job through the kit, the integration of
// finished jobs into their textures, the animation of animated materials, and the safe removal of materials,
// textures and packages while the worker may be using them.
#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "Platform/Substance/SubstanceKit.h"
#include "Runtime/Substance/SubstanceInput.h"
#include "Runtime/Threads/Mutex.h"
#include "Runtime/Threads/Semaphore.h"
#include "Runtime/Threads/Thread.h"

class ProceduralMaterial;
class ProceduralTexture;
class SubstanceArchive;

typedef substancekit::OutputTexture SubstanceOutputTexture;
typedef std::map<ProceduralTexture*, SubstanceOutputTexture> SubstanceResults;

struct SubstanceJob
{
    ProceduralMaterial* material = nullptr;
    std::map<std::string, SubstanceValue> inputs;
    SubstanceResults results;
    // Every texture came from the generated-texture cache.
    bool fromCache = false;
};

struct SubstanceProgress
{
    float* output = nullptr;
    float scale = 1.0f;
    float total = 0.0f;
    float done = 0.0f;
};

class SubstanceSystem
{
public:
    static constexpr int kWorkerBatchSize = 40;
    // Without a worker, the caller runs the worker's steps (ProcessNextJob) itself: tests step it so.
    enum WorkerMode
    {
        kStartWorker,
        kNoWorker,
    };

    explicit SubstanceSystem(WorkerMode mode = kStartWorker);
    ~SubstanceSystem();
    SubstanceSystem(const SubstanceSystem&) = delete;
    SubstanceSystem& operator=(const SubstanceSystem&) = delete;

    void Update(bool stopping);
    // Update's first step: wakes the worker when there is work, at most once per worker batch.
    void WakeWorker();
    void QueueGeneration(ProceduralMaterial* material);
    void QueuePacking(ProceduralMaterial* material);
    void QueueInputValue(ProceduralMaterial* material, const std::string& name, const SubstanceValue& value);
    void RegisterAnimated(ProceduralMaterial* material);
    void ForgetMaterial(ProceduralMaterial* material);
    void ForgetTexture(ProceduralTexture* texture);
    void ForgetArchive(SubstanceArchive* archive);
    // The current job's results become these (it owns their pixels); false without a current job.
    bool SetCurrentJobResults(const SubstanceResults& results);
    bool IsIdle();
    // Whether the worker is generating a job now (under the current job's lock).
    bool IsGenerating();
    // Finished jobs waiting for the main thread's integration, and jobs waiting for the worker.
    size_t CountFinishedJobs();
    size_t CountQueuedJobs();
    bool IsWakePending() const { return m_WakePending.load() != 0; }
    bool IsEpochDone();
    void WaitForEpoch(SubstanceProgress* progress);

    int32_t GetEpoch() const { return m_Epoch.load(); }
    void BeginEpoch() { m_Epoch.fetch_add(1); }
    substancekit::Context* GetContext() const { return m_Context; }
    std::map<uint32_t, ProceduralTexture*>& GetOutputTextures() { return m_OutputTextures; }
    // The job the worker is generating (read by the kit's callbacks on the worker).
    SubstanceJob* GetCurrentJob() const { return m_CurrentJob; }
    Mutex& GetPackingMutex() { return m_PackingMutex; }

    // The kit's memory budget of a material's handle (working or idle), and the working budget for the
    // current job's material.
    void SetMemoryBudget(ProceduralMaterial* material, bool working, bool raise);
    void GrantWorkingBudget();
    ProceduralMaterial* GetBudgetHolder() const { return m_BudgetHolder; }

    // The worker's loop step: pack what waits, then generate the front job (public for tests).
    void ProcessNextJob();

private:
    static void* ThreadMain(void* system);
    void PackPendingMaterials();
    void IntegrateJob(SubstanceJob* job);
    static void FreeResults(SubstanceJob* job);
    void RegisterKitCallbacks();

    substancekit::Context* m_Context = nullptr;
    std::map<uint32_t, ProceduralTexture*> m_OutputTextures;
    std::atomic<int32_t> m_Epoch{0};
    std::deque<SubstanceJob*> m_PendingInputs;
    std::deque<SubstanceJob*> m_Queue;
    std::deque<SubstanceJob*> m_Finished;
    std::vector<ProceduralMaterial*> m_PackingQueue;
    Thread m_Thread;
    Mutex m_QueueMutex;
    Mutex m_FinishedMutex; // taken inside m_CurrentJobMutex when a job moves from one to the other, never around it
    Mutex m_CurrentJobMutex;
    Mutex m_PackingQueueMutex;
    Mutex m_PendingInputsMutex;
    SubstanceJob* m_CurrentJob = nullptr;
    ProceduralMaterial* m_BudgetHolder = nullptr;
    Mutex m_BudgetMutex;
    std::vector<ProceduralMaterial*> m_AnimatedMaterials;
    Mutex m_PackingMutex;
    Mutex m_AnimatedMutex;
    std::atomic<bool> m_Waiting{false};
    Semaphore m_Semaphore;
    std::atomic<int32_t> m_WakePending{0};
    bool m_HasWorker = false;
};

SubstanceSystem* GetSubstanceSystem();
// Makes system the singleton and returns the previous one (tests swap in a system they step).
SubstanceSystem* ReplaceSubstanceSystem(SubstanceSystem* system);
void CreateSubstanceSystem();
void DestroySubstanceSystem();

// Budget by step: 64, 128, 256 MiB, 0 (unlimited) at step 3, 1 byte for any other step.
uint64_t SubstanceBudgetOfStep(int32_t step);
// The kit's resource record: core 0 may be used, cores 1..31 not, the budget at bytes 72..79.
substancekit::ResourceLimits MakeSubstanceResourceLimits(uint64_t budget);
// Pixel memory as the kit's allocation callback gives it (16-byte aligned); null when it cannot be had.
void* AllocateSubstancePixels(size_t size);
// Frees pixel data the kit allocated through the system's allocation callback.
void FreeSubstancePixels(void* pixels);
