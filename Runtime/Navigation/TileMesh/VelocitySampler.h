#pragma once
// Scores candidate velocities around the desired one against nearby agents, obstacles and walls and returns the
// best; the pattern is refined around the best candidate level by level.
#include <cstdint>

struct AvoidanceParams
{
    float velocityBias;
    float desiredVelocityWeight;
    float currentVelocityWeight;
    float sideWeight;
    float timeOfImpactWeight;
    float reserved;
    float horizonTime;
    uint8_t reservedByte;
    uint8_t divisions;
    uint8_t rings;
    uint8_t depth;
};

// The set every quality level starts from.
AvoidanceParams DefaultAvoidanceParams();

class VelocitySampler
{
public:
    static constexpr int kMaxCircles = 8;
    static constexpr int kMaxSegments = 8;

    void Reset() { m_CircleCount = m_SegmentCount = 0; }
    void AddCircle(const float* position, const float* velocity, const float* desiredVelocity, float radius,
                   float weight);
    void AddSegment(const float* start, const float* end);
    int SampleAdaptive(const float* position, const float* velocity, const float* desiredVelocity, float* newVelocity,
                       const AvoidanceParams& params, float radius, float maxSpeed);
    // The penalty of one candidate velocity; SampleAdaptive prepares the circles and segments first.
    float ScoreCandidate(const float* position, const float* velocity, const float* desiredVelocity,
                         const float* candidate, float radius, float* minTime) const;
    void Prepare(const float* position, const float* desiredVelocity, const AvoidanceParams& params, float maxSpeed);

private:
    struct Circle
    {
        float position[3];
        float velocity[3];
        float radius;
        float weight;
        float desiredVelocity[3];
        float direction[3];
        float sideNormal[3];
    };
    struct Segment
    {
        float start[3];
        float end[3];
        uint8_t touch;
    };

    AvoidanceParams m_Params;
    float m_InvHorizonTime;
    float m_InvMaxSpeed;
    Circle m_Circles[kMaxCircles];
    Segment m_Segments[kMaxSegments];
    int32_t m_CircleCount;
    int32_t m_SegmentCount;
};
