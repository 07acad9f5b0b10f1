// Drawn in place of any shader that fails to load or cannot run: flat magenta, no lighting.
Shader "Hidden/ErrorShader" {
    SubShader {
        Tags { "RenderType" = "Opaque" }
        Pass {
            Fog { Mode Off }
            Program "vp" {
                SubProgram "gles " {
                    Keywords { }
                    Bind "vertex" Vertex
                    Matrix 0 [glstate_matrix_mvp]
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
void main ()
{
    gl_Position = (glstate_matrix_mvp * _glesVertex);
}
#endif
#ifdef FRAGMENT
void main ()
{
    gl_FragData[0] = vec4(1.0, 0.0, 1.0, 1.0);
}
#endif
"
                }
                SubProgram "gles3 " {
                    Bind "vertex" Vertex
                    Matrix 0 [glstate_matrix_mvp]
"!!GLES3
#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
void main ()
{
    gl_Position = (glstate_matrix_mvp * _glesVertex);
}
#endif
#ifdef FRAGMENT
layout(location = 0) out mediump vec4 _glesFragData;
void main ()
{
    _glesFragData = vec4(1.0, 0.0, 1.0, 1.0);
}
#endif
"
                }
                SubProgram "metal " {
                    Bind "vertex" Vertex
                    ConstBuffer "$Globals" 64
                    Matrix 0 [glstate_matrix_mvp]
                    BindCB "$Globals" 0
"metal_vs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput { float4 _glesVertex [[attribute(0)]]; };
struct xlatMtlShaderOutput { float4 gl_Position [[position]]; };
struct xlatMtlShaderUniform { float4x4 glstate_matrix_mvp; };
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]],
    constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
    xlatMtlShaderOutput _mtl_o;
    _mtl_o.gl_Position = (_mtl_u.glstate_matrix_mvp * _mtl_i._glesVertex);
    return _mtl_o;
}
"
                }
            }
            Program "fp" {
                SubProgram "gles " { "!!GLES" }
                SubProgram "gles3 " { "!!GLES3" }
                SubProgram "metal " {
"metal_fs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderOutput { half4 _glesFragData_0 [[color(0)]]; };
fragment xlatMtlShaderOutput xlatMtlMain ()
{
    xlatMtlShaderOutput _mtl_o;
    _mtl_o._glesFragData_0 = half4(1.0, 0.0, 1.0, 1.0);
    return _mtl_o;
}
"
                }
            }
        }
    }
    Fallback Off
}
