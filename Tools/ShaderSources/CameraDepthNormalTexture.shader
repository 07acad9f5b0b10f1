// The camera's depth-normals texture, a flat encoding while no program packs view normals and depth here: every
// object writes "facing the camera" (0.5, 0.5, 1) and the cleared texture's far value elsewhere stays.
Shader "Hidden/Camera-DepthNormalTexture" {
    Properties {
        _MainTex ("", 2D) = "white" {}
        _Cutoff ("", Float) = 0.5
    }
    SubShader {
        Tags { "RenderType" = "Opaque" }
        Pass {
            Fog { Mode Off }
            Color (0.5, 0.5, 1, 1)
        }
    }
    SubShader {
        Tags { "RenderType" = "TransparentCutout" }
        Pass {
            Fog { Mode Off }
            AlphaTest Greater [_Cutoff]
            SetTexture [_MainTex] { constantColor (0.5, 0.5, 1, 1) combine constant, texture }
        }
    }
    Fallback Off
}
