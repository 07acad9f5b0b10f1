#pragma once
// Materials a test makes on shaders parsed from texts, deleted with their shaders when the test is done.
#include <vector>

#include "Tests/Runtime/Rendering/CullingFixture.h"

namespace renderingtest
{
class OwnedMaterials
{
public:
    Orvel::Material* Add(const char* shaderText)
    {
        m_Materials.push_back(MaterialWithShader(shaderText));
        return m_Materials.back();
    }
    void DeleteAll()
    {
        for (Orvel::Material* material : m_Materials)
        {
            Shader* shader = material->GetShader();
            DeleteObjectImmediately(material);
            DeleteObjectImmediately(shader);
        }
        m_Materials.clear();
    }

private:
    std::vector<Orvel::Material*> m_Materials;
};
} // namespace renderingtest
