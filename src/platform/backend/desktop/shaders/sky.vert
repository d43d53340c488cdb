#version 330 core
uniform vec3 uRayForward;  // camera forward
uniform vec3 uRayRight;    // camera right x tan(half horizontal field)
uniform vec3 uRayUp;       // camera up x tan(half vertical field)
out vec3 vRay;
void main() {
    vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
    vRay = uRayForward + uRayRight * p.x + uRayUp * p.y;
    gl_Position = vec4(p, 1.0, 1.0);
}
