#include "Tools/SerializedFileWriter/MeshFixtureSource.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "Runtime/Animation/AnimationBindingRegistry.h"
#include "Runtime/Animation/Torsade/CRC32.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

namespace
{
template <size_t N>
bool ReadNumbers(std::istringstream& line, float (&values)[N])
{
    for (float& value : values)
        if (!(line >> value))
            return false;
    return true;
}
} // namespace

bool BuildMeshFromText(const std::string& text, Mesh& mesh, std::string& error)
{
    std::vector<Vector3f> positions, normals;
    std::vector<Vector2f> uv;
    std::vector<ColorRGBA32> colors;
    std::vector<uint32_t> triangles, secondTriangles;
    std::vector<BoneInfluence> skin;
    std::vector<Matrix4x4f> poses;
    std::vector<uint32_t> boneNames;
    BlendShapeData shapes;
    std::string name, channelName = "shape";
    int compression = 0;
    int usage = 0;
    std::istringstream lines(text);
    std::string lineText;
    for (int number = 1; std::getline(lines, lineText); ++number)
    {
        std::istringstream line(lineText);
        std::string word;
        if (!(line >> word) || word[0] == '#')
            continue;
        bool ok = true;
        if (word == "name")
            ok = bool(line >> name);
        else if (word == "channel")
            ok = bool(line >> channelName);
        else if (word == "compression")
            ok = bool(line >> compression) && compression >= 0 && compression <= 3;
        else if (word == "usage")
            ok = bool(line >> usage);
        else if (word == "v" || word == "n")
        {
            float p[3];
            ok = ReadNumbers(line, p);
            (word == "v" ? positions : normals).emplace_back(p[0], p[1], p[2]);
        }
        else if (word == "uv")
        {
            float p[2];
            ok = ReadNumbers(line, p);
            uv.emplace_back(p[0], p[1]);
        }
        else if (word == "color")
        {
            float p[4];
            ok = ReadNumbers(line, p);
            colors.emplace_back(uint8_t(p[0]), uint8_t(p[1]), uint8_t(p[2]), uint8_t(p[3]));
        }
        else if (word == "tri" || word == "tri2")
        {
            float p[3];
            ok = ReadNumbers(line, p);
            for (float index : p)
                (word == "tri" ? triangles : secondTriangles).push_back(uint32_t(index));
        }
        else if (word == "skin")
        {
            float p[8];
            ok = ReadNumbers(line, p);
            BoneInfluence influence;
            for (int j = 0; j < 4; ++j)
            {
                influence.weight[j] = p[j];
                influence.boneIndex[j] = int32_t(p[4 + j]);
            }
            skin.push_back(influence);
        }
        else if (word == "bind")
        {
            float p[16];
            ok = ReadNumbers(line, p);
            Matrix4x4f pose;
            for (int row = 0; row < 4; ++row)
                for (int column = 0; column < 4; ++column)
                    pose.Get(row, column) = p[row * 4 + column];
            poses.push_back(pose);
        }
        else if (word == "bonename")
        {
            std::string path;
            ok = bool(line >> path);
            boneNames.push_back(CRC32::Hash(path));
        }
        else if (word == "delta")
        {
            float p[4];
            ok = ReadNumbers(line, p);
            shapes.vertices.push_back(BlendShapeVertex{Vector3f(p[1], p[2], p[3]), {}, {}, uint32_t(p[0])});
        }
        else
            ok = false;
        if (!ok)
        {
            error = "line " + std::to_string(number) + ": " + lineText;
            return false;
        }
    }
    const uint32_t count = uint32_t(positions.size());
    mesh.SetName(name.c_str());
    mesh.SetVertices(positions.data(), count);
    if (!normals.empty())
        mesh.SetNormals(normals.data(), uint32_t(normals.size()));
    if (!uv.empty())
        mesh.SetUV(0, uv.data(), uint32_t(uv.size()));
    if (!colors.empty())
        mesh.SetColors32(colors.data(), uint32_t(colors.size()));
    if (!skin.empty())
        mesh.GetSkin() = skin;
    if (!poses.empty())
        mesh.SetBindPoses(poses.data(), uint32_t(poses.size()));
    if (!boneNames.empty())
        mesh.SetBoneNameHashes(boneNames);
    if (!shapes.vertices.empty())
    {
        shapes.shapes.push_back(MeshBlendShape{0, uint32_t(shapes.vertices.size()), false, false});
        shapes.channels.push_back(MeshBlendShapeChannel{channelName, AnimationNameHash(channelName.c_str()), 0, 1});
        shapes.fullWeights.push_back(100.0f);
        mesh.GetBlendShapeData() = shapes;
    }
    if (!triangles.empty() && !mesh.SetTriangles(triangles.data(), uint32_t(triangles.size()), 0))
    {
        error = "the triangles do not fit the vertices";
        return false;
    }
    if (!secondTriangles.empty())
    {
        mesh.SetSubMeshCount(2);
        if (!mesh.SetTriangles(secondTriangles.data(), uint32_t(secondTriangles.size()), 1))
        {
            error = "the second submesh's triangles do not fit the vertices";
            return false;
        }
    }
    mesh.RecalculateBounds();
    mesh.SetMeshCompression(uint8_t(compression));
    mesh.SetMeshUsageFlags(usage);
    return true;
}

std::vector<uint8_t> MeshFixtureBodyFromFile(const char* path, int compression, const std::string& extraLines)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf() << "\n" << extraLines;
    std::vector<uint8_t> body;
    std::string error;
    if (!in || !MeshFixtureBody(text.str(), compression, body, error))
    {
        fprintf(stderr, "cannot build the mesh from '%s': %s\n", path, error.empty() ? "cannot read it" : error.c_str());
        body.clear();
    }
    return body;
}

bool MeshFixtureBody(const std::string& text, int compression, std::vector<uint8_t>& body, std::string& error)
{
    Mesh* mesh = static_cast<Mesh*>(Object::CreateObjectByClassID(Mesh::kClassID, 0, kMemGeometry, kCreateObjectDefault));
    if (mesh == nullptr)
    {
        error = "no mesh class";
        return false;
    }
    const bool built = BuildMeshFromText(text, *mesh, error);
    if (built && compression >= 0)
        mesh->SetMeshCompression(uint8_t(compression));
    body.clear();
    if (built)
        WriteObjectToMemory(*mesh, body, kNoTransferInstructionFlags);
    DeleteObjectImmediately(mesh);
    return built;
}

bool MeshFixtureFile(const std::string& text, int compression, std::vector<uint8_t>& file, std::string& error)
{
    std::vector<uint8_t> body;
    if (!MeshFixtureBody(text, compression, body, error))
        return false;
    SerializedFileWriter writer;
    writer.AddObject(1, uint16_t(Mesh::kClassID), body);
    file = writer.Build();
    return true;
}
