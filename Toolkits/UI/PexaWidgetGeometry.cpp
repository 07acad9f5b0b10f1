#include "Toolkits/UI/PexaWidgetGeometry.h"

using namespace OrvelEngine;

ORVEL_DEFINE_CLASS(PexaWidgetGeometry, System::Object, "Assembly-CSharp.dll", "", "PexaWidgetGeometry") {}

void PexaWidgetGeometry::Ctor()
{
    localVerts = managed::New<PexaList<Vector3>>();
    vertUVs = managed::New<PexaList<Vector2>>();
    vertColors = managed::New<PexaList<Color32>>();
    panelVerts = managed::New<PexaList<Vector3>>();
}

void PexaWidgetGeometry::Clear()
{
    localVerts->Clear();
    vertUVs->Clear();
    vertColors->Clear();
    panelVerts->Clear();
}

void PexaWidgetGeometry::TransformToPanel(Matrix4x4 widgetToPanel)
{
    const int32_t count = localVerts->size;
    panelVerts->Clear();
    if (count == 0)
        return;
    for (int32_t i = 0; i < count; ++i)
        panelVerts->Add(widgetToPanel.MultiplyPoint3x4(localVerts->buffer->Data()[i]));
    panelNormal = Vector3::Normalize(widgetToPanel.MultiplyVector(Vector3(0.0f, 0.0f, -1.0f)));
    const Vector3 tangent = Vector3::Normalize(widgetToPanel.MultiplyVector(Vector3(1.0f, 0.0f, 0.0f)));
    panelTangent = Vector4(tangent.x, tangent.y, tangent.z, -1.0f);
}

void PexaWidgetGeometry::AppendTo(PexaList<Vector3>* verts, PexaList<Vector2>* uvs, PexaList<Color32>* colors,
                                  PexaList<Vector3>* normals, PexaList<Vector4>* tangents)
{
    const int32_t count = panelVerts->size;
    for (int32_t i = 0; i < count; ++i)
    {
        verts->Add(panelVerts->buffer->Data()[i]);
        uvs->Add(vertUVs->buffer->Data()[i]);
        colors->Add(vertColors->buffer->Data()[i]);
        if (normals != nullptr)
        {
            normals->Add(panelNormal);
            tangents->Add(panelTangent);
        }
    }
}
