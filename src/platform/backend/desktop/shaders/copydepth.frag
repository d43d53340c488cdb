#version 330 core
// Copies a depth texture texel for texel into the bound depth target, under the scissor (drawn
// over the present program's one triangle): the still casters' shadow map into the frame's.
uniform sampler2D uSource;
void main() { gl_FragDepth = texelFetch(uSource, ivec2(gl_FragCoord.xy), 0).r; }
