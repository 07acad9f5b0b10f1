#include "Tools/SampleBundle/SampleTintedGlass.h"

#include <cstdio>
#include <string>
#include <vector>

#include "Tools/SampleBundle/SampleMeshObjects.h"
#include "Tools/SampleBundle/SampleSprites.h"
#include "Tools/SerializedFileWriter/MeshFixtureSource.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

namespace sampletintedglass
{
namespace
{
constexpr int32_t kGameObjectClass = 1;
constexpr int32_t kTransformClass = 4;
constexpr int32_t kMaterialClass = 21;
constexpr int32_t kMeshRendererClass = 23;
constexpr int32_t kMeshFilterClass = 33;
constexpr int32_t kMeshClass = 43;
// The bar among the opaque objects, before the pane grabs the screen.
constexpr int32_t kBarQueue = 2000;

enum : int32_t
{
    kPaneMaterial = kShaderLocalID + 1,
    kPaneMesh,
    kPaneObject,
    kPaneTransform,
    kPaneFilter,
    kPaneRenderer,
    kBarMaterial,
    kBarMesh,
    kBarObject,
    kBarTransform,
    kBarFilter,
    kBarRenderer,
};

// A rectangle facing the camera, of one vertex colour when given.
std::vector<uint8_t> RectangleMesh(const char* name, double halfWidth, double halfHeight, const int* color)
{
    std::string text = std::string("name ") + name + "\ncompression 0\n";
    const double corners[4][2] = {{-halfWidth, -halfHeight}, {-halfWidth, halfHeight}, {halfWidth, halfHeight},
                                  {halfWidth, -halfHeight}};
    for (const auto& corner : corners)
    {
        char line[128];
        std::snprintf(line, sizeof line, "v %g %g 0\n", corner[0], corner[1]);
        text += line;
        if (color != nullptr)
        {
            std::snprintf(line, sizeof line, "color %d %d %d 255\n", color[0], color[1], color[2]);
            text += line;
        }
    }
    text += "tri 0 1 2\ntri 0 2 3\n";
    std::vector<uint8_t> mesh;
    std::string error;
    if (!MeshFixtureBody(text, 0, mesh, error))
        std::fprintf(stderr, "orvel-sample-bundle: the mesh '%s': %s\n", name, error.c_str());
    return mesh;
}

std::vector<uint8_t> BarMaterialBody(int32_t shader)
{
    ObjectBodyWriter body;
    body.String("Glass Backdrop").PPtr(0, shader).Int32(0).Int32(kBarQueue); // no keywords
    body.Int32(0).Int32(0).Int32(0);                                         // no textures, floats or colours
    return body.Bytes();
}

void AddRectangleObject(SerializedFileWriter& file, const char* name, int32_t firstID, const float position[3])
{
    const int32_t object = firstID, transform = firstID + 1, filter = firstID + 2, renderer = firstID + 3;
    file.AddObject(object, kGameObjectClass,
                   samplesprites::GameObjectBodyWith(name, {{kTransformClass, transform},
                                                            {kMeshFilterClass, filter},
                                                            {kMeshRendererClass, renderer}}));
    file.AddObject(transform, kTransformClass,
                   samplesprites::PlacedTransformBody(object, position[0], position[1], position[2]));
}
} // namespace

bool AddTintedGlass(SerializedFileWriter& file, int32_t vertexColorShader)
{
    const std::vector<uint8_t> pane = RectangleMesh("Glass Pane", kPaneHalfWidth, kPaneHalfHeight, nullptr);
    const std::vector<uint8_t> bar = RectangleMesh("Glass Backdrop", kBarHalfWidth, kBarHalfHeight, kBarColor);
    if (pane.empty() || bar.empty())
        return false;
    file.AddObject(kPaneMaterial, kMaterialClass, samplemesh::ColorMaterialBody("Tinted Glass", kShaderLocalID, kTint));
    file.AddObject(kPaneMesh, kMeshClass, pane);
    AddRectangleObject(file, "Glass Pane", kPaneObject, kPanePosition);
    file.AddObject(kPaneFilter, kMeshFilterClass, samplemesh::MeshFilterBody(kPaneObject, kPaneMesh));
    file.AddObject(kPaneRenderer, kMeshRendererClass, samplesprites::UnlitRendererBody(kPaneObject, kPaneMaterial));
    file.AddObject(kBarMaterial, kMaterialClass, BarMaterialBody(vertexColorShader));
    file.AddObject(kBarMesh, kMeshClass, bar);
    AddRectangleObject(file, "Glass Backdrop", kBarObject, kBarPosition);
    file.AddObject(kBarFilter, kMeshFilterClass, samplemesh::MeshFilterBody(kBarObject, kBarMesh));
    file.AddObject(kBarRenderer, kMeshRendererClass, samplesprites::UnlitRendererBody(kBarObject, kBarMaterial));
    return true;
}
} // namespace sampletintedglass
