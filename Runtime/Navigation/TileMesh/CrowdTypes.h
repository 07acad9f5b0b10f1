#pragma once
// The records the crowd keeps per agent, per link traversal, per target request and per obstacle.
#include "Runtime/Navigation/TileMesh/PolyCorridor.h"
#include "Runtime/Navigation/TileMesh/WallBoundary.h"

struct AgentSteerParams
{
    float radius;
    float height;
    float maxAcceleration;
    float maxSpeed;
    int32_t priority; // larger = more important
    uint8_t updateFlags;
    uint8_t avoidanceQuality;
    uint32_t walkableMask;
};

constexpr uint8_t kCrowdObstacleAvoidance = 1;
constexpr uint8_t kCrowdAutoTraverseLinks = 2;
constexpr uint8_t kCrowdAutoBraking = 4;

enum CrowdAgentState : uint8_t
{
    kCrowdAgentIdle = 0,
    kCrowdAgentMoving = 1,
    kCrowdAgentOnLink = 2,
    kCrowdAgentWaitingAtLink = 3,
};

struct CrowdNeighbour
{
    int32_t id;
    float time;
};

struct CrowdAgentSlot
{
    static constexpr int kMaxNeighbours = 8;
    static constexpr int kMaxCorners = 4;

    PolyCorridor corridor;
    WallBoundary boundary;
    AgentSteerParams params;
    CrowdNeighbour neighbours[kMaxNeighbours];
    int32_t neighbourCount; // the next free slot while this one is free
    dtPolygonRef cornerRefs[kMaxCorners];
    float cornerPoints[kMaxCorners * 3];
    uint8_t cornerFlags[kMaxCorners];
    int32_t cornerCount;
    float position[3];
    float displacement[3];
    float desiredVelocity[3];
    float velocity[3];
    float newVelocity[3];
    float previousPosition[3];
    float remainingDistance;
    float topologyTimer;
    float desiredSpeed;
    uint8_t state;
    uint8_t active;
    uint8_t stopped;
    uint8_t braking;
    uint8_t requestPending;
};

struct LinkTraversal
{
    float initialPosition[3];
    float linkStart[3];
    float linkEnd[3];
    dtPolygonRef linkRef;
    float t;
    float length;
};

enum TargetRequestState : uint8_t
{
    kTargetFailed = 0,
    kTargetDone = 1,
    kTargetRequesting = 2,
    kTargetWaitingForPath = 3,
    kTargetAdjustOnly = 4,
};

struct TargetRequest
{
    static constexpr int kMaxProvisional = 32;

    uint8_t state;
    int32_t slot;
    dtPolygonRef targetRef;
    float targetPosition[3];
    uint32_t queueHandle;
    dtPolygonRef adjustedRef;
    float adjustedPosition[3];
    dtPolygonRef provisional[kMaxProvisional];
    int32_t provisionalCount;
};

struct CrowdObstacle
{
    float position[3];
    float velocity[3];
    float radius;
    float height;
};

// Off-mesh links in use this frame.
class BusyLinkSet
{
public:
    BusyLinkSet() : m_Refs(nullptr), m_Count(0), m_Capacity(0) {}
    ~BusyLinkSet();
    BusyLinkSet(const BusyLinkSet&) = delete;
    BusyLinkSet& operator=(const BusyLinkSet&) = delete;

    bool Reserve(int capacity);
    void Clear() { m_Count = 0; }
    void Add(dtPolygonRef ref);
    void Remove(dtPolygonRef ref);
    bool Contains(dtPolygonRef ref) const;
    int Count() const { return m_Count; }

private:
    dtPolygonRef* m_Refs;
    int32_t m_Count;
    int32_t m_Capacity;
};
