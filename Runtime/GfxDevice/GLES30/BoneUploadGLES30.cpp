#include "Runtime/GfxDevice/GLES30/BoneUploadGLES30.h"

#include "Platform/GL/GLFunctions.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GLES30/DataBufferPoolGLES30.h"

namespace
{
// Staging floats shared by every method that cannot write in place.
float* SharedFloats(int count)
{
    static std::vector<float>* floats = new std::vector<float>();
    if (floats->size() < size_t(count))
        floats->resize(size_t(count));
    return floats->data();
}
} // namespace

TFMethod* TFMethod::Choose(int bones)
{
    UniformTFMethod uniforms;
    if (uniforms.Supports(bones))
        return new UniformTFMethod();
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    if (caps.uniformBuffersUsable && caps.maxUniformBlockSize / 48 >= bones)
        return new UniformBufferTFMethod();
    return new TextureTFMethod();
}

float* UniformTFMethod::BeginWrite(int count)
{
    if (m_Values.size() != size_t(count))
        m_Values.resize(size_t(count));
    return m_Values.data();
}

void UniformTFMethod::Bind(int location)
{
    GetGL().glUniform4fv(location, GLsizei(m_Values.size() / 4), m_Values.data());
}

bool UniformTFMethod::Supports(int bones) const
{
    return bones < (GetDeviceCapabilities().maxVertexUniformComponents / 4 - 10) / 3;
}

UniformBufferTFMethod::UniformBufferTFMethod() : TFMethod(kUniformBuffer) {}

void UniformBufferTFMethod::ForgetNames()
{
    if (m_Buffer == nullptr)
        return;
    m_Buffer->Invalidate();
    m_Buffer->Release();
    m_Buffer = nullptr;
    m_Mapped = false;
}

UniformBufferTFMethod::~UniformBufferTFMethod()
{
    if (m_Buffer != nullptr)
        m_Buffer->Release();
}

float* UniformBufferTFMethod::BeginWrite(int count)
{
    m_Size = count * 4;
    if (m_Buffer != nullptr)
        m_Buffer->Release();
    m_Buffer = GetDataBufferPool().Acquire(m_Size, kDataBufferDynamicUniform);
    m_Mapped = false;
    if (m_Buffer != nullptr && GetDeviceCapabilities().bufferMappingUsable)
    {
        m_Buffer->EnsureStorage(m_Size);
        void* mapped = m_Buffer->Map(0, m_Size, GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT);
        if (mapped != nullptr)
        {
            m_Mapped = true;
            return static_cast<float*>(mapped);
        }
    }
    // No mapping (or it failed): the floats are uploaded when the write ends.
    return SharedFloats(count);
}

void UniformBufferTFMethod::EndWrite()
{
    if (m_Buffer == nullptr)
        return;
    if (m_Mapped)
        m_Buffer->Unmap();
    else
    {
        m_Buffer->EnsureStorage(m_Size);
        m_Buffer->Update(0, m_Size, SharedFloats(m_Size / 4));
    }
    m_Mapped = false;
    m_Buffer->MarkUsed();
}

void UniformBufferTFMethod::Bind(int)
{
    GetGL().glBindBufferBase(GL_UNIFORM_BUFFER, 0, m_Buffer != nullptr ? m_Buffer->GetName() : 0);
}

void UniformBufferTFMethod::AfterDraw()
{
    if (m_Buffer == nullptr)
        return;
    m_Buffer->MarkUsed();
    m_Buffer->Release();
    m_Buffer = nullptr;
}

bool UniformBufferTFMethod::Supports(int bones) const
{
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    return caps.uniformBuffersUsable && caps.maxUniformBlockSize / 48 >= bones;
}

TextureTFMethod::TextureTFMethod() : TFMethod(kTexture) { GetGL().glGenTextures(kTextureCount, m_Textures); }

TextureTFMethod::~TextureTFMethod() { GetGL().glDeleteTextures(kTextureCount, m_Textures); }

float* TextureTFMethod::BeginWrite(int count)
{
    m_Bones = count / 12;
    return SharedFloats(count);
}

void TextureTFMethod::EndWrite()
{
    const GLFunctions& gl = GetGL();
    gl.glBindTexture(GL_TEXTURE_2D, m_Textures[m_Current]);
    const float* floats = SharedFloats(m_Bones * 12);
    if (m_Heights[m_Current] < m_Bones)
    {
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, 3, m_Bones, 0, GL_RGBA, GL_FLOAT, floats);
        m_Heights[m_Current] = m_Bones;
    }
    else
        gl.glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 3, m_Bones, GL_RGBA, GL_FLOAT, floats);
}

void TextureTFMethod::Bind(int)
{
    const GLFunctions& gl = GetGL();
    gl.glActiveTexture(GL_TEXTURE0);
    gl.glBindTexture(GL_TEXTURE_2D, m_Textures[m_Current]);
}

void TextureTFMethod::AfterDraw()
{
    GetGL().glBindTexture(GL_TEXTURE_2D, 0);
    m_Current = (m_Current + 1) % kTextureCount;
}

void TextureTFMethod::ForgetNames()
{
    for (int i = 0; i < kTextureCount; ++i)
        m_Textures[i] = 0, m_Heights[i] = 0;
}

bool TextureTFMethod::Supports(int bones) const { return bones <= GetDeviceCapabilities().maxTextureSize; }
