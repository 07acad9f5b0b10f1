#pragma once
// The pool kit's texts: the pool-name suffix, the view texts, log lines, warnings and errors. Composite
// formats take their values as {0}, {1}, ... .
#include <string_view>

#include "Platform/Managed/String.h"

namespace PoolTexts
{
// Appended by the registry to the objects it makes for new pools; removed again at start-up.
inline constexpr std::string_view kPoolNameSuffix = "Pool";
// Copies of pool objects carry the engine's clone mark; it is removed from the derived name too.
inline constexpr std::string_view kCloneMark = "(Clone)";
// The notifications broadcast to an instance and its descendants, with the pool as the argument.
inline constexpr std::string_view kTakenFromPoolMessage = "OnTakenFromPool";
inline constexpr std::string_view kReturnedToPoolMessage = "OnReturnedToPool";
// Serial numbers appended to instance names.
inline constexpr std::string_view kSerialFormat = "000";
// The text form of the read-only views: names joined inside a frame.
inline constexpr std::string_view kViewSeparator = ", ";
inline constexpr std::string_view kViewOpen = "[";
inline constexpr std::string_view kViewClose = "]";

inline constexpr std::string_view kReadOnlyTable = "The pool table is read-only: pools join and leave it on their own.";
inline constexpr std::string_view kReadOnlyTemplates = "A pool's templates change only through its stocks.";
inline constexpr std::string_view kReadOnlyLive = "A pool's live list changes only through Spawn and Despawn.";
inline constexpr std::string_view kMissingPool = "No pool named '{0}' is registered. Registered pools: {1}";
inline constexpr std::string_view kMissingTemplate = "No template named '{0}' in this pool. Templates: {1}";
inline constexpr std::string_view kMissingWatch = "No creation watch for the pool '{0}' exists, so none can be removed.";
inline constexpr std::string_view kDestroyedIdle =
    "An idle instance of this pool was destroyed by other code; it has been dropped from its stock.";

// The pool's own lines.
inline constexpr std::string_view kPoolStarting = "SpawnPool {0}: starting.";
inline constexpr std::string_view kPoolTearingDown = "SpawnPool {0}: tearing down.";
inline constexpr std::string_view kStockAdded = "SpawnPool {0}: added a stock of {2}, preloading {1}.";
inline constexpr std::string_view kStockWithoutPrefab = "SpawnPool {0}: a configured stock has no prefab; skipped.";
inline constexpr std::string_view kStockAlreadyHeld =
    "SpawnPool {0}: a stock of {1} is already held; the second one is neither added nor preloaded.";
inline constexpr std::string_view kAdopted = "SpawnPool {0}: adopted {1}.";
inline constexpr std::string_view kAdoptNoStock = "SpawnPool {0}: no stock of the prefab '{1}' to adopt into.";
inline constexpr std::string_view kStockWithoutTemplate = "SpawnPool {0}: a stock has lost its template object.";
inline constexpr std::string_view kAlreadyDespawned = "SpawnPool {0}: {1} is already despawned.";
inline constexpr std::string_view kNotInPool = "SpawnPool {0}: {1} does not belong to this pool.";
inline constexpr std::string_view kParticleWaitLimit =
    "SpawnPool {0}: particles are still alive after the wait limit of {1} s; still waiting.";

// A stock's lines.
inline constexpr std::string_view kRecycled = "SpawnPool {0} ({1}): recycling the oldest live instance {2}.";
inline constexpr std::string_view kReused = "SpawnPool {0} ({1}): reusing {2}.";
inline constexpr std::string_view kCapReached = "SpawnPool {0} ({1}): the cap is reached; nothing spawned.";
inline constexpr std::string_view kCreated = "SpawnPool {0} ({1}): created {2}.";
inline constexpr std::string_view kDespawned = "SpawnPool {0} ({1}): despawned {2}.";
inline constexpr std::string_view kTrimStart = "SpawnPool {0} ({1}): trimming every {2} s.";
inline constexpr std::string_view kTrimNoIdle = "SpawnPool {0} ({1}): nothing idle to trim; next pass in {2} s.";
inline constexpr std::string_view kTrimmed = "SpawnPool {0} ({1}): trimmed one instance (above {2}, {3} left).";
inline constexpr std::string_view kTrimEnd = "SpawnPool {0} ({1}): trimming done.";
inline constexpr std::string_view kAlreadyPreloaded = "SpawnPool {0} ({1}): already preloaded; nothing to do.";
inline constexpr std::string_view kPreloadNoTemplate = "SpawnPool {0} ({1}): cannot preload without a template.";
inline constexpr std::string_view kPreloadAboveCap =
    "SpawnPool {0} ({1}): the preload count is above the cap; preloading up to the cap.";
inline constexpr std::string_view kPreloadAboveTrim =
    "SpawnPool {0} ({1}): the preload count is above the trimming limit; trimming will remove some.";
inline constexpr std::string_view kBatchesAbovePreload =
    "SpawnPool {0} ({1}): more batches than instances to preload; one instance a batch.";

// The registry's lines.
inline constexpr std::string_view kNameTaken = "PoolTable: a pool named '{0}' is already registered; this one stays out.";
inline constexpr std::string_view kNotRegistered = "PoolTable: no pool named '{0}' is registered here.";
inline constexpr std::string_view kNameShortened = "PoolTable: the name '{0}' is taken as '{1}'.";
inline constexpr std::string_view kNameInUse = "PoolTable: a pool named '{0}' already exists.";
inline constexpr std::string_view kItemNoPool = "PreRuntimePoolItem {0}: no pool named '{1}' to join.";
} // namespace PoolTexts

namespace PoolKit
{
inline System::String* PoolText(std::string_view text)
{
    return managed::InternLiteral(text);
}
} // namespace PoolKit
