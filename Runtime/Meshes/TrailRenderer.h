#pragma once
// The renderer that leaves a fading ribbon behind a moving object: while the object moves it records its world
// position at most once per minimum distance, each point lives for a fixed time, and the points are drawn as a
// camera-facing strip from the head (the object) to the tail (the oldest point).
#include <cstdint>
#include <deque>

#include "Runtime/Math/Vector3.h"
#include "Runtime/Meshes/CameraFacingStrip.h"
#include "Runtime/Rendering/Renderer.h"

class TrailRenderer : public Renderer
{
    REGISTER_DERIVED_CLASS(TrailRenderer, Renderer, 96)
    DECLARE_OBJECT_SERIALIZE()
public:
    TrailRenderer(MemLabelId label, ObjectCreationMode mode);
    ~TrailRenderer() override;

    static void InitializeClass();

    void Reset() override;
    void UpdateTransformInfo() override;
    void UpdateRenderer() override;
    void Render(int subsetIndex, const VertexChannelBinding& channels) override;
    // "OnTransformChanged": the next update records the new position.
    void TransformChanged();

    int GetPointCount() const { return int(m_Points.size()); }
    // Newest first.
    const std::deque<Vector3f>& GetPoints() const { return m_Points; }
    const uint32_t* GetColors() const { return m_Colors; }
    float GetTime() const { return m_Time; }
    void SetTime(float seconds) { m_Time = seconds; }
    float GetMinVertexDistance() const { return m_MinVertexDistance; }
    void SetMinVertexDistance(float distance) { m_MinVertexDistance = distance; }
    void SetWidths(float start, float end);
    bool GetAutodestruct() const { return m_Autodestruct; }
    void SetAutodestruct(bool value) { m_Autodestruct = value; }
    const StripBounds& GetBoundsBox() const { return m_BoundsBox; }

private:
    // Non-finite stored values take their defaults, with one warning.
    void RepairStoredValues();

    bool m_Moved;
    bool m_HadPoints;
    std::deque<Vector3f> m_Points;
    std::deque<float> m_Times;
    StripBounds m_BoundsBox;
    uint32_t m_Colors[5];
    LineParameters m_Parameters;
    float m_Time;
    float m_MinVertexDistance;
    bool m_Autodestruct;
};
