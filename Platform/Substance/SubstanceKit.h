#pragma once
// Our procedural-texture kit: a context with callback slots, handles that generate the outputs of linked
// graph data on the calling thread, and a linker that joins packages into linked data. The package and
// linked-data formats are described in README.md. Every call returns 0 on success and a non-zero code.
#include <cstddef>
#include <cstdint>

namespace substancekit
{
enum Result : int
{
    kOk = 0,
    kErrorInvalidArgument = 1,
    kErrorBadData = 2,
    kErrorNotFound = 3,
    kErrorOutOfMemory = 4,
    kErrorState = 5,
};

// Callback slots of a context.
enum CallbackSlot : int
{
    kCallbackOutputCompleted = 2,
    kCallbackMemoryBudgetExceeded = 3,
    kCallbackMalloc = 5,
    kCallbackFree = 6,
    kCallbackInputImage = 9,
    kCallbackPassThrough = 10,
};

constexpr uint32_t kApiVersion = 0x10003;

struct Context;
struct Handle;

// A retrieved output: all mip levels of RGBA bytes, largest first, allocated through the malloc callback;
// the receiver owns the pixels afterwards.
struct OutputTexture
{
    void* pixels;
    uint16_t width;
    uint16_t height;
    uint16_t reserved;
    uint8_t mipCount;
    uint8_t reserved2;
};
static_assert(sizeof(OutputTexture) == 16, "the output record is 16 bytes");

struct OutputDesc
{
    uint32_t uid;
    uint32_t usage;
    uint16_t width;
    uint16_t height;
};

struct InputDesc
{
    uint32_t uid;
    uint32_t kind;
    float defaultValue[4];
};

// Resource limits: one use code per core at bytes 4..35 (9 = may use), the memory budget at bytes 72..79
// (0 = unlimited).
struct ResourceLimits
{
    uint8_t bytes[112];
};

typedef void* (*MallocCallback)(size_t size, size_t alignment);
typedef void (*FreeCallback)(void* block);
typedef void (*OutputCompletedCallback)(Handle* handle, uint32_t outputIndex);
typedef void (*MemoryBudgetExceededCallback)();
typedef void (*InputImageCallback)(Handle* handle, void* reserved, uint32_t inputIndex, void* reserved2, void* request);
typedef void* (*PassThroughCallback)(void* value);

int ContextInit(Context** context, void* userData, uint32_t apiVersion, int reserved);
int ContextSetCallback(Context* context, int slot, void* function);
// The function in a slot, or null.
void* ContextGetCallback(const Context* context, int slot);
int ContextRelease(Context* context);
void* ContextGetUserData(const Context* context);

// A handle works on its own copy of the linked data.
int HandleInit(Handle** handle, Context* context, const void* linkedData, size_t byteCount, void* userData);
int HandleRelease(Handle* handle);
// Mode 0 applies at once; the budget is used from the next start.
int HandleSwitchResources(Handle* handle, int mode, const ResourceLimits* limits, void* reserved, int reserved2);
// Computes every pushed output on the calling thread; each goes through the output callback before this returns.
int HandleStart(Handle* handle, int option);
// Input values by input index and kit input type: floats for types 0..3, int32s for 4 and 8..10, a pointer to a
// 32-byte image record for 5. Option kInputPushHintOnly only announces a change and takes no value.
constexpr int kInputPushHintOnly = 2048;
int HandlePushInput(Handle* handle, int option, uint32_t inputIndex, int inputType, const void* value);
// Outputs (by linked UID) to compute at the next start.
int HandlePushOutputs(Handle* handle, int option, const uint32_t* uids, size_t count);
int HandleGetOutputDesc(Handle* handle, uint32_t outputIndex, OutputDesc* desc);
int HandleGetInputDesc(Handle* handle, uint32_t inputIndex, InputDesc* desc);
// Select mode 2: by UID. Moves the computed pixels of count outputs into the records.
int HandleGetOutputs(Handle* handle, int selectMode, uint32_t uid, size_t count, OutputTexture* outputs);
// Frees computed outputs nobody retrieved.
int HandleFlush(Handle* handle);
// The image record of an image input: the descriptor the engine fills (bytes 0..15) and the kit's request
// (width and height as int32 at 16 and 20, pixel format at 24, mip count at 25).
struct InputImageRecord
{
    const void* pixels;
    uint16_t width;
    uint16_t height;
    uint8_t pixelFormat;
    uint8_t channelOrder;
    uint8_t mipCount;
    uint8_t padding;
    int32_t requestWidth;
    int32_t requestHeight;
    uint8_t requestFormat;
    uint8_t requestMipCount;
    uint8_t requestRest[6];
};
static_assert(sizeof(InputImageRecord) == 32, "the image record is 32 bytes");
// Pixel formats of image requests: 8-bit RGBA, RGB and alpha, 16-bit RGBA and RGB.
enum InputImageFormat : uint8_t
{
    kImageRGBA8 = 0,
    kImageRGB8 = 8,
    kImageL8 = 12,
    kImageRGBA16 = 16,
    kImageRGB16 = 24,
};

// How many times the budget was exceeded during the last start (for tests).
uint32_t HandleGetBudgetExceededCount(const Handle* handle);
// How many outputs the handle has computed since it was made (for tests).
uint32_t HandleGetComputedCount(const Handle* handle);

// The linker: packages pushed into a handle, outputs selected, linked data produced.
struct LinkerContext;
struct LinkerHandle;
// Kind 0: an output UID was renumbered; kind 1: an input UID.
typedef void (*LinkerUIDCollisionCallback)(int kind, uint32_t previousUID, uint32_t newUID);
constexpr int kLinkerCallbackUIDCollision = 4;
constexpr int kLinkerSelectSelect = 1;
constexpr int kLinkerSelectClear = 2;

int LinkerContextInit(LinkerContext** context, uint32_t apiVersion, uint32_t platform);
int LinkerContextRelease(LinkerContext* context);
int LinkerSetCallback(LinkerContext* context, int kind, void* function);
int LinkerHandleInit(LinkerHandle** handle, LinkerContext* context);
int LinkerHandleRelease(LinkerHandle* handle);
int LinkerHandlePushAssemblyMemory(LinkerHandle* handle, const void* bytes, size_t byteCount);
// A new output made of channels of pushed outputs (records in destination byte order) in an output format
// (0 RGBA bytes, 7 PVRTC 4 bpp); mip count 0 keeps the source's levels.
struct ShuffleChannel
{
    uint32_t sourceUID;
    uint32_t sourceChannel;
    float levelLow;
    float levelHigh;
};
struct ShuffleDesc
{
    ShuffleChannel channels[4];
    int32_t useLevels;
};
constexpr int kOutputFormatRaw = 0;
constexpr int kOutputFormatPVRTC4 = 7;
int LinkerHandleCreateShuffledOutput(LinkerHandle* handle, uint32_t* newUID, int formatCode, int mipCount,
                                     int channelCount, const ShuffleDesc* shuffle);
// Fixes a pushed input's value in the linked data; the input is no longer listed by the handle.
int LinkerHandleSetConstantInput(LinkerHandle* handle, uint32_t uid, const int32_t values[4]);
int LinkerHandleSelectOutputs(LinkerHandle* handle, int option, uint32_t uid);
// The linked data stays owned by the linker handle until it is released.
int LinkerHandleLink(LinkerHandle* handle, const void** linkedData, size_t* byteCount);
} // namespace substancekit
