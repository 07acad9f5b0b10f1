#pragma once
// How bone matrices reach the transform-feedback skinning program: plain uniforms, a uniform buffer, or a
// float texture. Each bone is three vec4 rows; a write of count floats covers count / 12 bones.
#include <cstdint>
#include <vector>

class DataBufferGLES30;

class TFMethod
{
public:
    enum Kind { kUniforms = 0, kUniformBuffer = 1, kTexture = 2 };

    explicit TFMethod(int kind) : m_Kind(kind) {}
    virtual ~TFMethod() {}
    TFMethod(const TFMethod&) = delete;
    TFMethod& operator=(const TFMethod&) = delete;

    // Where to write count floats.
    virtual float* BeginWrite(int count) = 0;
    virtual void EndWrite() = 0;
    // Makes the bones visible to the program at location (a uniform, a block index or a sampler).
    virtual void Bind(int location) = 0;
    virtual void AfterDraw() = 0;
    virtual bool Supports(int bones) const = 0;
    // The context is gone: its names are dropped unseen, never deleted.
    virtual void ForgetNames() {}
    int GetKind() const { return m_Kind; }

    // The method for a bone count under the device's limits: uniforms, else a uniform buffer, else a texture.
    static TFMethod* Choose(int bones);

protected:
    int m_Kind;
};

class UniformTFMethod : public TFMethod
{
public:
    UniformTFMethod() : TFMethod(kUniforms) {}
    float* BeginWrite(int count) override;
    void EndWrite() override {}
    void Bind(int location) override;
    void AfterDraw() override {}
    bool Supports(int bones) const override;

private:
    std::vector<float> m_Values;
};

class UniformBufferTFMethod : public TFMethod
{
public:
    UniformBufferTFMethod();
    ~UniformBufferTFMethod() override;
    float* BeginWrite(int count) override;
    void EndWrite() override;
    void Bind(int location) override;
    void AfterDraw() override;
    bool Supports(int bones) const override;
    void ForgetNames() override;

    const DataBufferGLES30* GetBuffer() const { return m_Buffer; }

private:
    DataBufferGLES30* m_Buffer = nullptr;
    int m_Size = 0;
    bool m_Mapped = false;
};

class TextureTFMethod : public TFMethod
{
public:
    enum { kTextureCount = 3 };

    TextureTFMethod();
    ~TextureTFMethod() override;
    float* BeginWrite(int count) override;
    void EndWrite() override;
    void Bind(int location) override;
    void AfterDraw() override;
    bool Supports(int bones) const override;
    void ForgetNames() override;

    int GetCurrentTexture() const { return m_Current; }

private:
    uint32_t m_Textures[kTextureCount] = {};
    int m_Current = 0;
    int m_Bones = 0;
    int m_Heights[kTextureCount] = {};
};
