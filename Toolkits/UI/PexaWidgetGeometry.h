#pragma once
// A widget's quads: the local vertices it filled, their texture coordinates and colours, and a copy
// moved into its panel's space, so that a moved widget is re-transformed without refilling and an
// unchanged one is batched by copying.
#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/Math/Matrix4x4.h"
#include "Toolkits/UI/PexaList.h"

class PexaWidgetGeometry : public System::Object
{
    ORVEL_CLASS(PexaWidgetGeometry)
public:
    ORVEL_DECLARE_FIELD(localVerts, managed::Ref<PexaList<OrvelEngine::Vector3>>);
    ORVEL_DECLARE_FIELD(vertUVs, managed::Ref<PexaList<OrvelEngine::Vector2>>);
    ORVEL_DECLARE_FIELD(vertColors, managed::Ref<PexaList<OrvelEngine::Color32>>);
    ORVEL_DECLARE_FIELD(panelVerts, managed::Ref<PexaList<OrvelEngine::Vector3>>);
    ORVEL_DECLARE_FIELD(panelNormal, OrvelEngine::Vector3);
    ORVEL_DECLARE_FIELD(panelTangent, OrvelEngine::Vector4);

    void Ctor();
    bool get_hasLocalVerts() const { return localVerts->size > 0; }
    ORVEL_EXPOSE(get_hasLocalVerts);
    bool get_hasPanelVerts() const { return panelVerts->size > 0 && panelVerts->size == localVerts->size; }
    ORVEL_EXPOSE(get_hasPanelVerts);
    ORVEL_DECLARE_METHOD(Clear, void());
    ORVEL_DECLARE_METHOD(TransformToPanel, void(OrvelEngine::Matrix4x4 widgetToPanel));
    // normals and tangents are both given or both null.
    ORVEL_DECLARE_METHOD(AppendTo, void(PexaList<OrvelEngine::Vector3>* verts, PexaList<OrvelEngine::Vector2>* uvs,
                                        PexaList<OrvelEngine::Color32>* colors, PexaList<OrvelEngine::Vector3>* normals,
                                        PexaList<OrvelEngine::Vector4>* tangents));
};
