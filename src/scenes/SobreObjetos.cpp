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

void SobreObjetos::Update() {
    if (piezas.empty() || objetos.size() != piezas.size()) return;
    const eng::Object* fila = piezas.front()->object().parent();
    const eng::RectTransform* rect = fila ? fila->Get<eng::RectTransform>() : nullptr;
    const eng::Canvas* canvas = fila ? CanvasOf(*fila) : nullptr;
    if (!rect || !canvas) return;
    const eng::UiSystem& ui = scene().System<eng::UiSystem>();
    const eng::Vec2 pantalla = ui.screenSize();
    const eng::Rect zona = rect->WorldRect();
    const float paso = zona.size().x / static_cast<float>(piezas.size());

    struct Quiere {
        eng::Vec2 punto;  // the object's, from the parent's bottom-left corner
        std::size_t i;
        bool operator<(const Quiere& o) const { return punto.x < o.punto.x; }
    };
    std::vector<Quiere> quieren;
    for (std::size_t i = 0; i < piezas.size(); ++i) {
        eng::Vec2 pixel;
        if (!piezas[i]->object().activeSelf() || !ui.ScreenPointOf3D(*objetos[i], &pixel)) continue;
        quieren.push_back({canvas->ScreenToCanvas(pixel, pantalla.x, pantalla.y) - zona.min, i});
    }
    std::sort(quieren.begin(), quieren.end());
    std::vector<float> x;
    for (const Quiere& q : quieren) x.push_back(q.punto.x);
    x = Repartir(std::move(x), paso, zona.size().x);
    for (std::size_t k = 0; k < quieren.size(); ++k) {
        eng::RectTransform& r = *piezas[quieren[k].i];
        r.anchorMin = {0, 0};
        r.anchorMax = {0, 0};
        r.pivot = {0.5f, 1};
        r.anchoredPosition = {x[k], std::max(quieren[k].punto.y - bajo, zona.size().y)};
        r.sizeDelta = {paso - hueco, zona.size().y};
    }
}
