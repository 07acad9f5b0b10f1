// Far trees as camera-facing quads textured from the terrain's imposter strip: each vertex holds the tree's
// base, its first coordinate the image slice, its second the corner's offset; the tree renderer sets the imposter
// camera's axes, the camera position and the squared tree distance on its billboard material.
Shader "Hidden/TerrainEngine/BillboardTree" {
    Properties {
        _MainTex ("Imposter strip", 2D) = "white" {}
    }
    SubShader {
        Tags { "Queue" = "Geometry+200" "RenderType" = "Opaque" }
        Pass {
            Tags { "LightMode" = "Always" }
            Cull Off
            Program "vp" {
                SubProgram "gles " {
                    Bind "vertex" Vertex
                    Bind "color" Color
                    Bind "texcoord" TexCoord0
                    Bind "texcoord1" TexCoord1
                    Matrix 0 [glstate_matrix_mvp]
                    Vector 4 [_TreeBillboardCameraRight]
                    Vector 5 [_TreeBillboardCameraUp]
                    Vector 6 [_TreeBillboardCameraPos]
                    Vector 7 [_TreeBillboardDistances]
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesColor;
attribute vec4 _glesMultiTexCoord0;
attribute vec4 _glesMultiTexCoord1;
uniform highp mat4 glstate_matrix_mvp;
uniform highp vec4 _TreeBillboardCameraRight;
uniform highp vec4 _TreeBillboardCameraUp;
uniform highp vec4 _TreeBillboardCameraPos;
uniform highp vec4 _TreeBillboardDistances;
varying lowp vec4 xlv_COLOR;
varying highp vec2 xlv_TEXCOORD0;
varying highp float xlv_FAR;
void main ()
{
    highp vec4 v = _glesVertex;
    // Every corner sits on the tree's base; its offsets run along the imposter camera's right and up, so the
    // quad shows the image the way it was drawn.
    v.xyz += _TreeBillboardCameraRight.xyz * _glesMultiTexCoord1.x + _TreeBillboardCameraUp.xyz * _glesMultiTexCoord1.y;
    highp vec2 d = _glesVertex.xz - _TreeBillboardCameraPos.xz;
    // Positive beyond the tree distance: those trees are cut.
    xlv_FAR = dot (d, d) - _TreeBillboardDistances.x;
    xlv_COLOR = _glesColor;
    xlv_TEXCOORD0 = vec2 (_glesMultiTexCoord0.x, step (0.0, _glesMultiTexCoord0.y));
    gl_Position = (glstate_matrix_mvp * v);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
varying lowp vec4 xlv_COLOR;
varying highp vec2 xlv_TEXCOORD0;
varying highp float xlv_FAR;
void main ()
{
    lowp vec4 t = texture2D (_MainTex, xlv_TEXCOORD0);
    // The strip's background has alpha 0.
    if (t.a < 0.5 || xlv_FAR > 0.0)
        discard;
    gl_FragData[0] = vec4 (t.rgb * xlv_COLOR.rgb, 1.0);
}
#endif
"
                }
                SubProgram "gles3 " {
                    Bind "vertex" Vertex
                    Bind "color" Color
                    Bind "texcoord" TexCoord0
                    Bind "texcoord1" TexCoord1
                    Matrix 0 [glstate_matrix_mvp]
                    Vector 4 [_TreeBillboardCameraRight]
                    Vector 5 [_TreeBillboardCameraUp]
                    Vector 6 [_TreeBillboardCameraPos]
                    Vector 7 [_TreeBillboardDistances]
"!!GLES3
#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
in vec4 _glesColor;
in vec4 _glesMultiTexCoord0;
in vec4 _glesMultiTexCoord1;
uniform highp mat4 glstate_matrix_mvp;
uniform highp vec4 _TreeBillboardCameraRight;
uniform highp vec4 _TreeBillboardCameraUp;
uniform highp vec4 _TreeBillboardCameraPos;
uniform highp vec4 _TreeBillboardDistances;
out lowp vec4 xlv_COLOR;
out highp vec2 xlv_TEXCOORD0;
out highp float xlv_FAR;
void main ()
{
    highp vec4 v = _glesVertex;
    // Every corner sits on the tree's base; its offsets run along the imposter camera's right and up, so the
    // quad shows the image the way it was drawn.
    v.xyz += _TreeBillboardCameraRight.xyz * _glesMultiTexCoord1.x + _TreeBillboardCameraUp.xyz * _glesMultiTexCoord1.y;
    highp vec2 d = _glesVertex.xz - _TreeBillboardCameraPos.xz;
    // Positive beyond the tree distance: those trees are cut.
    xlv_FAR = dot (d, d) - _TreeBillboardDistances.x;
    xlv_COLOR = _glesColor;
    xlv_TEXCOORD0 = vec2 (_glesMultiTexCoord0.x, step (0.0, _glesMultiTexCoord0.y));
    gl_Position = (glstate_matrix_mvp * v);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
in lowp vec4 xlv_COLOR;
in highp vec2 xlv_TEXCOORD0;
in highp float xlv_FAR;
layout(location = 0) out mediump vec4 _glesFragData;
void main ()
{
    lowp vec4 t = texture (_MainTex, xlv_TEXCOORD0);
    // The strip's background has alpha 0.
    if (t.a < 0.5 || xlv_FAR > 0.0)
        discard;
    _glesFragData = vec4 (t.rgb * xlv_COLOR.rgb, 1.0);
}
#endif
"
                }
                SubProgram "metal " {
                    Bind "vertex" Vertex
                    Bind "color" Color
                    Bind "texcoord" TexCoord0
                    Bind "texcoord1" TexCoord1
                    ConstBuffer "$Globals" 128
                    Matrix 0 [glstate_matrix_mvp]
                    Vector 64 [_TreeBillboardCameraRight]
                    Vector 80 [_TreeBillboardCameraUp]
                    Vector 96 [_TreeBillboardCameraPos]
                    Vector 112 [_TreeBillboardDistances]
                    BindCB "$Globals" 0
"metal_vs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 _glesVertex [[attribute(0)]];
  float4 _glesColor [[attribute(1)]];
  float4 _glesMultiTexCoord0 [[attribute(2)]];
  float4 _glesMultiTexCoord1 [[attribute(3)]];
};
struct xlatMtlShaderOutput {
  float4 gl_Position [[position]];
  float4 xlv_COLOR;
  float2 xlv_TEXCOORD0;
  float xlv_FAR;
};
struct xlatMtlShaderUniform {
  float4x4 glstate_matrix_mvp;
  float4 _TreeBillboardCameraRight;
  float4 _TreeBillboardCameraUp;
  float4 _TreeBillboardCameraPos;
  float4 _TreeBillboardDistances;
};
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
  float4 v = _mtl_i._glesVertex;
  // Every corner sits on the tree's base; its offsets run along the imposter camera's right and up, so the
  // quad shows the image the way it was drawn.
  v.xyz += _mtl_u._TreeBillboardCameraRight.xyz * _mtl_i._glesMultiTexCoord1.x + _mtl_u._TreeBillboardCameraUp.xyz * _mtl_i._glesMultiTexCoord1.y;
  float2 d = _mtl_i._glesVertex.xz - _mtl_u._TreeBillboardCameraPos.xz;
  // Positive beyond the tree distance: those trees are cut.
  _mtl_o.xlv_FAR = dot (d, d) - _mtl_u._TreeBillboardDistances.x;
  _mtl_o.xlv_COLOR = _mtl_i._glesColor;
  _mtl_o.xlv_TEXCOORD0 = float2 (_mtl_i._glesMultiTexCoord0.x, step (0.0, _mtl_i._glesMultiTexCoord0.y));
  _mtl_o.gl_Position = (_mtl_u.glstate_matrix_mvp * v);
  return _mtl_o;
}
"
                }
            }
            Program "fp" {
                SubProgram "gles " {
                    SetTexture 0 [_MainTex] 2D 0
"!!GLES"
                }
                SubProgram "gles3 " {
                    SetTexture 0 [_MainTex] 2D 0
"!!GLES3"
                }
                SubProgram "metal " {
                    ConstBuffer "$Globals" 16
                    BindCB "$Globals" 0
                    SetTexture 0 [_MainTex] 2D 0
"metal_fs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 xlv_COLOR;
  float2 xlv_TEXCOORD0;
  float xlv_FAR;
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
  float4 _Unused;
};
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]], texture2d<float> _MainTex [[texture(0)]], sampler _mtlsmp__MainTex [[sampler(0)]])
{
  xlatMtlShaderOutput _mtl_o;
  float4 t = _MainTex.sample (_mtlsmp__MainTex, _mtl_i.xlv_TEXCOORD0);
  // The strip's background has alpha 0.
  if (t.a < 0.5 || _mtl_i.xlv_FAR > 0.0)
      discard_fragment();
  _mtl_o._glesFragData_0 = half4 (float4 (t.rgb * _mtl_i.xlv_COLOR.rgb, 1.0));
  return _mtl_o;
}
"
                }
            }
        }
    }
    Fallback Off
}
