// The lit program's vertex half. SceneRenderer puts "#version 330 core" and the variant's
// defines first: SHADOWS (the sun's shadow map is read), SPECULAR (the sun's highlight), FOG
// (1 linear, 2 exponential, 3 exponential squared; absent: none).
//
// Lighting is worked out here and only the texture, the shadow lookup and the fog per pixel:
// under a software rasteriser the pixel work is the frame's cost, and every value handed on to
// the pixels is interpolated for each of them, so as few go on as the variant needs. The
// material's tint and the vertex colour are folded into the light; the light-space position of
// the sun's shadow map is affine in the world position, so computing it per vertex is exact.
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMat;
uniform vec4 uMainST;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform int uLit;
uniform float uGloss;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbSky;
uniform vec3 uAmbEquator;
uniform vec3 uAmbGround;
uniform vec3 uCameraPos;
uniform int uPointCount;
uniform vec4 uPointPos[4];  // xyz, range
uniform vec3 uPointColor[4];
uniform mat4 uShadowMat;
out vec2 vUv;
out vec4 vBase;  // rgb: the light every pixel gets, times the tint; a: the tint's alpha
#ifndef SHADOWS
out vec3 vAdd;  // added after the texture: the glow and the highlight
#else
out vec3 vSun;       // the sun's share of the light, times the tint: what a shadow takes away
out vec3 vSunAdd;    // the sun's highlight
out vec3 vShadow;
#endif
#ifdef FOG
out vec3 vEye;  // from the camera; its length per pixel is exact where a per-vertex one is not
#endif
void main() {
    vec4 w = uModel * vec4(aPos, 1.0);
    vUv = aUv * uMainST.xy + uMainST.zw;
    vec4 tint = uColor * aColor;
    vec3 n = normalize(uNormalMat * aNormal);
    vec3 ambient = vec3(1.0), sun = vec3(0.0), highlight = vec3(0.0);
    if (uLit == 1) {
        ambient = n.y >= 0.0 ? mix(uAmbEquator, uAmbSky, n.y) : mix(uAmbEquator, uAmbGround, -n.y);
        for (int i = 0; i < uPointCount; ++i) {
            vec3 d = uPointPos[i].xyz - w.xyz;
            float dist = length(d);
            float att = clamp(1.0 - dist / uPointPos[i].w, 0.0, 1.0);
            ambient += uPointColor[i] * (max(dot(n, d / max(dist, 1e-4)), 0.0) * att * att);
        }
        float ndl = max(dot(n, -uSunDir), 0.0);
        sun = uSunColor * ndl;
#ifdef SPECULAR
        vec3 v = normalize(uCameraPos - w.xyz);
        vec3 h = normalize(v - uSunDir);
        highlight = ndl > 0.0 ? uSunColor * (pow(max(dot(n, h), 0.0), mix(8.0, 64.0, uGloss)) * uGloss * 0.5) : vec3(0.0);
#endif
    }
#ifdef SHADOWS
    vBase = vec4(tint.rgb * ambient, tint.a);
    vSun = tint.rgb * sun;
    vSunAdd = highlight;
    vShadow = (uShadowMat * vec4(w.xyz + n * 0.05, 1.0)).xyz * 0.5 + 0.5;
#else
    vBase = vec4(tint.rgb * (ambient + sun), tint.a);
    vAdd = uEmission + highlight;
#endif
#ifdef FOG
    vEye = w.xyz - uCameraPos;
#endif
    gl_Position = uViewProj * w;
}
