// The camera's depth texture: only depth is written. Opaque objects write theirs; cut-out ones only where their
// texture's alpha passes the cut-off, so holes stay open.
Shader "Hidden/Camera-DepthTexture" {
    Properties {
        _MainTex ("", 2D) = "white" {}
        _Cutoff ("", Float) = 0.5
    }
    SubShader {
        Tags { "RenderType" = "Opaque" }
        Pass {
            Fog { Mode Off }
            ColorMask 0
        }
    }
    SubShader {
        Tags { "RenderType" = "TransparentCutout" }
        Pass {
            Fog { Mode Off }
            AlphaTest Greater [_Cutoff]
            ColorMask 0
            SetTexture [_MainTex] { combine texture }
        }
    }
    Fallback Off
}
