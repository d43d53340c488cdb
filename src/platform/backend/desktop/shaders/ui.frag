// The UI's pixels. UiRenderer puts "#version 330 core" first and one of three builds: PICTURES
// (textured quads and glyphs), ROUNDED (rounded boxes, ellipses and rings) or none (every kind,
// and radial fills). A software rasteriser runs every branch for every pixel, so each quad goes
// to the smallest build that draws it.
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
in vec2 vHalf;
in vec4 vShape;
in vec4 vFill;
uniform sampler2D uTex;
out vec4 fragColor;

// Distance outside an upward triangle filling a half-size box (negative inside), in pixels.
float Triangle(vec2 q, vec2 h) {
    vec2 n = normalize(vec2(2.0 * h.y, h.x));
    float side = dot(vec2(abs(q.x), q.y) - vec2(0.0, h.y), n);
    return max(side, -h.y - q.y);
}

// Distance outside a rounded box (kind 2), an ellipse (3) or a ring (4), in pixels.
float Rounded(int kind, vec2 p, vec2 h, float m) {
    if (kind == 2) {
        float r = min(vShape.y, m);
        vec2 q = abs(p) - h + r;
        return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
    }
    if (kind == 3) return (length(p / h) - 1.0) * m;
    float l = length(p / h);
    float t = clamp(vShape.z, 0.01, 1.0);
    return max(l - 1.0, (1.0 - t) - l) * m;
}

void main() {
    int kind = int(vShape.x + 0.5);
    vec4 c = vColor;
#if defined(PICTURES)
    vec4 t = texture(uTex, vUv);
    c *= kind == 1 ? vec4(1.0, 1.0, 1.0, t.r) : t;
#elif defined(ROUNDED)
    vec2 h = max(vHalf, vec2(0.5));
    c.a *= clamp(0.5 - Rounded(kind, vLocal, h, min(h.x, h.y)), 0.0, 1.0);
#else
    if (kind == 0) {
        c *= texture(uTex, vUv);
    } else if (kind == 1) {
        c.a *= texture(uTex, vUv).r;
    } else {
        vec2 p = vLocal;
        vec2 h = max(vHalf, vec2(0.5));
        float m = min(h.x, h.y);
        float d;
        if (kind <= 4) {
            d = Rounded(kind, p, h, m);
        } else {
            // Turn the point into the frame where the shape points up.
            int dir = int(vShape.w + 0.5);
            vec2 q = p;
            vec2 hh = h;
            if (dir == 1) q = vec2(p.x, -p.y);
            else if (dir == 2) { q = vec2(p.y, -p.x); hh = h.yx; }
            else if (dir == 3) { q = vec2(p.y, p.x); hh = h.yx; }
            if (kind == 5) {
                d = Triangle(q, hh);
            } else {
                // An arrow: a head over the top 55 % and a shaft 40 % as wide below it.
                float headH = hh.y * 0.55;
                vec2 headC = vec2(0.0, hh.y - headH);
                float head = Triangle(q - headC, vec2(hh.x, headH));
                vec2 shaftH = vec2(hh.x * 0.4, (hh.y * 2.0 - headH * 2.0) * 0.5 + 0.5);
                vec2 sq = abs(q - vec2(0.0, -hh.y + shaftH.y)) - shaftH;
                float shaft = length(max(sq, 0.0)) + min(max(sq.x, sq.y), 0.0);
                d = min(head, shaft);
            }
        }
        c.a *= clamp(0.5 - d, 0.0, 1.0);
    }
    if (vFill.w != 0.0) {
        vec2 q = vLocal - vFill.xy;
        float ang = atan(q.y, q.x);
        float rel = vFill.w > 0.0 ? ang - vFill.z : vFill.z - ang;
        rel = mod(rel, 6.28318531);
        if (rel > abs(vFill.w) + 1e-4) discard;
    }
#endif
    if (c.a <= 0.002) discard;
    fragColor = c;
}
