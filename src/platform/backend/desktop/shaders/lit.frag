// The lit program's pixel half; the defines as in lit.vert, and BLENDED for the transparent
// pass. The opaque build has no discard, so the depth test can reject hidden pixels before they
// are shaded.
in vec2 vUv;
in vec4 vBase;
#ifndef SHADOWS
in vec3 vAdd;
#else
uniform vec3 uEmission;  // the material's glow: the same over the whole draw, so no varying
in vec3 vSun;
in vec3 vSunAdd;
in vec3 vShadow;
uniform sampler2DShadow uShadowMap;
uniform float uShadowStrength;
#endif
#ifdef FOG
in vec3 vEye;
uniform vec3 uFogColor;
uniform vec3 uFogParams;  // density, start, end
#endif
#ifdef BLENDED
uniform int uAdditive;  // 1: the colour is added onto the picture (fog fades it out)
#endif
uniform sampler2D uMainTex;
out vec4 fragColor;
void main() {
    vec4 texel = texture(uMainTex, vUv);
    float alpha = texel.a * vBase.a;
#ifdef BLENDED
    if (alpha < 0.004) discard;
#endif
#ifndef SHADOWS
    vec3 rgb = texel.rgb * vBase.rgb + vAdd;
#else
    vec3 rgb = texel.rgb * vBase.rgb + uEmission;
    // Outside the map the border compares as lit.
    float lit = mix(1.0, texture(uShadowMap, vec3(vShadow.xy, vShadow.z - 0.0008)), uShadowStrength);
    rgb += (texel.rgb * vSun + vSunAdd) * lit;
#endif
#ifdef FOG
    float dist = length(vEye);
#if FOG == 1
    float f = clamp((uFogParams.z - dist) / max(uFogParams.z - uFogParams.y, 1e-4), 0.0, 1.0);
#elif FOG == 2
    float f = exp(-uFogParams.x * dist);
#else
    float e = uFogParams.x * dist;
    float f = exp(-e * e);
#endif
#ifdef BLENDED
    rgb = uAdditive == 1 ? rgb * f : mix(uFogColor, rgb, f);
#else
    rgb = mix(uFogColor, rgb, f);
#endif
#endif
    fragColor = vec4(rgb, alpha);
}
