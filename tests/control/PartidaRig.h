#pragma once
// What a saved game shows once it is back: the row of the last ten as the numbers of its
// pictures, the stored row, the free balls in the drum, read from the real scene and store.
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "control/Tablero.h"
#include "control/UltimasDiezBolas.h"
#include "draw/NumeroBola.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "state/Keys.h"

namespace partida_test {

// The ball whose board picture `foto` is, in any of the board's picture sets; 0 for none.
inline int NumeroDe(const Tablero& t, const std::shared_ptr<eng::Sprite>& foto) {
    if (!foto) return 0;
    for (const Tablero::Fotos* fotos :
         {&t.imgBolasColor, &t.imgBolasMadera, &t.imgCuston, &t.imgBolasColorABC, &t.imgBolasMaderaABC,
          &t.imgCustonABC, &t.imgCartas, &t.imgCartasOro})
        for (std::size_t n = 1; n < fotos->size(); ++n)
            if ((*fotos)[n] == foto) return static_cast<int>(n);
    return 0;
}

// The pictures the row shows, slot by slot from the oldest, until the first empty slot; a slot
// that shows a picture after an empty one is reported as -1.
inline std::vector<int> FilaMostrada(const UltimasDiezBolas& u, const Tablero& t) {
    std::vector<int> fila;
    bool hueco = false;
    for (const eng::Image* img : u.diezUltimaImg) {
        const auto* r = img->object().Get<eng::RectTransform>();
        const bool llena = img->sprite && r->anchoredPosition.x == 0;
        if (!llena) {
            hueco = true;
            continue;
        }
        fila.push_back(hueco ? -1 : NumeroDe(t, img->sprite));
    }
    return fila;
}

inline std::vector<int> FilaGuardada(const eng::Store& s) {
    std::vector<int> fila;
    for (int i = 0; i < keys::GetInt(s, keys::diezCount) && i < UltimasDiezBolas::kFilas; ++i)
        fila.push_back(keys::GetInt(s, keys::GuardaNumeDiez, i));
    return fila;
}

// The balls in play that belong to no set: those a recovery left in the drum.
inline std::set<int> Libres(const eng::Scene& s) {
    std::set<int> libres;
    for (eng::Object* b : s.FindAllWithTag("bola"))
        if (!b->parent()) libres.insert(NumeroBola::De(*b));
    return libres;
}

inline std::vector<int> Ultimas(const std::vector<int>& orden, std::size_t n = UltimasDiezBolas::kFilas) {
    return std::vector<int>(orden.size() > n ? orden.end() - static_cast<long>(n) : orden.begin(),
                            orden.end());
}

}  // namespace partida_test
