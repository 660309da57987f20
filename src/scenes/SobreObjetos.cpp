#include "scenes/SobreObjetos.h"

#include <algorithm>

#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace {

const eng::Canvas* CanvasOf(const eng::Object& o) {
    for (const eng::Object* p = &o; p; p = p->parent())
        if (const auto* c = p->Get<eng::Canvas>()) return c;
    return nullptr;
}

}  // namespace

std::vector<float> SobreObjetos::Repartir(std::vector<float> x, float paso, float ancho) {
    const std::size_t n = x.size();
    if (n == 0) return x;
    // Less each piece's share of the pieces before it, the wanted places must not go down: where
    // they do, the group stands at the mean of its wants (pool adjacent violators).
    struct Grupo {
        float suma;
        std::size_t desde, cuantos;
    };
    std::vector<Grupo> grupos;
    for (std::size_t i = 0; i < n; ++i) {
        grupos.push_back({x[i] - paso * static_cast<float>(i), i, 1});
        while (grupos.size() > 1) {
            Grupo& b = grupos.back();
            Grupo& a = grupos[grupos.size() - 2];
            if (a.suma / static_cast<float>(a.cuantos) <= b.suma / static_cast<float>(b.cuantos)) break;
            a.suma += b.suma;
            a.cuantos += b.cuantos;
            grupos.pop_back();
        }
    }
    for (const Grupo& g : grupos)
        for (std::size_t i = g.desde; i < g.desde + g.cuantos; ++i)
            x[i] = g.suma / static_cast<float>(g.cuantos) + paso * static_cast<float>(i);
    // Within the row, from both ends, keeping the gaps.
    for (std::size_t i = 0; i < n; ++i) x[i] = std::max(x[i], paso * (static_cast<float>(i) + 0.5f));
    for (std::size_t i = n; i-- > 0;)
        x[i] = std::min(x[i], ancho - paso * (static_cast<float>(n - 1 - i) + 0.5f));
    return x;
}

bool SobreObjetos::Punto(std::size_t i, eng::Vec2* punto) const {
    const eng::Object* fila = piezas.front()->object().parent();
    const eng::Canvas* canvas = CanvasOf(*fila);
    const eng::UiSystem& ui = scene().System<eng::UiSystem>();
    eng::Vec2 pixel;
    if (!canvas || !ui.ScreenPointOf3D(*objetos[i], &pixel)) return false;
    const eng::Vec2 pantalla = ui.screenSize();
    *punto = canvas->ScreenToCanvas(pixel, pantalla.x, pantalla.y) -
             fila->Get<eng::RectTransform>()->WorldRect().min;
    return true;
}

void SobreObjetos::Update() {
    if (piezas.empty() || objetos.size() != piezas.size()) return;
    const eng::Object* fila = piezas.front()->object().parent();
    const eng::RectTransform* rect = fila ? fila->Get<eng::RectTransform>() : nullptr;
    if (!rect || !CanvasOf(*fila)) return;
    const eng::Vec2 zona = rect->WorldRect().size();
    const float paso = zona.x / static_cast<float>(piezas.size());
    const float mitad = (std::max(alcance, paso) - paso) * 0.5f;  // how far a piece reaches past its share

    struct Quiere {
        eng::Vec2 punto;  // the object's, from the parent's bottom-left corner
        std::size_t i;
        bool operator<(const Quiere& o) const { return punto.x < o.punto.x; }
    };
    std::vector<Quiere> quieren;
    float izquierda = zona.x, derecha = 0;  // where the objects stand across
    bool bajos = false;                     // one stands too low for its piece to hang under it
    for (std::size_t i = 0; i < piezas.size(); ++i) {
        eng::Vec2 punto;
        if (!Punto(i, &punto)) continue;
        izquierda = std::min(izquierda, punto.x);
        derecha = std::max(derecha, punto.x);
        if (!piezas[i]->object().activeSelf()) continue;
        quieren.push_back({punto, i});
        bajos = bajos || punto.y < zona.y;  // hung at its lowest, it would cover its object
    }
    std::sort(quieren.begin(), quieren.end());
    std::vector<float> x;
    for (const Quiere& q : quieren) x.push_back(q.punto.x);
    x = Repartir(x, paso, zona.x);
    // Where the objects stand too low for the pieces to hang under them, each piece's head stays
    // under its object and the rest of it stands beside the objects, on the side with more room.
    std::vector<float> lado(x.size());
    if (bajos && !x.empty()) {
        // Clear of the objects and of the heads, reach and all.
        const float lo = std::min(izquierda, x.front()) - paso * 0.5f,
                    hi = std::max(derecha, x.back()) + paso * 0.5f;
        const bool aIzquierda = lo >= zona.x - hi;
        const float desde = aIzquierda ? mitad : hi + mitad, hasta = aIzquierda ? lo - mitad : zona.x - mitad;
        lado =
            Repartir(std::vector<float>(x.size(), (aIzquierda ? hasta : desde) - desde), paso, hasta - desde);
        for (float& v : lado) v += desde;
    }
    for (std::size_t k = 0; k < quieren.size(); ++k) {
        eng::RectTransform& r = *piezas[quieren[k].i];
        const float tope = quieren[k].punto.y - bajo;
        r.anchorMin = {0, 0};
        r.anchorMax = {0, 0};
        r.pivot = {0.5f, 1};
        r.anchoredPosition = {x[k], bajos ? tope : std::max(tope, zona.y)};
        r.sizeDelta = {paso - hueco, zona.y};
        Apartar(r, bajos ? eng::Vec2{lado[k] - x[k], zona.y - tope} : eng::Vec2{0, 0});
    }
}

void SobreObjetos::Apartar(eng::RectTransform& pieza, eng::Vec2 cuanto) {
    const auto& hijos = pieza.object().children();
    for (std::size_t h = 1; h < hijos.size(); ++h)
        if (auto* r = hijos[h]->Get<eng::RectTransform>()) {
            r->anchoredPosition = cuanto;
            if (r->portrait) r->portrait->anchoredPosition = cuanto;
        }
}
