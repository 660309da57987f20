#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/scene/Component.h"

namespace reg {
class Registry;
}
namespace eng {
class Animator;
class AudioClip;
class AudioSource;
class Image;
class Text;
struct Sprite;
}  // namespace eng

class PanelBolas;
class TextoCartas;

namespace idiomas {

constexpr int kIdiomas = 4;

// One row of the caller's language table; the row is the stored "IdiomaSelec".
struct Idioma {
    const char* carpeta;        // number clips: "esp"
    const char* prefijo;        // clip names: "e"
    const char* carpetaLetras;  // letter clips: "es"
};
inline constexpr Idioma kTabla[kIdiomas] = {
    {"esp", "e", "es"}, {"ing", "i", "in"}, {"fra", "f", "fr"}, {"por", "p", "po"}};

// The number clip of ball `valor`: "esp/e17", or "abc/esp/e17" for the lettered ball types.
std::string RutaNumero(std::string_view carpeta, std::string_view prefijo, std::string_view valor,
                       bool letras);
// The letter clip "es/b"; empty when the number has no column letter.
std::string RutaLetra(std::string_view carpetaLetras, std::string_view letra);
// The ball types whose number clips live under "abc/".
bool TipoConLetras(int tipoBolas);

}  // namespace idiomas

// The number caller: language, clips, column letters and screen labels.
class AudioBolas : public eng::Behaviour<AudioBolas> {
public:
    static inline AudioBolas* instancia = nullptr;

    int idiomaSelec = 0;
    std::string idiomaGuar;
    std::string audIdioma = "e";
    std::string idiomaLetrasGuar;
    std::string idioma = "esp";
    int IdiomaLetras = 0;

    std::shared_ptr<eng::AudioClip> aud;
    std::shared_ptr<eng::AudioClip> audLetras;
    eng::AudioSource* audMi = nullptr;
    std::array<std::shared_ptr<eng::AudioClip>, idiomas::kIdiomas> audXdosIdiomas{};

    std::array<std::shared_ptr<eng::Sprite>, idiomas::kIdiomas> bandera{};
    eng::Image* banSelec = nullptr;
    eng::Image* banFondo = nullptr;
    eng::Image* banCantaNum = nullptr;
    eng::Image* imgBtnLetras = nullptr;
    // The drop-down list of flags; its object carries the list's click.
    eng::Animator* aniBtnBandera = nullptr;

    PanelBolas* scrPanelBolas = nullptr;
    TextoCartas* scrTextoCartas = nullptr;

    // The labels the language rewrites.
    eng::Text* repetirNew = nullptr;
    eng::Text* repetir = nullptr;
    eng::Text* recuperar = nullptr;
    eng::Text* nuevo = nullptr;
    eng::Text* ultimasDiez = nullptr;
    eng::Text* limiteBolas = nullptr;
    eng::Text* limiteBolaSalir = nullptr;
    eng::Text* nuBolas = nullptr;
    eng::Text* texBtnCartas = nullptr;
    // Captions of the settings buttons that are only icons: speed, endless spin, the other app,
    // the sound page. Optional: a scene without one of these buttons has no caption for it.
    eng::Text* texVelocidad = nullptr;
    eng::Text* texInfinito = nullptr;
    eng::Text* texOtraApp = nullptr;
    eng::Text* texSonido = nullptr;
    eng::Text* texMenuRecu = nullptr;
    eng::Text* texMenuRepi = nullptr;

    ~AudioBolas() override;
    void Start() override;

    void CargarAudio(std::string valor);
    eng::Routine CargaAudioLetras();
    eng::Routine RepiteAudio();
    // The length in seconds of the plain number clip; 1.2 when nothing is spoken.
    float RepetirAudio(std::string valor);
    static std::string SacarLetra(int valor);
    void CargarAudioDeBtnXdos();
    eng::Routine RepetirAudioXdos();

    void SelecIdioma(int nombre);
    void btnIdiomaOn();
    void btnIdiomaOff();

    void BtnLetras();
    void DesactibarBtnLetras();
    void GuardarLetrasBolas();
    void GuardarAudio();
    void CargarTexto();

    static void Register(reg::Registry& r);

private:
    bool Sonido() const;
    // The clip of every play of the voice output that the headless record holds, in order.
    void LlamadasOidas(const std::function<void(const std::string&)>& cada) const;
    std::string Registro() const;
    void Banderas(int fila);
    void ColorLetras();
    void Tocar(const std::shared_ptr<eng::AudioClip>& clip, float volumen);
    std::shared_ptr<eng::AudioClip> Cargar(const std::string& ruta);
};
