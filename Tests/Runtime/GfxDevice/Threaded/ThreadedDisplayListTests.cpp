// Calling recorded display lists: unthreaded the list replays on the caller's thread and the client's mirrors
// follow it; serializing, each call is a call command carrying its own reference on the list.
#include <gtest/gtest.h>

#include <algorithm>

#include "Runtime/GfxDevice/BoundStateArguments.h"
#include "Runtime/GfxDevice/PropertySheetAccess.h"
#include "Runtime/GfxDevice/TextureStateRecord.h"
#include "Runtime/GfxDevice/Threaded/ThreadedDisplayList.h"
#include "Tests/Runtime/GfxDevice/Threaded/ClientTestHarness.h"

namespace
{
size_t CountCalls(const RecordingGfxDevice& device, const char* name)
{
    return size_t(std::count(device.calls.begin(), device.calls.end(), name));
}

// Global values the patching tests' lookups answer: a 4-float "matrix", a fog density, a texture state's flags.
const float s_ShortMatrix[4] = {2, 3, 4, 5};
float s_FogDensity = 0.25f;
uint32_t s_TextureFlags = 0;

const float* FindShortMatrix(const Vitrail::PropertySheet*, int, int, int& count, Vitrail::PropertySource& source)
{
    source = Vitrail::kPropertySourceGlobal;
    count = 4;
    return s_ShortMatrix;
}
const float* FindFogDensity(const Vitrail::PropertySheet*, int, Vitrail::PropertySource& source)
{
    source = Vitrail::kPropertySourceGlobal;
    return &s_FogDensity;
}
const Vitrail::TexEnv* PrepareFlaggedTexture(const Vitrail::PropertySheet*, int, int, Vitrail::TextureStateRecord& out,
                                             Vitrail::PropertySource& source)
{
    source = Vitrail::kPropertySourceGlobal;
    out.texture = 77;
    out.flags = s_TextureFlags;
    return nullptr;
}

// The patching tests' lookups installed for one test.
struct GlobalLookups
{
    const PropertySheetLookups* previous = &GetPropertySheetLookups();
    GlobalLookups()
    {
        static PropertySheetLookups lookups; // the slot keeps the address
        lookups = *previous;
        lookups.findMatrix = &FindShortMatrix;
        lookups.findFloat = &FindFogDensity;
        lookups.prepareTextureState = &PrepareFlaggedTexture;
        SetPropertySheetLookups(&lookups);
    }
    ~GlobalLookups() { SetPropertySheetLookups(previous); }
};
} // namespace

TEST(ThreadedDisplayListTest, UnthreadedCallsReplayTheListAndLeaveTheClientsFogOff)
{
    ClientOverRecording harness(false);
    GfxDeviceClient& client = *harness.client;
    ASSERT_TRUE(client.BeginRecording());
    client.DisableScissor();
    client.DisableFog();
    ThreadedDisplayList* list = nullptr;
    ASSERT_TRUE(client.EndRecording(&list));
    // Ending the recording played it once.
    EXPECT_EQ(CountCalls(*harness.real, "DisableScissor"), 1u);
    FogParams fog;
    fog.mode = 1;
    for (int call = 0; call < 2; ++call)
    {
        client.SetBaseFogMode(1);
        client.EnableFog(fog);
        list->Call(client);
        EXPECT_EQ(client.GetBaseFogMode(), 0) << "call " << call;
    }
    EXPECT_EQ(CountCalls(*harness.real, "DisableScissor"), 3u);
    EXPECT_EQ(list->GetRefCount(), 1) << "each replay gave its reference back";
    list->Release();
}

TEST(ThreadedDisplayListTest, SerializedCallsEachWriteTheListWithAReferenceOfTheirOwn)
{
    ClientOverRecording harness(true);
    GfxDeviceClient& client = *harness.client;
    ASSERT_TRUE(client.BeginRecording());
    client.DisableScissor();
    ThreadedDisplayList* list = nullptr;
    ASSERT_TRUE(client.EndRecording(&list));
    list->Call(client);
    // Two call commands, each the id and the list's address at 8-byte alignment.
    uint32_t at = harness.start;
    for (int call = 0; call < 2; ++call)
    {
        EXPECT_EQ(harness.At<uint32_t>(at), uint32_t(kGfxCmdCallDisplayList)) << "call " << call;
        at = (at + 4 + 7) & ~7u;
        EXPECT_EQ(harness.At<uint64_t>(at), uint64_t(uintptr_t(list))) << "call " << call;
        at += 8;
    }
    EXPECT_EQ(harness.Position(), at);
    // The test's reference and one for each call, which the worker drops at the list's end.
    EXPECT_EQ(list->GetRefCount(), 3);
    list->Release();
    list->Release();
    list->Release();
}

// A matrix value of fewer than 16 floats is patched in as the identity behind the count 16; a texture binding
// takes the current state and word but keeps bit 0x100 of the recorded word, set or clear.
TEST(ThreadedDisplayListTest, PatchesWriteTheIdentityForShortMatricesAndKeepTheRecordedTextureBit)
{
    GlobalLookups installed;
    const struct
    {
        uint16_t recorded, current, patched;
    } kWords[] = {{0x100 | 2, 3, 0x100 | 3}, {2, 0x100 | 3, 3}, {0x100, 0x100 | 5, 0x100 | 5}};
    constexpr uint32_t kTextureAt = 72; // after the matrix's count and floats, 8-byte aligned
    for (const auto& word : kWords)
    {
        SCOPED_TRACE(word.recorded);
        s_TextureFlags = word.current;
        std::vector<uint8_t> bytes(kTextureAt + 24, 0xEE);
        memcpy(&bytes[kTextureAt + 16], &word.recorded, 2);
        RecordedBindingSet patches;
        patches.matrices.push_back(RecordedValueBinding{5, nullptr, 0});
        patches.textures.push_back(
            RecordedTextureBinding{6, -1, nullptr, 0, kTextureAt, RecordedTextureBinding::kTextureNotFromMaterial});
        const bool stages[6] = {};
        ThreadedDisplayList* list = new ThreadedDisplayList(bytes.data(), uint32_t(bytes.size()), patches, false,
                                                            stages, -1);
        std::vector<ThreadedDisplayList::PatchValue> values;
        list->CollectPatchValues(values);
        list->ApplyPatchValues(values);
        const std::vector<uint8_t>& out = list->GetBytes();
        uint32_t count = 0;
        float matrix[16];
        memcpy(&count, &out[0], 4);
        memcpy(matrix, &out[4], sizeof(matrix));
        EXPECT_EQ(count, 16u);
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(matrix[i], i % 5 == 0 ? 1.0f : 0.0f) << i;
        uint64_t texture = 0;
        uint16_t patched = 0;
        memcpy(&texture, &out[kTextureAt], 8);
        memcpy(&patched, &out[kTextureAt + 16], 2);
        EXPECT_EQ(texture, 77u);
        EXPECT_EQ(patched, word.patched);
        EXPECT_EQ(out[kTextureAt + 18], 0xEE) << "the word's neighbours stay";
        list->Release();
    }
}

// A list whose last fog command enables fog with a density bound to a global value: each call reloads the
// client's fog mirror with the value of the moment, and the device gets the same.
TEST(ThreadedDisplayListTest, ACallReloadsTheClientsFogWithThePatchedValues)
{
    GlobalLookups installed;
    ClientOverRecording harness(false);
    GfxDeviceClient& client = *harness.client;
    ASSERT_TRUE(client.BeginRecording());
    BoundFogArguments fog = {};
    fog.mode = 2;
    fog.start = {1.0f, -1};
    fog.end = {9.0f, -1};
    fog.density = {0.0f, 31};
    fog.color = {{{0.5f, -1}, {0.5f, -1}, {0.5f, -1}, {1.0f, -1}}, -1};
    client.RecordFog(&fog);
    ThreadedDisplayList* list = nullptr;
    ASSERT_TRUE(client.EndRecording(&list));
    for (const float density : {0.5f, 0.75f})
    {
        SCOPED_TRACE(density);
        s_FogDensity = density;
        client.DisableFog();
        list->Call(client);
        EXPECT_EQ(client.GetFogMirror().mode, 2);
        EXPECT_EQ(client.GetFogMirror().density, density);
        EXPECT_EQ(client.GetFogMirror().end, 9.0f);
        EXPECT_EQ(harness.real->lastFog.density, density);
    }
    list->Release();
}
