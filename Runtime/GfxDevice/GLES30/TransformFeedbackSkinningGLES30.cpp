#include "Runtime/GfxDevice/GLES30/TransformFeedbackSkinningGLES30.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <map>
#include <set>

#include "Platform/GL/GLFunctions.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GLES/DeviceCapsGLES.h"
#include "Runtime/GfxDevice/GLES/VertexAttribStateGLES.h"
#include "Runtime/GfxDevice/GLES30/BoneUploadGLES30.h"
#include "Runtime/GfxDevice/GLES30/DataBufferGLES30.h"
#include "Runtime/GfxDevice/GLES30/GLES3VBO.h"
#include "Runtime/GfxDevice/GLES30/GfxDeviceGLES30.h"
#include "Runtime/GfxDevice/GLES30/SkinningProgramsGLES30.h"
#include "Runtime/Utilities/Log.h"

namespace
{
// Ordered by feedback object, then program.
using PendingKey = std::pair<uint32_t, uint32_t>;
std::map<PendingKey, TransformFeedbackSkinningInfo*>& Pending()
{
    static std::map<PendingKey, TransformFeedbackSkinningInfo*>* pending =
        new std::map<PendingKey, TransformFeedbackSkinningInfo*>();
    return *pending;
}

// Every object alive, for a lost context.
std::set<TransformFeedbackSkinningInfo*>& Live()
{
    static std::set<TransformFeedbackSkinningInfo*>* live = new std::set<TransformFeedbackSkinningInfo*>();
    return *live;
}

int WeightBytes(int bonesPerVertex) { return bonesPerVertex == 1 ? 4 : bonesPerVertex == 2 ? 16 : 32; }

// Bytes of one skinned vertex: position, then normal and tangent when present.
int OutputBytes(uint32_t channelMap)
{
    return 12 + ((channelMap & kSkinNormalBit) != 0 ? 12 : 0) + ((channelMap & kSkinTangentBit) != 0 ? 16 : 0);
}
} // namespace

TransformFeedbackSkinningInfo::TransformFeedbackSkinningInfo(GfxDeviceGLES30& device) : m_Device(device)
{
    Live().insert(this);
}

TransformFeedbackSkinningInfo::~TransformFeedbackSkinningInfo()
{
    // A destroyed object must not stay queued.
    std::map<PendingKey, TransformFeedbackSkinningInfo*>& pending = Pending();
    for (auto it = pending.begin(); it != pending.end();)
        it = it->second == this ? pending.erase(it) : std::next(it);
    Live().erase(this);
    const GLFunctions& gl = GetGL();
    if (m_SourceBuffer != 0)
        DeleteBuffersGLES(1, &m_SourceBuffer);
    DeleteVertexArray();
    if (m_Feedback != 0)
        gl.glDeleteTransformFeedbacks(1, &m_Feedback);
}

int TransformFeedbackSkinningInfo::FloatsPerVertex() const { return m_Stride / 4 + WeightBytes(m_BonesPerVertex) / 4; }

bool TransformFeedbackSkinningInfo::LayoutIsValid() const
{
    return (m_BonesPerVertex == 1 || m_BonesPerVertex == 2 || m_BonesPerVertex == 4) &&
           (m_ChannelMap & kSkinPositionBit) != 0 && m_Stride % 4 == 0 && m_Stride >= OutputBytes(m_ChannelMap);
}

void TransformFeedbackSkinningInfo::SetSourceData(const void* vertices, const void* weights, bool dirty)
{
    const uint64_t bytes = uint64_t(m_VertexCount) * uint64_t(FloatsPerVertex()) * 4;
    if (!LayoutIsValid() || vertices == nullptr || weights == nullptr || bytes > uint64_t(INT_MAX))
    {
        ErrorString("GPU skinning source refused: its layout does not hold the vertex channels");
        return;
    }
    const GLFunctions& gl = GetGL();
    bool recreated = false;
    if (m_SourceBuffer == 0)
    {
        gl.glGenBuffers(1, &m_SourceBuffer);
        recreated = true;
    }
    gl.glBindBuffer(GL_ARRAY_BUFFER, m_SourceBuffer);
    if (m_SourceBufferSize < bytes)
    {
        gl.glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(bytes), nullptr, GL_STATIC_DRAW);
        m_SourceBufferSize = bytes;
        recreated = true;
    }
    if (recreated || dirty)
    {
        const size_t stride = size_t(m_Stride), weightBytes = size_t(WeightBytes(m_BonesPerVertex));
        m_Interleaved.resize(size_t(bytes));
        const uint8_t* vertex = static_cast<const uint8_t*>(vertices);
        const uint8_t* weight = static_cast<const uint8_t*>(weights);
        uint8_t* out = m_Interleaved.data();
        for (uint32_t v = 0; v < m_VertexCount; ++v)
        {
            memcpy(out, vertex + v * stride, stride);
            memcpy(out + stride, weight + v * weightBytes, weightBytes);
            out += stride + weightBytes;
        }
        const DeviceCapsGLES* gles = GetDeviceCapsGLES();
        if (gles != nullptr && gles->orphanOnUpdate)
            gl.glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(bytes), m_Interleaved.data(), GL_STATIC_DRAW);
        else
            gl.glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), m_Interleaved.data());
    }
    gl.glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void TransformFeedbackSkinningInfo::SetBones(int count, const float* matrices)
{
    if (count <= 0 || count > INT_MAX - 7 || matrices == nullptr)
    {
        ErrorString("GPU skinning needs at least one bone matrix");
        return;
    }
    const int bones = (count + 7) & ~7;
    if (bones != m_BoneCount && m_Method != nullptr)
    {
        if (!m_Method->Supports(bones))
            m_Method.reset();
        DeleteVertexArray();
    }
    m_BoneCount = bones;
    if (m_Method == nullptr)
        m_Method.reset(TFMethod::Choose(bones));
    float* out = m_Method->BeginWrite(bones * 12);
    for (int bone = 0; bone < std::min(count, bones); ++bone)
    {
        const float* m = matrices + size_t(bone) * 16;
        const float rows[12] = {m[0], m[4], m[8], m[12], m[1], m[5], m[9], m[13], m[2], m[6], m[10], m[14]};
        memcpy(out + size_t(bone) * 12, rows, sizeof(rows));
    }
    m_Method->EndWrite();
    const SkinningProgramGLES30* program =
        FindOrBuildSkinningProgramGLES30(m_ChannelMap, m_BonesPerVertex, m_Method->GetKind(), bones);
    if (program != m_Program)
        DeleteVertexArray();
    m_Program = program;
    EnsureVertexArray();
}

bool TransformFeedbackSkinningInfo::RemakeSourceBuffer()
{
    if (m_SourceBuffer != 0)
        return true;
    if (m_Interleaved.empty())
        return false;
    const GLFunctions& gl = GetGL();
    gl.glGenBuffers(1, &m_SourceBuffer);
    gl.glBindBuffer(GL_ARRAY_BUFFER, m_SourceBuffer);
    gl.glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(m_Interleaved.size()), m_Interleaved.data(), GL_STATIC_DRAW);
    gl.glBindBuffer(GL_ARRAY_BUFFER, 0);
    m_SourceBufferSize = m_Interleaved.size();
    return m_SourceBuffer != 0;
}

bool TransformFeedbackSkinningInfo::EnsureVertexArray()
{
    if (m_VertexArray != 0)
        return true;
    if (m_Program == nullptr || !RemakeSourceBuffer())
        return false;
    const GLFunctions& gl = GetGL();
    gl.glGenVertexArrays(1, &m_VertexArray);
    // Without an array object of its own the pointers below would land in the context's, which the draws keep
    // a record of.
    if (m_VertexArray == 0)
        return false;
    gl.glBindVertexArray(m_VertexArray);
    gl.glBindBuffer(GL_ARRAY_BUFFER, m_SourceBuffer);
    const GLsizei stride = GLsizei(FloatsPerVertex() * 4);
    auto floats = [&](int location, int components, size_t offset) {
        if (location < 0)
            return;
        gl.glEnableVertexAttribArray(GLuint(location));
        gl.glVertexAttribPointer(GLuint(location), components, GL_FLOAT, GL_FALSE, stride,
                                 reinterpret_cast<const void*>(offset));
    };
    floats(m_Program->vertexLocation, 3, 0);
    size_t offset = 12;
    if ((m_ChannelMap & kSkinNormalBit) != 0)
    {
        floats(m_Program->normalLocation, 3, offset);
        offset += 12;
    }
    if ((m_ChannelMap & kSkinTangentBit) != 0)
        floats(m_Program->tangentLocation, 4, offset);
    offset = size_t(m_Stride);
    if (m_BonesPerVertex > 1)
    {
        floats(m_Program->boneWeightsLocation, m_BonesPerVertex, offset);
        offset += size_t(m_BonesPerVertex) * 4;
    }
    if (m_Program->boneIndicesLocation >= 0)
    {
        const GLuint location = GLuint(m_Program->boneIndicesLocation);
        gl.glEnableVertexAttribArray(location);
        gl.glVertexAttribIPointer(location, m_BonesPerVertex, GL_INT, stride, reinterpret_cast<const void*>(offset));
    }
    gl.glBindVertexArray(0);
    gl.glBindBuffer(GL_ARRAY_BUFFER, 0);
    return true;
}

void TransformFeedbackSkinningInfo::DeleteVertexArray()
{
    if (m_VertexArray != 0)
        GetGL().glDeleteVertexArrays(1, &m_VertexArray);
    m_VertexArray = 0;
}

void TransformFeedbackSkinningInfo::Skin(bool runNow)
{
    // Without a program (it failed to build) or source the object is never queued: nothing null reaches GL.
    if (m_Program != nullptr && m_Destination != nullptr && m_VertexCount != 0 && EnsureVertexArray())
    {
        if (m_Feedback == 0)
            GetGL().glGenTransformFeedbacks(1, &m_Feedback);
        Pending()[PendingKey(m_Feedback, m_Program->program)] = this;
    }
    if (runNow)
        RunPending(m_Device);
}

// The next skin makes the buffer (from the kept interleaved copy: the caller hands the source in only when it
// changes), array, feedback object, bone method and program again; the bones are written anew on every skin.
void TransformFeedbackSkinningInfo::ForgetNames()
{
    m_SourceBuffer = 0;
    m_SourceBufferSize = 0;
    m_VertexArray = 0;
    m_Feedback = 0;
    m_Program = nullptr;
    if (m_Method != nullptr)
        m_Method->ForgetNames();
    m_Method.reset();
    m_BoneCount = 0;
}

void TransformFeedbackSkinningInfo::ForgetAllNames()
{
    // Queued entries are keyed by the old feedback names.
    Pending().clear();
    for (TransformFeedbackSkinningInfo* info : Live())
        info->ForgetNames();
    ForgetSkinningProgramsGLES30();
}

size_t TransformFeedbackSkinningInfo::GetPendingCount() { return Pending().size(); }

void TransformFeedbackSkinningInfo::Draw(GfxDeviceGLES30& device)
{
    GLES3VBO* destination = dynamic_cast<GLES3VBO*>(m_Destination);
    DataBufferGLES30* output = destination != nullptr ? destination->PrepareFeedbackBuffer(0) : nullptr;
    const int64_t needed = int64_t(m_VertexCount) * OutputBytes(m_ChannelMap);
    if (output == nullptr || output->GetSize() < needed)
    {
        ErrorString("GPU skinning destination has no stream large enough for the skinned vertices");
        return;
    }
    const GLFunctions& gl = GetGL();
    if (GetDeviceCapabilities().flushBeforeSkinning)
        gl.glFlush();
    gl.glBindTransformFeedback(GL_TRANSFORM_FEEDBACK, m_Feedback);
    gl.glBindBufferBase(GL_TRANSFORM_FEEDBACK_BUFFER, 0, output->GetName());
    device.UseProgramGLES30(m_Program->program);
    m_Method->Bind(m_Program->bonesLocation);
    gl.glBindVertexArray(m_VertexArray);
    gl.glBeginTransformFeedback(GL_POINTS);
    gl.glDrawArrays(GL_POINTS, 0, GLsizei(m_VertexCount));
    gl.glEndTransformFeedback();
    gl.glBindTransformFeedback(GL_TRANSFORM_FEEDBACK, 0);
    m_Method->AfterDraw();
    gl.glBindBufferBase(GL_TRANSFORM_FEEDBACK_BUFFER, 0, 0);
    output->MarkUsed();
}

void TransformFeedbackSkinningInfo::RunPending(GfxDeviceGLES30& device)
{
    std::map<PendingKey, TransformFeedbackSkinningInfo*>& pending = Pending();
    if (pending.empty())
        return;
    const GLFunctions& gl = GetGL();
    gl.glEnable(GL_RASTERIZER_DISCARD);
    // Drawing may not queue more; the entries are taken first all the same.
    const std::map<PendingKey, TransformFeedbackSkinningInfo*> entries = pending;
    pending.clear();
    for (const auto& entry : entries)
        entry.second->Draw(device);
    gl.glDisable(GL_RASTERIZER_DISCARD);
    gl.glBindBufferBase(GL_UNIFORM_BUFFER, 0, 0);
    gl.glBindVertexArray(0);
    gl.glBindBufferBase(GL_TRANSFORM_FEEDBACK_BUFFER, 0, 0);
    gl.glBindTransformFeedback(GL_TRANSFORM_FEEDBACK, 0);
    device.ForgetTextureBindings();
}
