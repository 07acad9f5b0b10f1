#warning Written in the older texture-stage syntax
Shader "Custom/LayeredGlow" {
    Properties {
        _Color ("Main colour", Color) = (1, 1, 1, 1)
        _SpecColor ("Specular colour", Color) = (0.5, 0.5, 0.5, 1)
        _Shininess ("Shininess", Range (0.01, 1)) = 0.078125
        _MainTex ("Base (RGB) Gloss (A)", 2D) = "white" { TexGen SphereMap }
        _GlowTex ("Glow", 2D) = "black" {}
        _Cube ("Reflection", Cube) = "" { TexGen CubeReflect }
        [PerRendererData] _Flicker ("Flicker", Float) = 0.5
        _Scroll ("Scroll", Vector) = (0.1, 0, 0, 0)
    }
    SubShader {
        Tags { "Queue" = "Transparent" "RenderType" = "Transparent" }
        LOD 300
        Blend SrcAlpha OneMinusSrcAlpha
        ZWrite Off
        Pass {
            Name "BASE"
            Tags { "LightMode" = "Vertex" }
            Material {
                Diffuse [_Color]
                Ambient [_Color]
                Shininess [_Shininess]
                Specular [_SpecColor]
                Emission (0.1, 0.1, 0.1, 1)
            }
            Lighting On
            SeparateSpecular On
            Fog { Mode Linear Color (0.2, 0.2, 0.25, 1) Range 10, 200 }
            SetTexture [_MainTex] { ConstantColor [_Color] combine texture * primary double, texture * constant }
            SetTexture [_GlowTex] { combine previous + texture, previous }
            SetTexture [_Cube] { combine texture lerp(previous alpha) previous }
        }
        Pass {
            Name "GLOW"
            Blend One One
            BlendOp Add, Max
            AlphaTest Greater 0.1
            ColorMaterial AmbientAndDiffuse
            SetTexture [_GlowTex] { combine texture * primary + - constant quad }
        }
    }
    SubShader {
        Tags { "Queue" = "Transparent" }
        LOD 200
        Pass {
            Name "SIMPLE"
            Cull Back
            ZTest LEqual
            Stencil { Ref 1 ReadMask 255 WriteMask [_StencilWrite] CompFront Equal PassBack IncrWrap }
            Program "vp" {
                SubProgram "gles " {
                    Keywords { "GLOW_ON" "FLICKER_ON" }
                    Bind "vertex" Vertex
                    Bind "texcoord" TexCoord0
                    Matrix 0 [glstate_matrix_mvp]
                    Vector 4 [_Scroll]
                    Float 5 [_Flicker]
                    "!!GLES
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp vec4 _Scroll;
varying highp vec2 uv;
void main () { uv = _glesMultiTexCoord0.xy + _Scroll.xy; gl_Position = glstate_matrix_mvp * _glesVertex; }
"
                }
                SubProgram "gles3 " {
                    Keywords { "GLOW_ON" }
                    Bind "vertex" Vertex
                    Matrix 0 [glstate_matrix_mvp]
                    "!!GLES3 in vec4 _glesVertex; void main () { gl_Position = _glesVertex; }"
                }
            }
            Program "fp" {
                SubProgram "gles " {
                    SetTexture 0 [_MainTex] 2D 0
                    SetTexture 1 [_GlowTex] 2D 1
                    "!!GLES"
                }
                SubProgram "metal " {
                    ConstBuffer "$Globals" 32
                    Vector 0 [_Color]
                    ScalarHalf 16 [_Flicker]
                    BindCB "$Globals" 0
                    SetTexture 0 [_MainTex] 2D 0
                    "metal_fs"
                }
            }
        }
        UsePass "Custom/Other/SHADOWCASTER"
        GrabPass { Name "Behind" "_BehindTex" Tags { "LightMode" = "Always" } }
    }
    SubShader {
        Pass {
            Fog { Mode Off }
            Color [_Color]
            SetTexture [_MainTex] { combine texture * primary }
        }
    }
    Fallback "VertexLit", 1
}
