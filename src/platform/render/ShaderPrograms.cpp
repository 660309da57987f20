/*
 * Holds the GLSL ES 3.00 sources for lit meshes and for the interface, and turns each pair into a
 * linked program with its uniform locations looked up. Build hands a pair to Link, which compiles
 * both stages through Compile, and a failure at either level comes back as 0 with the driver's log
 * in *error. A GL context must be current for Build and Destroy. Destroy comes before a second
 * Build, because Build simply overwrites id.
 */
#include "platform/render/ShaderPrograms.h"

#include <GLES3/gl3.h>

namespace eng {

namespace {

// The normal gets its own matrix because uModel would tilt it under uneven scale. Its length
// doesn't matter here, as the fragment stage normalizes it after interpolation.
const char* kLitVs = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uMvp;
uniform mat4 uModel;
uniform mat3 uNormalMat;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
void main() {
    vWorld = (uModel * vec4(aPos, 1.0)).xyz;
    vNormal = uNormalMat * aNormal;
    vUv = aUv;
    gl_Position = uMvp * vec4(aPos, 1.0);
}
)";

// uLightDir must arrive with unit length, since it is used in dot products as it is. Gloss sets
// the highlight's exponent from 4 at 0 to 2048 at 1, where the brightness factor is 0.4 + 0.2 * 11
// = 2.6. The step term removes the highlight from faces turned away from the light. Emissive
// surfaces skip all of this and keep the alpha of base, even when uTransparent is off.
const char* kLitFs = R"(#version 300 es
precision highp float;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
uniform vec4 uColor;
uniform sampler2D uTex;
uniform bool uEmissive;
uniform bool uTransparent;
uniform float uGloss;
uniform vec3 uLightDir;   // towards the light
uniform vec3 uLightColor;
uniform vec3 uSky;
uniform vec3 uGround;
uniform vec3 uEye;
out vec4 oColor;
void main() {
    vec4 base = uColor * texture(uTex, vec2(vUv.x, 1.0 - vUv.y));
    if (uEmissive) {
        oColor = base;
        return;
    }
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 v = normalize(uEye - vWorld);
    float ndl = max(dot(n, uLightDir), 0.0);
    vec3 ambient = mix(uGround, uSky, 0.5 + 0.5 * n.y);
    vec3 color = base.rgb * (ambient + uLightColor * ndl);
    float g = clamp(uGloss, 0.0, 1.0);
    // Blinn-Phong highlight: tighter and brighter as the surface gets glossier.
    vec3 h = normalize(uLightDir + v);
    float power = exp2(2.0 + 9.0 * g);
    float shine = pow(max(dot(n, h), 0.0), power) * g * (0.4 + 0.2 * log2(power)) * step(0.0, ndl - 1e-4);
    // A faint sky reflection at grazing angles gives glossy surfaces and glass their rim.
    float fresnel = 0.04 + 0.96 * pow(1.0 - max(dot(n, v), 0.0), 5.0);
    vec3 r = reflect(-v, n);
    vec3 env = mix(uGround, uSky * 1.5, smoothstep(-0.3, 0.5, r.y));
    color += uLightColor * shine + env * fresnel * g * 0.6;
    float alpha = uTransparent ? clamp(base.a + shine + fresnel * g * 0.5, 0.0, 1.0) : 1.0;
    oColor = vec4(color, alpha);
}
)";

// Attribute 1 is the texture coordinate and 2 the colour, unlike the lit program, so the two need
// different vertex layouts.
const char* kUiVs = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uMvp;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uMvp * vec4(aPos, 1.0);
}
)";

// With uWhiteAlpha, a red of 0.5 under an opaque red tint gives (1, 0, 0, 0.5).
const char* kUiFs = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
uniform bool uWhiteAlpha;  // the texture keeps only alpha, in its red channel
out vec4 oColor;
void main() {
    vec4 t = texture(uTex, vec2(vUv.x, 1.0 - vUv.y));
    if (uWhiteAlpha) t = vec4(1.0, 1.0, 1.0, t.r);
    oColor = vColor * t;
}
)";

unsigned Compile(GLenum type, const char* src, std::string* error) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        // The zeroed buffer stays a valid string even if the driver writes nothing; longer logs
        // are cut to fit.
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        *error = std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

unsigned Link(const char* vs, const char* fs, std::string* error) {
    GLuint v = Compile(GL_VERTEX_SHADER, vs, error);
    if (!v) return 0;
    GLuint f = Compile(GL_FRAGMENT_SHADER, fs, error);
    if (!f) {
        // Not attached to a program yet, so nothing else would free it.
        glDeleteShader(v);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // Attached shaders are only marked for deletion here and go when the program does, which
    // covers the failed link below too.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        *error = std::string("shader program: ") + log;
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

}  // namespace

bool LitProgram::Build(std::string* error) {
    id = Link(kLitVs, kLitFs, error);
    if (!id) return false;
    // Locations exist only after a successful link. A uniform the compiler dropped gives -1, which
    // glUniform calls ignore.
    auto loc = [&](const char* n) { return glGetUniformLocation(id, n); };
    mvp = loc("uMvp");
    model = loc("uModel");
    normalMat = loc("uNormalMat");
    color = loc("uColor");
    tex = loc("uTex");
    emissive = loc("uEmissive");
    transparent = loc("uTransparent");
    gloss = loc("uGloss");
    lightDir = loc("uLightDir");
    lightColor = loc("uLightColor");
    sky = loc("uSky");
    ground = loc("uGround");
    eye = loc("uEye");
    return true;
}

void LitProgram::Destroy() {
    // GL ignores program 0, so calling this twice or after a failed Build does no harm.
    glDeleteProgram(id);
    id = 0;
}

bool UiProgram::Build(std::string* error) {
    id = Link(kUiVs, kUiFs, error);
    if (!id) return false;
    mvp = glGetUniformLocation(id, "uMvp");
    tex = glGetUniformLocation(id, "uTex");
    whiteAlpha = glGetUniformLocation(id, "uWhiteAlpha");
    return true;
}

void UiProgram::Destroy() {
    glDeleteProgram(id);
    id = 0;
}

}  // namespace eng
