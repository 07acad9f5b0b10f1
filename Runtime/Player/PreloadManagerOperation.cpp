#include "Runtime/Player/PreloadManagerOperation.h"

PreloadManagerOperation::PreloadManagerOperation() : m_Priority(0), m_Done(false), m_Progress(0.0f) {}

float PreloadManagerOperation::GetProgress()
{
    return std::atomic_ref<float>(m_Progress).load(std::memory_order_relaxed);
}

void PreloadManagerOperation::SetProgress(float progress)
{
    std::atomic_ref<float>(m_Progress).store(progress, std::memory_order_relaxed);
}
