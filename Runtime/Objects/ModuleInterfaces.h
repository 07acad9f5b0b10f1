#pragma once
// One pointer per optional module, so the core can call physics, audio, animation or terrain
// without depending on them. A getter answers null while the module is not running; every
// caller checks for null.
#include <cstddef>
#include <cstdint>

class IPhysics;
class IRaycast;
class ITerrainManager;
class IAudio;
class IAnimation;
class IPhysics2D;
class IAnimationStateNetworkProvider;
class ITimeUpdateQuery;

IPhysics* GetIPhysics();
void SetIPhysics(IPhysics* module);
IRaycast* GetIRaycast();
void SetIRaycast(IRaycast* module);

// The physics module's entries for the rest of the engine, in their fixed slot order. Kit meshes,
// streams, height fields and cloths are opaque here.
struct Vector3f;
struct Vector4f;
struct Matrix4x4f;
class Rigidbody;
class Collider;
class CapsuleCollider;
class MeshCollider;
class Mesh;
class MemoryStream;
struct RigidbodyState;
struct ScriptingEngineObject;
class IPhysics
{
public:
    virtual void SetRigidBodyState(Rigidbody& body, const RigidbodyState& state) = 0;
    virtual void GetRigidBodyState(Rigidbody& body, RigidbodyState& state) = 0;
    virtual Vector3f GetRigidBodyVelocity(Rigidbody& body) = 0;
    virtual Vector3f GetGravity() = 0;
    virtual void* CreateKitMeshFromStream(bool convex, MemoryStream& stream) = 0;
    virtual void ReleaseKitTriangleMesh(void* mesh) = 0;
    virtual void ReleaseKitConvexMesh(void* mesh) = 0;
    virtual void SetCapsuleColliderHeight(CapsuleCollider& collider, float height) = 0;
    virtual ScriptingEngineObject* ConvertContactToScripting(void* contact) = 0;
    virtual int32_t GetColliderMaterialInstanceID(Collider& collider) = 0;
    virtual int32_t GetMeshColliderSharedMeshInstanceID(MeshCollider& collider) = 0;
    virtual bool CookMesh(Mesh& mesh, bool convex, const Matrix4x4f& matrix, uint32_t transformKind,
                          MemoryStream& stream) = 0;
    virtual void* CreateKitMeshFromMesh(Mesh& mesh, bool convex, const Matrix4x4f& matrix, uint32_t transformKind) = 0;
    virtual MemoryStream* CookMeshToNewStream(Mesh& mesh, bool convex) = 0;
    virtual void DeleteMemoryStream(MemoryStream* stream) = 0;
    virtual void ReleaseHeightField(void* heightField) = 0;
    virtual void* CreateHeightField(const void* description) = 0;
    virtual void SetSkinnedClothVertices(void* cloth, const Vector3f* vertices, const Vector3f* normals,
                                         const Vector4f* tangents, int32_t stride) = 0;

protected:
    ~IPhysics() = default;
};

// Ray queries against colliders for subsystems without physics knowledge.
struct Ray;
struct RaycastSegment;
struct RaycastSegmentHit;
struct ModuleRaycastHit
{
    float point[3];
    float normal[3];
    int32_t colliderInstanceID;
    int32_t bodyInstanceID; // the collider's own ID when it has no Rigidbody
};
class IRaycast
{
public:
    IRaycast() = default;
    IRaycast(const IRaycast&) = delete;
    IRaycast& operator=(const IRaycast&) = delete;
    virtual ~IRaycast() = default;
    // Segment hits written, one room per segment.
    virtual int32_t BatchIntersect(const RaycastSegment* segments, int32_t count, RaycastSegmentHit* hits,
                                   int32_t layerMask, bool staticOnly) = 0;
    virtual bool Raycast(const Ray& ray, int32_t layerMask, ModuleRaycastHit& hit, float maxDistance) = 0;
};
ITerrainManager* GetITerrainManager();
void SetITerrainManager(ITerrainManager* module);
IAudio* GetIAudio();
void SetIAudio(IAudio* module);
// The animator runtime's entries for skinned meshes whose bones live in an animator's skeleton, in their fixed
// slot order. The animator and its pose are opaque here.
class Object;
typedef void* (*AnimatorSkinningJobFunction)(void* record);
class IAnimation
{
public:
    // The animator's evaluated global-space skeleton pose, or null.
    virtual const void* GetGlobalSpaceSkeletonPose(Object& animator) = 0;
    // World matrices of the skeleton nodes the indices name (the default pose before the first evaluation).
    virtual bool GetSkeletonWorldMatrices(Object& animator, const uint16_t* skeletonIndices, size_t count,
                                          float* outMatrices) = 0;
    // The job that writes root x node world matrix x bind pose for each bone of its record.
    virtual AnimatorSkinningJobFunction GetSkinningJobFunction() = 0;
    // Skeleton indices for bone name hashes; false (with its own error) when the skeleton lacks one.
    virtual bool MapBonesToSkeleton(Object& animator, const uint32_t* boneNameHashes, size_t count,
                                    uint16_t* outSkeletonIndices) = 0;

protected:
    ~IAnimation() = default;
};
IAnimation* GetIAnimation();
void SetIAnimation(IAnimation* module);
// The 2D physics module: its two player-loop steps and its entry for script messages.
class IPhysics2D
{
public:
    virtual ~IPhysics2D() = default;
    virtual void Physics2DFixedStep() = 0;
    virtual void Physics2DInterpolate() = 0;
    // The managed 2D collision object made from the native 2D contact data.
    virtual ScriptingEngineObject* ConvertCollision2DToScripting(void* contact) = 0;
};
IPhysics2D* GetIPhysics2D();
void SetIPhysics2D(IPhysics2D* module);
IAnimationStateNetworkProvider* GetIAnimationStateNetworkProvider();
void SetIAnimationStateNetworkProvider(IAnimationStateNetworkProvider* module);
// No module fills this slot: the player loop asks it whether to update time and, finding
// nothing, always updates time.
ITimeUpdateQuery* GetITimeUpdateQuery();
void SetITimeUpdateQuery(ITimeUpdateQuery* module);

// The audio module as the engine core sees it (GetIAudio; null when no audio module is registered).
#include <cstdint>

class AudioClip;
class Object;
class WWW;
namespace audio
{
class Unit;
}

// A script behaviour's audio filter (OnAudioFilterRead), made and destroyed by the audio module and owned by
// the behaviour.
class AudioCustomFilter;

class IAudio
{
public:
    virtual ~IAudio() = default;
    virtual void SetAudioPaused(bool paused) = 0;
    virtual void FixedStep() = 0;
    virtual void FrameUpdate() = 0;
    virtual void StopAllVideo() = 0;
    virtual void UpdateAllVideo() = 0;
    virtual void PauseAllVideo() = 0;
    // A new runtime clip fed by the download, or null (with the reason logged).
    virtual AudioClip* CreateClipFromDownload(WWW* download, bool threeD, bool stream, bool compressed,
                                              int32_t audioType) = 0;
    // A new runtime clip holding the download's bytes as compressed Ogg Vorbis, or null.
    virtual AudioClip* CreateCompressedClip(WWW* source) = 0;
    virtual bool IsAudioExtensionSupported(const char* text) = 0;
    virtual audio::Unit* GetScriptFilterUnit(AudioCustomFilter* filter) = 0;
    virtual AudioCustomFilter* CreateScriptFilter(Object* scriptBehaviour) = 0;
    // Stops a source playing its unit, waits for a mixing block running it, and frees it.
    virtual void DestroyScriptFilter(AudioCustomFilter* filter) = 0;
    virtual audio::Unit* FindScriptFilterUnit(AudioCustomFilter* filter) = 0;
    virtual void SetUnitBypass(audio::Unit* unit, bool bypass) = 0;
    virtual void ReloadAudioSettings(int32_t mode) = 0;
};
