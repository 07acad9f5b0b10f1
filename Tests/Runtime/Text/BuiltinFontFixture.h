#pragma once
// Font tests over the sample data's built-in resource file: the bundle program writes it into a temporary
// bundle, and the built-in font "Arial.ttf" is loaded from it by class and name.
#include <cstdlib>

#include "Runtime/Player/BuiltinResources.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Utilities/BaseDirectory.h"
#include "Tests/Platform/Host/TemporaryFolder.h"
#include "Tests/Runtime/Text/FontTestSupport.h"

class BuiltinFontTest : public FontFixture
{
protected:
    void SetUp() override
    {
        FontFixture::SetUp();
        const std::string command = std::string(ORVEL_SAMPLE_BUNDLE_PROGRAM) + " " + m_Bundle.Path() + " > /dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0);
        SetBaseDirectory(m_Bundle.Path());
        CreatePersistentManager(2);
        GetPersistentManager()->SetPathRemap("library/orvel default resources", m_Bundle / "Data/orvel default resources");
        InitializeBuiltinResources();
    }
    void TearDown() override
    {
        for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it)
            DeleteObjectImmediately(*it);
        m_Objects.clear();
        for (int32_t classID : {Font::kClassID, int32_t(Orvel::Material::kClassID), int32_t(Texture2D::kClassID),
                                int32_t(Shader::kClassID)})
        {
            std::vector<int32_t> ids;
            Object::ListObjectIDsOfClass(classID, &ids, false);
            for (int32_t id : ids)
                if (Object* object = Object::FindLoadedObject(id))
                    DeleteObjectImmediately(object);
        }
        CleanupBuiltinResources();
        CleanupPersistentManager();
        ClearBaseDirectory();
        FontFixture::TearDown();
    }
    Font* Builtin() { return static_cast<Font*>(GetBuiltinResources().GetResource(Font::kClassID, "Arial.ttf")); }

    TemporaryFolder m_Bundle;
};
