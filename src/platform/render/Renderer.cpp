#include "platform/render/Renderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/render/Camera.h"
#include "platform/render/GlyphAtlas.h"
#include "platform/render/GpuContext.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PngFile.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace eng {

namespace {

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

const char* kUiFs = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 oColor;
void main() {
    oColor = vColor * texture(uTex, vec2(vUv.x, 1.0 - vUv.y));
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
        glDeleteShader(v);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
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

std::uint8_t Byte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

float Det3(const Mat4& m) {
    return m.at(0, 0) * (m.at(1, 1) * m.at(2, 2) - m.at(1, 2) * m.at(2, 1)) -
           m.at(0, 1) * (m.at(1, 0) * m.at(2, 2) - m.at(1, 2) * m.at(2, 0)) +
           m.at(0, 2) * (m.at(1, 0) * m.at(2, 1) - m.at(1, 1) * m.at(2, 0));
}

// Inverse transpose of the upper 3x3, column-major, for normals.
void NormalMatrix(const Mat4& m, float out[9]) {
    float d = Det3(m);
    float inv = std::fabs(d) > 1e-20f ? 1.0f / d : 0.0f;
    auto a = [&](int r, int c) { return m.at(r, c); };
    // Cofactors: cof(r, c) lands at row r, column c of the inverse transpose.
    float cof[3][3] = {{a(1, 1) * a(2, 2) - a(1, 2) * a(2, 1), a(1, 2) * a(2, 0) - a(1, 0) * a(2, 2),
                        a(1, 0) * a(2, 1) - a(1, 1) * a(2, 0)},
                       {a(0, 2) * a(2, 1) - a(0, 1) * a(2, 2), a(0, 0) * a(2, 2) - a(0, 2) * a(2, 0),
                        a(0, 1) * a(2, 0) - a(0, 0) * a(2, 1)},
                       {a(0, 1) * a(1, 2) - a(0, 2) * a(1, 1), a(0, 2) * a(1, 0) - a(0, 0) * a(1, 2),
                        a(0, 0) * a(1, 1) - a(0, 1) * a(1, 0)}};
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) out[c * 3 + r] = cof[r][c] * inv;
}

}  // namespace

std::unique_ptr<Renderer> Renderer::Create(std::string* error) {
    std::unique_ptr<Renderer> r(new Renderer());
    std::string err;
    if (!r->Init(&err)) {
        if (error) *error = "renderer: " + err;
        return nullptr;
    }
    return r;
}

bool Renderer::Init(std::string* error) {
    gpu_ = GpuContext::Current();
    if (!gpu_) {
        *error = "no GL context is current";
        return false;
    }
    lit_.id = Link(kLitVs, kLitFs, error);
    if (!lit_.id) return false;
    auto loc = [&](const char* n) { return glGetUniformLocation(lit_.id, n); };
    lit_.mvp = loc("uMvp");
    lit_.model = loc("uModel");
    lit_.normalMat = loc("uNormalMat");
    lit_.color = loc("uColor");
    lit_.tex = loc("uTex");
    lit_.emissive = loc("uEmissive");
    lit_.transparent = loc("uTransparent");
    lit_.gloss = loc("uGloss");
    lit_.lightDir = loc("uLightDir");
    lit_.lightColor = loc("uLightColor");
    lit_.sky = loc("uSky");
    lit_.ground = loc("uGround");
    lit_.eye = loc("uEye");
    uiProgram_ = Link(kUiVs, kUiFs, error);
    if (!uiProgram_) return false;
    uiMvp_ = glGetUniformLocation(uiProgram_, "uMvp");
    uiTex_ = glGetUniformLocation(uiProgram_, "uTex");

    glGenVertexArrays(1, &uiVao_);
    glGenBuffers(1, &uiVbo_);
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<void*>(offsetof(UiVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<void*>(offsetof(UiVertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UiVertex),
                          reinterpret_cast<void*>(offsetof(UiVertex, r)));
    glBindVertexArray(0);

    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    auto sampler = [](unsigned* s, GLint wrap, GLint minFilter) {
        glGenSamplers(1, s);
        glSamplerParameteri(*s, GL_TEXTURE_WRAP_S, wrap);
        glSamplerParameteri(*s, GL_TEXTURE_WRAP_T, wrap);
        glSamplerParameteri(*s, GL_TEXTURE_MIN_FILTER, minFilter);
        glSamplerParameteri(*s, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    };
    sampler(&meshSampler_, GL_REPEAT, GL_LINEAR_MIPMAP_LINEAR);
    sampler(&uiSampler_, GL_CLAMP_TO_EDGE, GL_LINEAR);
    sampler(&worldSampler_, GL_CLAMP_TO_EDGE, GL_LINEAR_MIPMAP_LINEAR);
    uiVerts_.reserve(4096);
    return true;
}

Renderer::~Renderer() {
    if (!gpu_ || GpuContext::Current() != gpu_) return;  // the context, and all in it, is gone
    glDeleteProgram(lit_.id);
    glDeleteProgram(uiProgram_);
    glDeleteVertexArrays(1, &uiVao_);
    glDeleteBuffers(1, &uiVbo_);
    glDeleteTextures(1, &white_);
    glDeleteSamplers(1, &meshSampler_);
    glDeleteSamplers(1, &uiSampler_);
    glDeleteSamplers(1, &worldSampler_);
}

void Renderer::Clear(int width, int height, Color c) {
    width_ = width;
    height_ = height;
    glViewport(0, 0, width, height);
    glDepthMask(GL_TRUE);
    glClearColor(c.r, c.g, c.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void Renderer::Collect(Scene& scene) {
    camera_ = nullptr;
    opaque_.clear();
    blended_.clear();
    screen_.clear();
    int order = 0;
    for (const auto& op : scene.objects()) {
        const Object& o = *op;
        if (o.destroyed() || o.isTemplate() || !o.activeInHierarchy()) continue;
        for (const auto& cp : o.components()) {
            const Component* c = cp.get();
            if (c->destroyed() || !c->enabled()) continue;
            if (auto* mr = dynamic_cast<const MeshRenderer*>(c)) {
                if (!mr->mesh || !mr->material) continue;
                if (mr->material->transparent)
                    blended_.push_back({0, mr, 0, order++});
                else
                    opaque_.push_back(mr);
            } else if (auto* cv = dynamic_cast<const Canvas*>(c)) {
                if (!cv->visible()) continue;
                if (cv->mode == Canvas::Mode::Screen)
                    screen_.push_back(cv);
                else
                    blended_.push_back({1, cv, 0, order++});
            } else if (auto* t3 = dynamic_cast<const Text3D*>(c)) {
                blended_.push_back({2, t3, 0, order++});
            } else if (!camera_) {
                if (auto* cam = dynamic_cast<const Camera*>(c)) camera_ = cam;
            }
        }
    }
}

void Renderer::Draw(Scene& scene, int width, int height) {
    stats_ = {};
    width = std::max(1, width);
    height = std::max(1, height);
    Collect(scene);
    Clear(width, height, camera_ ? camera_->background : Color::Black());

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);

    if (camera_) {
        float aspect = static_cast<float>(width) / height;
        view_ = camera_->View();
        viewProj_ = camera_->Projection(aspect) * view_;
        eye_ = camera_->transform().position();
        Vec3 d = lighting.followsCamera ? camera_->transform().rotation() * lighting.direction
                                        : lighting.direction;
        lightDir_ = (-d).Normalized();

        glUseProgram(lit_.id);
        glUniform1i(lit_.tex, 0);
        glUniform3f(lit_.lightDir, lightDir_.x, lightDir_.y, lightDir_.z);
        glUniform3f(lit_.lightColor, lighting.color.r, lighting.color.g, lighting.color.b);
        glUniform3f(lit_.sky, lighting.sky.r, lighting.sky.g, lighting.sky.b);
        glUniform3f(lit_.ground, lighting.ground.r, lighting.ground.g, lighting.ground.b);
        glUniform3f(lit_.eye, eye_.x, eye_.y, eye_.z);
        glBindSampler(0, meshSampler_);

        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        for (const MeshRenderer* r : opaque_) DrawMesh(*r, false);

        // Everything blended, farthest first.
        for (Blended& b : blended_) {
            // A world canvas is centred on its object, so its position serves for all three kinds.
            Vec3 p = static_cast<const Component*>(b.item)->transform().position();
            b.distance = (p - eye_).LengthSq();
        }
        std::sort(blended_.begin(), blended_.end(), [](const Blended& a, const Blended& b) {
            return a.distance != b.distance ? a.distance > b.distance : a.order < b.order;
        });
        glEnable(GL_BLEND);
        glDepthMask(GL_FALSE);
        for (const Blended& b : blended_) {
            if (b.kind == 0) {
                glUseProgram(lit_.id);
                glBindSampler(0, meshSampler_);
                DrawMesh(*static_cast<const MeshRenderer*>(b.item), true);
                continue;
            }
            uiVerts_.clear();
            uiBatches_.clear();
            if (b.kind == 1) {
                const Canvas& cv = *static_cast<const Canvas*>(b.item);
                Mat4 toWorld = cv.CanvasToWorld();
                BuildCanvas(cv, &toWorld, 0);
            } else {
                AddText3D(*static_cast<const Text3D*>(b.item));
            }
            glDisable(GL_CULL_FACE);
            FlushUi(viewProj_, true);
        }
    }

    // Screen canvases over the scene, lowest sort order first.
    if (!screen_.empty()) {
        if (UiSystem* ui = scene.FindSystem<UiSystem>()) {
            Vec2 size{static_cast<float>(width), static_cast<float>(height)};
            if (!(ui->screenSize() == size)) ui->SetScreenSize(size.x, size.y);
        } else {
            scene.System<UiSystem>().SetScreenSize(static_cast<float>(width), static_cast<float>(height));
        }
        // Insertion sort: stable (equal orders keep scene order) and allocation-free for a few canvases.
        for (std::size_t i = 1; i < screen_.size(); ++i)
            for (std::size_t j = i; j > 0 && screen_[j - 1]->sortOrder > screen_[j]->sortOrder; --j)
                std::swap(screen_[j - 1], screen_[j]);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glDepthMask(GL_FALSE);
        for (const Canvas* cv : screen_) {
            Vec2 size = cv->Size(static_cast<float>(width), static_cast<float>(height));
            float ppu = size.x > 0 ? width / size.x : 1;
            uiVerts_.clear();
            uiBatches_.clear();
            BuildCanvas(*cv, nullptr, ppu);
            FlushUi(Mat4::Ortho(0, size.x, 0, size.y, -1, 1), false);
        }
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindSampler(0, 0);
    glBindVertexArray(0);
}

void Renderer::UploadMesh(Mesh& m) {
    if (m.glContext != gpu_) {
        // Handles of another context mean nothing here.
        m.glVao = m.glVbo = m.glIbo = 0;
        m.glContext = gpu_;
        m.glVersion = ~0u;
    }
    if (m.glVao && m.glVersion == m.version) return;
    if (!m.glVao) {
        glGenVertexArrays(1, &m.glVao);
        glGenBuffers(1, &m.glVbo);
        glGenBuffers(1, &m.glIbo);
    }
    std::size_t n = m.positions.size();
    meshScratch_.assign(n * 8, 0.0f);
    for (std::size_t i = 0; i < n; ++i) {
        float* v = &meshScratch_[i * 8];
        v[0] = m.positions[i].x;
        v[1] = m.positions[i].y;
        v[2] = m.positions[i].z;
        if (i < m.normals.size()) {
            v[3] = m.normals[i].x;
            v[4] = m.normals[i].y;
            v[5] = m.normals[i].z;
        }
        if (i < m.uvs.size()) {
            v[6] = m.uvs[i].x;
            v[7] = m.uvs[i].y;
        }
    }
    glBindVertexArray(m.glVao);
    glBindBuffer(GL_ARRAY_BUFFER, m.glVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(meshScratch_.size() * sizeof(float)),
                 meshScratch_.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.glIbo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.indices.size() * sizeof(unsigned)),
                 m.indices.data(), GL_STATIC_DRAW);
    const GLsizei stride = 8 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    m.glVersion = m.version;
}

unsigned Renderer::TextureHandle(Texture* t) {
    if (!t) return white_;
    if (t->glContext != gpu_) {
        t->glHandle = 0;
        t->glContext = gpu_;
        t->glVersion = ~0u;
    }
    if (!t->glHandle) glGenTextures(1, &t->glHandle);
    if (t->glVersion != t->version()) {
        glBindTexture(GL_TEXTURE_2D, t->glHandle);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width(), t->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     t->pixels());
        glGenerateMipmap(GL_TEXTURE_2D);
        t->glVersion = t->version();
    }
    return t->glHandle;
}

void Renderer::DrawMesh(const MeshRenderer& r, bool transparent) {
    Mesh& mesh = *r.mesh;
    const Material& mat = *r.material;
    if (mesh.indices.empty()) return;
    UploadMesh(mesh);
    Mat4 model = r.transform().localToWorld();
    Mat4 mvp = viewProj_ * model;
    float nm[9];
    NormalMatrix(model, nm);
    glUniformMatrix4fv(lit_.mvp, 1, GL_FALSE, mvp.m);
    glUniformMatrix4fv(lit_.model, 1, GL_FALSE, model.m);
    glUniformMatrix3fv(lit_.normalMat, 1, GL_FALSE, nm);
    glUniform4f(lit_.color, mat.color.r, mat.color.g, mat.color.b, mat.color.a);
    glUniform1i(lit_.emissive, mat.emissive ? 1 : 0);
    glUniform1i(lit_.transparent, transparent ? 1 : 0);
    glUniform1f(lit_.gloss, mat.glossiness);
    glBindTexture(GL_TEXTURE_2D, TextureHandle(mat.mainTexture.get()));
    // Meshes face where their normals point; a mirroring transform (or view) turns the winding.
    glFrontFace(Det3(view_ * model) > 0 ? GL_CCW : GL_CW);
    glBindVertexArray(mesh.glVao);
    GLsizei count = static_cast<GLsizei>(mesh.indices.size());
    auto draw = [&] {
        glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr);
        ++stats_.drawCalls;
        stats_.triangles += count / 3;
    };
    ++stats_.meshes;
    if (!mat.doubleSided) {
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        draw();
    } else if (transparent) {
        // Far side first, then near side, so a closed glass blends in order.
        glEnable(GL_CULL_FACE);
        glCullFace(GL_FRONT);
        draw();
        glCullFace(GL_BACK);
        draw();
    } else {
        glDisable(GL_CULL_FACE);
        draw();
    }
}

// ---- Interface -------------------------------------------------------------------------------

void Renderer::BuildCanvas(const Canvas& canvas, const Mat4* toWorld, float pixelsPerUnit) {
    VisitUi(canvas.object(), toWorld, pixelsPerUnit, true);
}

void Renderer::VisitUi(const Object& o, const Mat4* toWorld, float ppu, bool root) {
    if (!o.activeSelf() || o.destroyed()) return;
    if (!root && o.Get<Canvas>()) return;  // a nested canvas is drawn as a root of its own
    if (const RectTransform* rt = o.Get<RectTransform>()) {
        Rect r{};
        bool haveRect = false;
        for (const auto& cp : o.components()) {
            const Component* c = cp.get();
            if (c->destroyed() || !c->enabled()) continue;
            if (auto* img = dynamic_cast<const Image*>(c)) {
                if (!haveRect) r = rt->WorldRect(), haveRect = true;
                Quat q = o.transform().localRotation();
                if (q == Quat::Identity()) {
                    AddImage(*img, r, toWorld);
                } else {
                    // A turned image (a gauge's needle) turns about its rectangle's centre.
                    Vec3 c{r.center().x, r.center().y, 0};
                    Mat4 turn = Mat4::TRS(c, q, Vec3::One()) * Mat4::TRS(-c, Quat::Identity(), Vec3::One());
                    Mat4 full = toWorld ? *toWorld * turn : turn;
                    AddImage(*img, r, &full);
                }
            } else if (auto* txt = dynamic_cast<const Text*>(c)) {
                if (!haveRect) r = rt->WorldRect(), haveRect = true;
                AddText(*txt, r, toWorld, ppu);
            }
        }
    }
    for (const Object* ch : o.children()) VisitUi(*ch, toWorld, ppu, false);
}

void Renderer::PushVertex(const Mat4* toWorld, Vec2 p, Vec2 uv, std::uint8_t* rgba) {
    Vec3 w = toWorld ? toWorld->MultiplyPoint({p.x, p.y, 0}) : Vec3{p.x, p.y, 0};
    uiVerts_.push_back({w.x, w.y, w.z, uv.x, uv.y, rgba[0], rgba[1], rgba[2], rgba[3]});
}

void Renderer::AddTriangle(const Mat4* toWorld, unsigned tex, const Vec2* p, const Vec2* uv, Color c) {
    if (uiBatches_.empty() || uiBatches_.back().texture != tex)
        uiBatches_.push_back({tex, static_cast<int>(uiVerts_.size()), 0});
    std::uint8_t rgba[4] = {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
    for (int i = 0; i < 3; ++i) PushVertex(toWorld, p[i], uv[i], rgba);
    uiBatches_.back().count += 3;
}

void Renderer::AddQuad(const Mat4* toWorld, unsigned tex, Vec2 p0, Vec2 p1, Vec2 uv0, Vec2 uv1, Color c) {
    if (p1.x <= p0.x || p1.y <= p0.y) return;
    Vec2 a[3] = {p0, {p1.x, p0.y}, p1}, ua[3] = {uv0, {uv1.x, uv0.y}, uv1};
    Vec2 b[3] = {p0, p1, {p0.x, p1.y}}, ub[3] = {uv0, uv1, {uv0.x, uv1.y}};
    AddTriangle(toWorld, tex, a, ua, c);
    AddTriangle(toWorld, tex, b, ub, c);
}

void Renderer::AddImage(const Image& img, const Rect& rect, const Mat4* toWorld) {
    Color c = img.DrawColor();
    if (c.a <= 0) return;
    Texture* tex = img.sprite ? img.sprite->texture.get() : nullptr;
    unsigned handle = TextureHandle(tex);
    Vec2 uv0 = img.sprite ? img.sprite->uvMin : Vec2{0, 0};
    Vec2 uv1 = img.sprite ? img.sprite->uvMax : Vec2{1, 1};
    Vec2 p0 = rect.min, p1 = rect.max;
    if (img.preserveAspect && tex) {
        float sw = (uv1.x - uv0.x) * tex->width(), sh = (uv1.y - uv0.y) * tex->height();
        Vec2 size = rect.size();
        if (sw > 0 && sh > 0 && size.x > 0 && size.y > 0) {
            float s = std::min(size.x / sw, size.y / sh);
            Vec2 fit{sw * s, sh * s};
            Vec2 centre = rect.center();
            p0 = centre - fit * 0.5f;
            p1 = centre + fit * 0.5f;
        }
    }
    float amount = img.fillAmount();
    switch (img.fillMethod) {
        case Image::Fill::None:
            AddQuad(toWorld, handle, p0, p1, uv0, uv1, c);
            break;
        case Image::Fill::Horizontal:  // from the left
            AddQuad(toWorld, handle, p0, {p0.x + (p1.x - p0.x) * amount, p1.y}, uv0,
                    {uv0.x + (uv1.x - uv0.x) * amount, uv1.y}, c);
            break;
        case Image::Fill::Vertical:  // from the bottom
            AddQuad(toWorld, handle, p0, {p1.x, p0.y + (p1.y - p0.y) * amount}, uv0,
                    {uv1.x, uv0.y + (uv1.y - uv0.y) * amount}, c);
            break;
        case Image::Fill::Radial360: {
            // Clockwise from the top, as a clock hand sweeps.
            if (amount <= 0) break;
            Vec2 centre = (p0 + p1) * 0.5f;
            float hw = (p1.x - p0.x) * 0.5f, hh = (p1.y - p0.y) * 0.5f;
            if (hw <= 0 || hh <= 0) break;
            float sweep = amount * 2 * kPi;
            float corner = std::atan2(hw, hh);
            float stops[6];
            int n = 0;
            stops[n++] = 0;
            for (float a : {corner, kPi - corner, kPi + corner, 2 * kPi - corner})
                if (a < sweep) stops[n++] = a;
            stops[n++] = sweep;
            auto edge = [&](float a) {
                float dx = std::sin(a), dy = std::cos(a);
                float s = std::min(std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e30f,
                                   std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e30f);
                return Vec2{centre.x + dx * s, centre.y + dy * s};
            };
            auto uvAt = [&](Vec2 p) {
                return Vec2{uv0.x + (uv1.x - uv0.x) * (p.x - p0.x) / (p1.x - p0.x),
                            uv0.y + (uv1.y - uv0.y) * (p.y - p0.y) / (p1.y - p0.y)};
            };
            for (int i = 0; i + 1 < n; ++i) {
                Vec2 p[3] = {centre, edge(stops[i]), edge(stops[i + 1])};
                Vec2 uv[3] = {uvAt(p[0]), uvAt(p[1]), uvAt(p[2])};
                AddTriangle(toWorld, handle, p, uv, c);
            }
            break;
        }
    }
}

void Renderer::AddText(const Text& t, const Rect& rect, const Mat4* toWorld, float ppu) {
    Color color = t.DrawColor();
    if (t.text.empty() || color.a <= 0 || t.fontSize <= 0) return;
    // Screen text is rasterised at its size on screen; world text at its own size (mipmaps shrink it).
    float px = toWorld ? std::clamp(static_cast<float>(t.fontSize), 8.0f, 128.0f) : t.fontSize * ppu;
    GlyphAtlas* atlas = GlyphAtlas::For(t.bold, static_cast<int>(std::lround(px)));
    if (!atlas) return;
    float s = t.fontSize / static_cast<float>(atlas->pixelSize());  // canvas units per atlas pixel
    float boxW = rect.size().x / s;
    layout_.Layout(*atlas, t.text, boxW, t.align);
    float blockH = layout_.size().y * s;
    float top = t.valign == TextVAlign::Top      ? rect.max.y
                : t.valign == TextVAlign::Bottom ? rect.min.y + blockH
                                                 : rect.center().y + blockH * 0.5f;
    float left = rect.min.x;
    if (!toWorld && ppu > 0) {
        // Whole screen pixels keep the glyphs sharp.
        left = std::round(left * ppu) / ppu;
        top = std::round(top * ppu) / ppu;
    }
    unsigned handle = TextureHandle(atlas->texture().get());
    for (const TextLayout::Quad& q : layout_.quads())
        AddQuad(toWorld, handle, {left + q.x0 * s, top - q.y1 * s}, {left + q.x1 * s, top - q.y0 * s},
                {q.u0, q.v0}, {q.u1, q.v1}, color);
}

void Renderer::AddText3D(const Text3D& t) {
    if (t.text.empty() || t.color.a <= 0 || t.fontSize <= 0) return;
    GlyphAtlas* atlas = GlyphAtlas::For(t.bold, std::clamp(t.fontSize, 8, 256));
    if (!atlas) return;
    float s = t.characterSize * t.fontSize / atlas->pixelSize();  // local units per atlas pixel
    layout_.Layout(*atlas, t.text, 0, t.align);
    Vec2 size = layout_.size() * s;
    float left = t.align == TextAlign::Left ? 0 : t.align == TextAlign::Center ? -size.x * 0.5f : -size.x;
    float top = size.y * 0.5f;
    Mat4 toWorld = t.transform().localToWorld();
    unsigned handle = TextureHandle(atlas->texture().get());
    for (const TextLayout::Quad& q : layout_.quads())
        AddQuad(&toWorld, handle, {left + q.x0 * s, top - q.y1 * s}, {left + q.x1 * s, top - q.y0 * s},
                {q.u0, q.v0}, {q.u1, q.v1}, t.color);
}

void Renderer::FlushUi(const Mat4& mvp, bool worldSpace) {
    if (uiVerts_.empty()) return;
    glUseProgram(uiProgram_);
    glUniformMatrix4fv(uiMvp_, 1, GL_FALSE, mvp.m);
    glUniform1i(uiTex_, 0);
    glBindSampler(0, worldSpace ? worldSampler_ : uiSampler_);
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    std::size_t bytes = uiVerts_.size() * sizeof(UiVertex);
    if (bytes > uiVboSize_) {
        uiVboSize_ = std::max(bytes, uiVboSize_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiVboSize_), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), uiVerts_.data());
    for (const UiBatch& b : uiBatches_) {
        glBindTexture(GL_TEXTURE_2D, b.texture);
        glDrawArrays(GL_TRIANGLES, b.first, b.count);
        ++stats_.drawCalls;
        stats_.triangles += b.count / 3;
    }
}

// ---- Reading the frame -----------------------------------------------------------------------

Texture Renderer::ReadPixels() const {
    Texture t(std::max(1, width_), std::max(1, height_), "frame");
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, t.width(), t.height(), GL_RGBA, GL_UNSIGNED_BYTE, t.pixels());
    // GL's rows start at the bottom.
    std::size_t row = static_cast<std::size_t>(t.width()) * 4;
    std::vector<std::uint8_t> tmp(row);
    std::uint8_t* px = t.pixels();
    for (int y = 0; y < t.height() / 2; ++y) {
        std::uint8_t* a = px + y * row;
        std::uint8_t* b = px + (t.height() - 1 - y) * row;
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
    for (std::size_t i = 3; i < row * t.height(); i += 4) px[i] = 255;
    t.Touch();
    return t;
}

bool Renderer::Screenshot(const std::string& pngPath, std::string* error) const {
    std::string err;
    bool ok;
    if (width_ <= 0 || height_ <= 0) {
        err = "no frame drawn before the screenshot " + pngPath;
        ok = false;
    } else {
        Texture frame = ReadPixels();
        ok = PngFile::Write(pngPath, frame.width(), frame.height(), frame.pixels(), &err);
        if (!ok) err = "screenshot: " + err;
    }
    if (!ok) {
        if (error)
            *error = err;
        else
            std::fprintf(stderr, "%s\n", err.c_str());
    }
    return ok;
}

}  // namespace eng
