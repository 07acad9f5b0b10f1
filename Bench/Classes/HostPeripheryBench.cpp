// Host periphery costs: the MD5 digest over 1 MiB against OpenSSL's EVP interface called directly; and one
// frame of the motion sensors and four game controllers against the floor of the bare key and axis sets
// that frame causes.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <memory>
#include <vector>

#include "Bench/BenchMain.h"
#include "Classes/Orvel/GameControllers.h"
#include "Classes/Orvel/MotionSensors.h"
#include "Platform/Host/HostGameController.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/KeyNames.h"
#include "Runtime/Input/MotionSensors.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Platform/ComputeMD5.h"
#include "Tests/Support/EngineTestStart.h"

namespace
{
const uint32_t kMiB = 1024 * 1024;

std::vector<uint8_t> Bytes()
{
    std::vector<uint8_t> bytes(kMiB);
    for (size_t i = 0; i < bytes.size(); i++)
        bytes[i] = static_cast<uint8_t>(i * 31 + 7);
    return bytes;
}

InputManager* StartInput()
{
    static InputManager* input = [] {
        StartEngineForTests();
        auto* manager = static_cast<InputManager*>(
            Object::CreateObjectByClassID(InputManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        SetGlobalManager(kInputManager, manager);
        InitGameControllers();
        for (int i = 0; i < 4; i++)
        {
            auto controller = std::make_shared<host::GameController>();
            controller->extendedGamepad.emplace();
            controller->extendedGamepad->leftThumbstick.y = 0.5f;
            controller->extendedGamepad->buttonA = (i % 2) == 0;
            host::ConnectGameController(controller);
        }
        return manager;
    }();
    return input;
}
} // namespace

static void BM_ComputeMD5_1MiB(benchmark::State& state)
{
    const std::vector<uint8_t> bytes = Bytes();
    uint8_t digest[16];
    for (auto _ : state)
    {
        ComputeMD5(bytes.data(), kMiB, digest);
        benchmark::DoNotOptimize(digest);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kMiB);
}
BENCHMARK(BM_ComputeMD5_1MiB)->Unit(benchmark::kMicrosecond);

static void BM_OpenSSLEVPMD5_1MiB_Floor(benchmark::State& state)
{
    const std::vector<uint8_t> bytes = Bytes();
    uint8_t digest[16];
    unsigned size = 0;
    for (auto _ : state)
    {
        EVP_Digest(bytes.data(), kMiB, digest, &size, EVP_md5(), nullptr);
        benchmark::DoNotOptimize(digest);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kMiB);
}
BENCHMARK(BM_OpenSSLEVPMD5_1MiB_Floor)->Unit(benchmark::kMicrosecond);

static void BM_SensorsAndFourControllersFrame(benchmark::State& state)
{
    InputManager* input = StartInput();
    for (auto _ : state)
    {
        UpdateMotionSensors();
        UpdateGameControllers();
        benchmark::DoNotOptimize(input);
    }
}
BENCHMARK(BM_SensorsAndFourControllersFrame)->Unit(benchmark::kNanosecond);

// What that frame sets, with the key codes known: five motion values, four axes and thirteen buttons (each
// under two names) for each of the four controllers.
static void BM_BareKeyAndAxisSets_Floor(benchmark::State& state)
{
    InputManager* input = StartInput();
    static const int kButtons[] = {4, 5, 6, 7, 14, 13, 12, 15, 8, 9, 10, 11, 0};
    std::vector<int32_t> codes;
    for (int j = 1; j <= 4; j++)
        for (int b : kButtons)
        {
            codes.push_back(330 + 20 * j + b);
            codes.push_back(330 + b);
        }
    for (auto _ : state)
    {
        SetGyroRotationRate(Vector3f());
        SetGyroRotationRateUnbiased(Vector3f());
        SetUserAcceleration(Vector3f());
        SetGravity(Vector3f());
        SetAttitude(Quaternionf());
        for (int j = 1; j <= 4; j++)
            for (int axis = 0; axis < 4; axis++)
                input->SetJoystickPosition(j, axis, axis == 1 ? -0.5f : 0.0f);
        for (size_t i = 0; i < codes.size(); i++)
            input->SetKeyState(codes[i], (i & 2) == 0);
        benchmark::DoNotOptimize(input);
    }
}
BENCHMARK(BM_BareKeyAndAxisSets_Floor)->Unit(benchmark::kNanosecond);

ORVEL_BENCHMARK_MAIN();
