#pragma once
// The client's direct calls into the real device while the worker thread owns the API context (the batching
// calls): the context is borrowed for their duration, after the worker drained the stream.

class GfxDevice;

// Takes the API context over to the calling thread for its lifetime (nothing on a device without a worker).
class ScopedApiContext
{
public:
    explicit ScopedApiContext(GfxDevice& device);
    ~ScopedApiContext();
    ScopedApiContext(const ScopedApiContext&) = delete;
    ScopedApiContext& operator=(const ScopedApiContext&) = delete;

private:
    GfxDevice& m_Device;
};
