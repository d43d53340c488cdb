#version 330 core
in vec3 vRay;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform float uExposure;
uniform vec3 uZenith;
uniform vec3 uHorizon;      // already warmed by a low sun
uniform vec3 uWarmHorizon;  // the horizon under the sun
uniform vec3 uGround;
uniform float uSunCos;      // cosine of the sun disc's radius
out vec4 fragColor;
void main() {
    vec3 d = normalize(vRay);
    float side = max(dot(d.xz, normalize(uToSun.xz + vec2(1e-5))), 0.0);
    vec3 horizon = mix(uHorizon, uWarmHorizon, side * side);
    vec3 col = d.y >= 0.0 ? mix(horizon, uZenith, sqrt(d.y)) : mix(horizon, uGround, clamp(-d.y * 6.0, 0.0, 1.0));
    float c = dot(d, uToSun);
    col += uSunColor * (smoothstep(uSunCos - 0.00004, uSunCos, c) * 4.0 + max(c - 0.985, 0.0) * 20.0);
    fragColor = vec4(col * uExposure, 1.0);
}
