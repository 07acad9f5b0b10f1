#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderOutput { half4 _glesFragData_0 [[color(0)]]; };
fragment xlatMtlShaderOutput xlatMtlMain ()
{
    xlatMtlShaderOutput _mtl_o;
    _mtl_o._glesFragData_0 = half4(1.0, 0.0, 1.0, 1.0);
    return _mtl_o;
}
