#pragma once
// The renderer that draws a polyline as a camera-facing ribbon: its positions (world or local to the object)
// are rebuilt into the streaming buffer at every draw, with width and colour running from start to end.
#include <cstdint>
#include <vector>

#include "Runtime/Math/Vector3.h"
#include "Runtime/Meshes/CameraFacingStrip.h"
#include "Runtime/Rendering/Renderer.h"

class LineRenderer : public Renderer
{
    REGISTER_DERIVED_CLASS(LineRenderer, Renderer, 120)
    DECLARE_OBJECT_SERIALIZE()
public:
    LineRenderer(MemLabelId label, ObjectCreationMode mode);
    ~LineRenderer() override;

    static void InitializeClass();

    void Reset() override;
    void FinishLoad(int32_t mode) override;
    void UpdateTransformInfo() override;
    void UpdateRenderer() override;
    void Render(int subsetIndex, const VertexChannelBinding& channels) override;

    // Replaces the positions; the renderer is visible exactly with two or more.
    void SetPositions(const Vector3f* positions, int count);
    const std::vector<Vector3f>& GetPositions() const { return m_Positions; }
    bool GetUseWorldSpace() const { return m_UseWorldSpace; }
    void SetUseWorldSpace(bool value);
    LineParameters& GetParameters() { return m_Parameters; }

private:
    bool m_UseWorldSpace;
    LineParameters m_Parameters;
    std::vector<Vector3f> m_Positions;
};
