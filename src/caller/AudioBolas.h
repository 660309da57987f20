#pragma once
#include <array>
#include <cassert>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "draw/Cuenco.h"
#include "game/Partida.h"
#include "platform/scene/Component.h"

namespace reg {
class Registry;
}
namespace eng {
class Animator;
class AudioClip;
class AudioSource;
class Image;
struct PlayRecord;
class Text;
struct Sprite;
}  // namespace eng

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

}  // namespace idiomas

// The number caller: language, clips, column letters and screen labels. The parts of a call
// (letter, number, the repeat) wait their turn on the voice and each plays to its end, in real
// time, as the clips sound.
class AudioBolas : public eng::Behaviour<AudioBolas>, public Cuenco::Oyente {
public:
    juego::Partida* partida = nullptr;  // the game whose set and look allow the letters
    static inline AudioBolas* instancia = nullptr;
    // The one published, where the game reaches it so; asking before it is there is a mistake.
    static AudioBolas& Instancia() {
        assert(instancia && "the component is not in the scene");
        return *instancia;
    }

    int idiomaSelec = 0;
    std::string idiomaGuar;
    std::string audIdioma = "e";
    std::string idiomaLetrasGuar;
    std::string idioma = "esp";
    int IdiomaLetras = 0;
    // The language row each call is said in after the voice's own, or -1 for none: for families
    // that play in two languages. Stored in "IdiomaSegundo" as the row + 1.
    int idiomaSegundo = -1;

    std::shared_ptr<eng::AudioClip> aud;
    std::shared_ptr<eng::AudioClip> audLetras;
    // The same call in the second language; empty when there is none.
    std::shared_ptr<eng::AudioClip> audSegundo;
    std::shared_ptr<eng::AudioClip> audLetrasSegundo;
    eng::AudioSource* audMi = nullptr;
    std::array<std::shared_ptr<eng::AudioClip>, idiomas::kIdiomas> audXdosIdiomas{};

    std::array<std::shared_ptr<eng::Sprite>, idiomas::kIdiomas> bandera{};
    eng::Image* banSelec = nullptr;
    eng::Image* banFondo = nullptr;
    eng::Image* banCantaNum = nullptr;
    eng::Image* imgBtnLetras = nullptr;
    // The sound page's choices of a second language: none, then one per language row.
    std::vector<eng::Image*> imgSegundo;
    // The drop-down list of flags; its object carries the list's click.
    eng::Animator* aniBtnBandera = nullptr;

    TextoCartas* scrTextoCartas = nullptr;

    // The labels the language rewrites.
    eng::Text* repetirNew = nullptr;
    eng::Text* repetir = nullptr;
    eng::Text* recuperar = nullptr;
    eng::Text* cerrar = nullptr;  // under the restart panel's close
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
    void Update() override;

    // Whether the voice is saying something or has parts still to say.
    bool Hablando() const;
    // The real time (the engine's realTime) at which the voice will have said all it holds; in
    // the past when it is silent.
    double FinLlamada() const;
    // The real time at which the call queued last begins, or began, to sound.
    double InicioLlamada() const;

    void CargarAudio(std::string valor);
    eng::Routine CargaAudioLetras();
    eng::Routine RepiteAudio();
    // On the stand, a ball is called a second time when the caller says each twice.
    void EnSoporte(const juego::Bola&) override;
    // The length in seconds of the plain number clip; 1.2 when nothing is spoken.
    float RepetirAudio(std::string valor);
    static std::string SacarLetra(int valor);
    void CargarAudioDeBtnXdos();
    eng::Routine RepetirAudioXdos();

    void SelecIdioma(int nombre);
    // The voice alone in another language's clips, for a replay: the labels, the flags and the
    // stored choice stay as they are.
    void VozDe(int fila);
    // The second language of every call: a language row, or -1 for none. Stored at once.
    void SelecSegundoIdioma(int fila);
    // The language each call is said in next, after the voice's own: -1 when none or the same.
    int SegundaVoz() const;
    void btnIdiomaOn();
    void btnIdiomaOff();

    void BtnLetras();
    void DesactibarBtnLetras();
    void GuardarLetrasBolas();
    void GuardarAudio();
    void CargarTexto();

    static void Register(reg::Registry& r);

private:
    // One clip waiting for the voice. The parts of one call share `llamada`.
    struct Parte {
        std::shared_ptr<eng::AudioClip> clip;
        float volumen = 1;
        int llamada = 0;
        bool repite = false;  // the second call of a ball
    };

    bool Sonido() const;
    double Ahora() const;
    // Starts a new call: the parts queued next belong to it.
    void NuevaLlamada(bool repite);
    void Encolar(const std::shared_ptr<eng::AudioClip>& clip, float volumen);
    // Plays the next part once the last one has ended and its pause has passed.
    void Atender();
    // The clip of every play of the voice output that the headless record holds, in order.
    void LlamadasOidas(const std::function<void(const eng::PlayRecord&)>& cada) const;
    std::string Registro() const;
    int Cortes() const;
    void Banderas(int fila);
    void ColorLetras();
    void MarcarSegundo();
    // The row of the voice's language now (a replay's, during one).
    int FilaVoz() const;
    void Tocar(const std::shared_ptr<eng::AudioClip>& clip, float volumen);
    std::shared_ptr<eng::AudioClip> Cargar(const std::string& ruta);

    std::deque<Parte> cola_;
    juego::Suscripcion diario_;
    std::shared_ptr<eng::AudioClip> ultimaParte_;  // the clip queued last
    double finVoz_ = -1e9;                         // real time the last play ends
    int llamada_ = 0;                              // the call being queued
    bool repite_ = false;
    int sonando_ = 0;           // the call of the part playing or played last
    double inicioSonando_ = 0;  // real time that call's first part began
};
