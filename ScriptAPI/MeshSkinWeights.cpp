#include "ScriptAPI/MeshSkinWeights.h"

#include "Platform/Managed/Arithmetic.h"
#include "ScriptAPI/Math/ValueSupport.h"
#include "ScriptAPI/Math/Vector4.h"

namespace OrvelEngine
{
ORVEL_DEFINE_STRUCT(VertexSkinWeights, "OrvelEngine.dll", "OrvelEngine", "VertexSkinWeights")
{
    c.Record()->ops.equals = [](System::Object* self, System::Object* other) {
        return static_cast<const VertexSkinWeights*>(managed::BoxPayload(self))->Equals(other);
    };
    c.Record()->ops.getHashCode = [](System::Object* self) {
        return static_cast<const VertexSkinWeights*>(managed::BoxPayload(self))->GetHashCode();
    };
}

int32_t VertexSkinWeights::GetHashCode() const
{
    using namespace mathvalues;
    return i0 ^ managed::Shl(i1, 2) ^ managed::Shr(i2, 2) ^ managed::Shr(i3, 1) ^ managed::Shl(SingleHash(w0), 5) ^
           managed::Shl(SingleHash(w1), 4) ^ managed::Shr(SingleHash(w2), 4) ^ managed::Shr(SingleHash(w3), 3);
}

// The weights compare as two vectors with Vector4's exact Equals; the indices pairwise.
bool VertexSkinWeights::Equals(System::Object* other) const
{
    const VertexSkinWeights* that = mathvalues::SameClassPayload<VertexSkinWeights>(other);
    if (that == nullptr || i0 != that->i0 || i1 != that->i1 || i2 != that->i2 || i3 != that->i3)
        return false;
    managed::Ref<System::Object> theirs = managed::Box(Vector4(that->w0, that->w1, that->w2, that->w3));
    return Vector4(w0, w1, w2, w3).Equals(theirs.Get());
}

bool VertexSkinWeights::op_Equality(VertexSkinWeights lhs, VertexSkinWeights rhs)
{
    return lhs.i0 == rhs.i0 && lhs.i1 == rhs.i1 && lhs.i2 == rhs.i2 && lhs.i3 == rhs.i3 &&
           Vector4(lhs.w0, lhs.w1, lhs.w2, lhs.w3) == Vector4(rhs.w0, rhs.w1, rhs.w2, rhs.w3);
}
} // namespace OrvelEngine
