/*
 * Speaks the drawn balls and keeps the language of the voice and of the labels. A draw loads its
 * clips, which join a queue under a call number; the queue is served on each frame and whenever a
 * clip is added, and plays one clip at a time with a pause between them. Repeats use the same
 * queue and give way to a newer ball if they have not begun. The language is held in members that
 * Start reads from the store and GuardarAudio writes back, so Start has to come first.
 */
#include "caller/AudioBolas.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

#include "caller/NumberWords.h"
#include "draw/EffectSound.h"
#include "extras/Rotulo.h"
#include "game/Partida.h"
#include "looks/TextoCartas.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Weak.h"
#include "platform/system/Announce.h"
#include "platform/system/DeviceLanguage.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Graphic.h"
#include "state/Keys.h"
#include "state/Registry.h"
#include "state/Textos.h"
#include "state/Velocidades.h"

namespace idiomas {

// With carpeta "c", prefijo "p" and valor "12" the path is "c/p12", or "abc/c/p12" for lettered
// balls.
std::string RutaNumero(std::string_view carpeta, std::string_view prefijo, std::string_view valor,
                       bool letras) {
    std::string ruta = letras ? "abc/" : "";
    return ruta.append(carpeta).append("/").append(prefijo).append(valor);
}

std::string RutaLetra(std::string_view carpetaLetras, std::string_view letra) {
    // A number without a column letter gives an empty path, which Cargar turns into no clip and
    // Encolar then leaves out.
    if (letra.empty()) return {};
    return std::string(carpetaLetras).append("/").append(letra);
}

}  // namespace idiomas

namespace {

constexpr float kSinSonido = 1.2f;  // what a muted or picture-card replay waits per number
// The silence between two clips of the voice: the parts of a call, and one call and the next.
constexpr double kEntrePartes = 0.2;
// Tolerance for rounding in sums of times, so that a clip starting exactly when it may is neither
// held back nor counted as a cut.
constexpr double kTiempoEps = 1e-7;

constexpr int kNuevoTam = 181;
constexpr int kLimiteBolasTam = 152;

// The sizes of the labels whose words are longer in one language than in another.
struct Tamanos {
    int nuevo;
    int limiteBolas;
    int ultimasDiez;
};
// One row per language, in the order of idiomas::kTabla and indexed by idiomaSelec: row 2 shrinks
// "nuevo" from 181 to 135.
constexpr Tamanos kTamanos[idiomas::kIdiomas] = {{kNuevoTam, kLimiteBolasTam, 100},
                                                 {kNuevoTam, kLimiteBolasTam, 123},
                                                 {135, 140, 92},
                                                 {kNuevoTam, kLimiteBolasTam, 96}};

void Escribir(eng::Text* t, textos::Clave clave, int fila) {
    if (t) t->text = textos::Texto(clave, fila);
}
void Tam(eng::Text* t, int tam) {
    if (t) t->fontSize = tam;
}
std::string TextoDe(const eng::Text* t) {
    return t ? t->text : std::string();
}

// Guards the arrays indexed by language row. The -1 that stands for no second language fails here
// too.
bool FilaValida(int fila) {
    return fila >= 0 && fila < idiomas::kIdiomas;
}

// The language rows as the page names them to a screen reader.
constexpr const char* kEtiquetas[idiomas::kIdiomas] = {"es", "en", "fr", "pt-BR"};

// A called ball as a screen reader says it, as the big call shows it: "B 12, doce".
std::string Anuncio(eng::Store& s, const std::string& valor, int idioma) {
    const keys::Tipo tipo = keys::GetTipo(s);
    // Stays 0 when valor does not begin with a number, since from_chars then leaves it untouched.
    int numero = 0;
    std::from_chars(valor.data(), valor.data() + valor.size(), numero);
    const std::string etiqueta = BoardLabel(static_cast<int>(tipo), numero);
    // The column letter is added for the plain numbered type alone, with the letters switched on
    // and a number that has a column.
    const bool letra = tipo == keys::Tipo::Numeros && keys::GetInt(s, keys::IdiomaLetras) == 1 &&
                       !ColumnLetter(numero).empty();
    const std::string dicho = letra ? ColumnLetter(numero) + " " + etiqueta : etiqueta;
    const bool numerada = tipo == keys::Tipo::Numeros || tipo == keys::Tipo::NumerosPropio;
    const std::string palabras = numerada ? NumberWords(numero, idioma) : "";
    return palabras.empty() ? dicho : dicho + ", " + palabras;
}

}  // namespace

AudioBolas::~AudioBolas() {
    // Cleared only while it still points here, so a component that has taken the place since stays
    // published.
    if (instancia == this) instancia = nullptr;
    // The callback holds a pointer to this component, so the subscription must not outlive it.
    if (partida) partida->Baja(diario_);
}

void AudioBolas::Start() {
    eng::Store& s = store();
    // Both have to be 0: a language row already stored above 0 is kept even when the first-load
    // mark is absent.
    if (keys::GetInt(s, keys::PrimeraCargaIdioma) == 0 && keys::GetInt(s, keys::IdiomaSelec) == 0) {
        // A first start speaks and reads the device's language.
        const idiomas::Idioma& fila =
            idiomas::kTabla[textos::FilaElegida(s, eng::DeviceLanguage::Of(engine()))];
        // The row number is the distance of the entry from the start of the table. All these
        // values go to the store first because the members below are read from there, not from
        // fila.
        keys::SetInt(s, keys::IdiomaSelec, static_cast<int>(&fila - idiomas::kTabla));
        keys::SetText(s, keys::IdiomaCarpeta, fila.carpeta);
        keys::SetText(s, keys::IdiomaAudio, fila.prefijo);
        keys::SetText(s, keys::IdiomaCarpLetras, fila.carpetaLetras);
        keys::SetInt(s, keys::PrimeraCargaIdioma, 1);
    }
    instancia = this;
    // Each ball is called as it is drawn; a recovery's draws were called when they were made.
    diario_ = partida->Suscribir(
        [this](const juego::Evento& e) {
            if (e.que == juego::Suceso::Sacada && !e.repetido) CargarAudio(std::to_string(e.bola.numero));
        },
        eng::LifeOf(*this));
    idiomaSelec = keys::GetInt(s, keys::IdiomaSelec);
    idioma = idiomaGuar = keys::GetText(s, keys::IdiomaCarpeta);
    audIdioma = keys::GetText(s, keys::IdiomaAudio);
    IdiomaLetras = keys::GetInt(s, keys::IdiomaLetras);
    idiomaLetrasGuar = keys::GetText(s, keys::IdiomaCarpLetras);
    // A first run has no letter folder stored yet: the one of the clip prefix, as GuardarAudio
    // stores it, so the first game's letters are said too.
    if (idiomaLetrasGuar.empty())
        for (const idiomas::Idioma& fila : idiomas::kTabla)
            if (audIdioma == fila.prefijo) idiomaLetrasGuar = fila.carpetaLetras;
    // Stored as the row plus one, so 0 means no second language and becomes -1 here, while a
    // stored 3 is row 2.
    idiomaSegundo = keys::GetInt(s, keys::IdiomaSegundo) - 1;
    Banderas(idiomaSelec);
    if (IdiomaLetras == 0 || IdiomaLetras == 1) ColorLetras();
    MarcarSegundo();
    // Last, because it ends by storing the language members: run before they are read, it would
    // overwrite the stored choice with their initial values.
    CargarTexto();
}

// No audio service and a listener volume of 0 both count as silence.
bool AudioBolas::Sonido() const {
    const eng::Audio* audio = engine().Service<eng::Audio>();
    return audio && audio->listenerVolume() > 0;
}

std::shared_ptr<eng::AudioClip> AudioBolas::Cargar(const std::string& ruta) {
    eng::Audio* audio = engine().Service<eng::Audio>();
    if (!audio || ruta.empty()) return nullptr;
    return audio->Load(ruta);
}

// There is one voice source, holding one clip at a time, so calls go through the queue in Atender
// instead of coming straight here.
void AudioBolas::Tocar(const std::shared_ptr<eng::AudioClip>& clip, float volumen) {
    if (!audMi) return;
    audMi->SetVolume(volumen);
    audMi->SetClip(clip);
    audMi->Play();
}

double AudioBolas::Ahora() const {
    // Real time, because clips last their own length whatever time scale the game runs at.
    return time().realTime;
}

void AudioBolas::Update() {
    Atender();
}

bool AudioBolas::Hablando() const {
    return FinLlamada() > Ahora() + kTiempoEps;
}

// Walks the queue as Atender would play it, each clip starting 0.2 after the one before or now,
// whichever is later. At time 10, with a clip ending at 10.5 and clips of 1.0 and 0.8 waiting, the
// first runs from 10.7 to 11.7 and the second from 11.9 to 12.7, which is the result.
double AudioBolas::FinLlamada() const {
    double fin = finVoz_;
    for (const Parte& p : cola_) fin = std::max(fin + kEntrePartes, Ahora()) + p.clip->length();
    return fin;
}

// The start of the newest call: the real one if a part of it has begun, otherwise the one forecast
// by the same walk as FinLlamada. A call with nothing in the queue, such as one whose clips are
// missing, gives the present time.
double AudioBolas::InicioLlamada() const {
    if (sonando_ == llamada_) return inicioSonando_;
    double fin = finVoz_;
    for (const Parte& p : cola_) {
        const double inicio = std::max(fin + kEntrePartes, Ahora());
        if (p.llamada == llamada_) return inicio;
        fin = inicio + p.clip->length();
    }
    return Ahora();
}

// Opens a new group: parts queued from now on carry this number and the repeat mark, so it has to
// run before the parts of a call are queued.
void AudioBolas::NuevaLlamada(bool repite) {
    ++llamada_;
    repite_ = repite;
    if (repite) return;
    // A new ball is called: a repeat of an earlier one that has not begun is no longer wanted,
    // and would only keep the voice behind the balls.
    const int sonando = sonando_;
    // First calls stay in the queue, so a drawn ball is still said, if late. A repeat that has
    // begun also keeps its remaining parts, so its letter is not left without the number: with
    // repeat 7 half said and repeat 8 waiting, only 8 goes.
    cola_.erase(std::remove_if(cola_.begin(), cola_.end(),
                               [sonando](const Parte& p) { return p.repite && p.llamada != sonando; }),
                cola_.end());
}

void AudioBolas::Encolar(const std::shared_ptr<eng::AudioClip>& clip, float volumen) {
    // A missing clip says nothing and keeps no one waiting.
    if (!clip || clip->empty()) return;
    // Remembered as soon as it is queued, not when it sounds; RepiteAudio and the once-or-twice
    // button say it again.
    ultimaParte_ = clip;
    cola_.push_back(Parte{clip, volumen, llamada_, repite_});
    // Served at once, so with the voice free the clip starts now and not on the next frame.
    Atender();
}

void AudioBolas::Atender() {
    if (cola_.empty() || !audMi) return;
    if (!Sonido()) {
        // Calls waiting when the sound goes off are dropped, so turning it on again does not
        // release a backlog of old balls.
        cola_.clear();
        return;
    }
    const double ahora = Ahora();
    // A device may still be sounding the tail of a clip its header says is over: a new clip
    // would stop it.
    if (ahora + kTiempoEps < finVoz_ + kEntrePartes || audMi->isPlaying()) return;
    // Copied before the pop, which destroys the queue's own entry.
    const Parte p = cola_.front();
    cola_.pop_front();
    // Only the first part of a call sets its start; its later parts carry the same number and
    // leave it alone.
    if (p.llamada != sonando_) inicioSonando_ = ahora;
    sonando_ = p.llamada;
    Tocar(p.clip, p.volumen);
    // The end is forecast from the clip's length; the pause before the next part is counted from
    // it.
    finVoz_ = ahora + p.clip->length();
}

void AudioBolas::LlamadasOidas(const std::function<void(const eng::PlayRecord&)>& cada) const {
    const eng::Audio* audio = engine().Service<eng::Audio>();
    if (!audio || !audMi) return;
    // Plays are told apart by the name of the source's object, so the voice's object needs a name
    // no other source uses.
    for (const eng::PlayRecord& p : audio->plays())
        if (p.source == audMi->object().name()) cada(p);
}

std::string AudioBolas::Registro() const {
    std::string out;
    LlamadasOidas([&](const eng::PlayRecord& p) { out += eng::RecordingBackend::Format(p) + "\n"; });
    return out;
}

// A play counts when it begins before the forecast end of the previous one: a clip of 1.5 started
// at 3.0 and followed by another at 4.2 is one cut.
int AudioBolas::Cortes() const {
    int n = 0;
    // Far enough in the past that the first play is not counted.
    double fin = -1e9;
    LlamadasOidas([&](const eng::PlayRecord& p) {
        if (p.realTime + kTiempoEps < fin) ++n;
        fin = p.realTime + p.length;
    });
    return n;
}

void AudioBolas::Banderas(int fila) {
    if (!FilaValida(fila)) return;
    for (eng::Image* img : {banSelec, banFondo, banCantaNum})
        if (img) img->sprite = bandera[fila];
}

void AudioBolas::ColorLetras() {
    if (imgBtnLetras) imgBtnLetras->color = IdiomaLetras == 1 ? eng::Color::Green() : eng::Color::Red();
}

// Image 0 stands for no second language and image n for row n - 1, hence the +1 in the comparison.
void AudioBolas::MarcarSegundo() {
    // The choice made shows whole, the others faint.
    for (std::size_t i = 0; i < imgSegundo.size(); ++i)
        if (imgSegundo[i])
            imgSegundo[i]->color =
                static_cast<int>(i) == idiomaSegundo + 1 ? eng::Color::White() : eng::Color{1, 1, 1, 0.35f};
}

// The voice can differ from the language of the labels, since VozDe changes it without
// idiomaSelec. The row is therefore found by the voice's folder, and idiomaSelec serves when no
// row has that folder.
int AudioBolas::FilaVoz() const {
    for (int f = 0; f < idiomas::kIdiomas; ++f)
        if (idiomaGuar == idiomas::kTabla[f].carpeta) return f;
    return idiomaSelec;
}

// A second language equal to the voice's own counts as none, so a call is not said twice over in
// one language.
int AudioBolas::SegundaVoz() const {
    return FilaValida(idiomaSegundo) && idiomaSegundo != FilaVoz() ? idiomaSegundo : -1;
}

// --- Calling a number ---

void AudioBolas::CargarAudio(std::string valor) {
    // The type is read from the store on each call, so a change of ball type applies from the next
    // ball on. Picture cards load no clip and are only announced as text.
    const keys::Tipo tipo = keys::GetTipo(store());
    const bool cartas = tipo == keys::Tipo::Cartas;
    if (Sonido() && !cartas) {
        const bool letras = keys::GetInt(store(), keys::IdiomaLetras) == 1;
        int numero = 0;
        // The number serves to find the column letter; the clip itself is named by valor, just as
        // it came.
        std::from_chars(valor.data(), valor.data() + valor.size(), numero);
        // Set again on each call, because a call with letters leaves idioma at the letter folder.
        idioma = idiomaGuar;
        aud = Cargar(idiomas::RutaNumero(idioma, audIdioma, valor, keys::EsLetras(tipo)));
        if (letras) {
            idioma = idiomaLetrasGuar;
            audLetras = Cargar(idiomas::RutaLetra(idioma, SacarLetra(numero)));
        }
        // Emptied first: CargaAudioLetras and RepiteAudio take a clip in audSegundo as the sign
        // that a second language is to be said, and one left from an earlier ball would be heard
        // with this one.
        audSegundo = audLetrasSegundo = nullptr;
        if (const int dos = SegundaVoz(); dos >= 0) {
            const idiomas::Idioma& otra = idiomas::kTabla[dos];
            audSegundo = Cargar(idiomas::RutaNumero(otra.carpeta, otra.prefijo, valor, keys::EsLetras(tipo)));
            if (letras) audLetrasSegundo = Cargar(idiomas::RutaLetra(otra.carpetaLetras, SacarLetra(numero)));
        }
        // Before the routine, which queues its parts under the number given here. It also drops
        // the repeats still waiting, now that a new ball is known.
        NuevaLlamada(false);
        StartRoutine(CargaAudioLetras());
    }
    // Said to a screen reader as well, with the sound on or off.
    if (cartas && scrTextoCartas)
        eng::Announce(scrTextoCartas->SacarTextoCarta(valor));
    else
        eng::Announce(Anuncio(store(), valor, idiomaSelec));
}

eng::Routine AudioBolas::CargaAudioLetras() {
    // Read when the parts are queued and kept with them, so a volume saved later applies to the
    // next call and not to parts already waiting.
    const float volumen = keys::GetFloat(store(), keys::saveAudio);
    // The letter is said at full volume: the output limits the volume to 1.
    const bool letras = keys::GetInt(store(), keys::IdiomaLetras) == 1;
    if (letras) Encolar(audLetras, volumen + 1);
    // Ball 12 with letters and a second language makes four parts: "b" and 12 in the first, then
    // "b" and 12 in the second. Without a number clip in the second language, its letter is left
    // out as well.
    Encolar(aud, volumen);
    // Then the whole call again in the second language, each part after the last has ended.
    if (!audSegundo) co_return;
    if (letras) Encolar(audLetrasSegundo, volumen + 1);
    Encolar(audSegundo, volumen);
    co_return;
}

// Says the last call a second time when the stored setting is 0, which means twice. The setting
// and the ball type are read after the wait, so a change made in the meantime counts.
eng::Routine AudioBolas::RepiteAudio() {
    if (!Sonido()) co_return;
    co_await eng::Wait(0);
    // A picture card is never spoken: the voice still holds the last number called.
    if (keys::GetInt(store(), keys::SaveAusXdos) != 0 || keys::GetTipo(store()) == keys::Tipo::Cartas)
        co_return;
    NuevaLlamada(true);
    // A call of several parts is queued again whole from the clips still loaded. A call of one
    // part needs only the last clip queued, or the one the source holds if nothing has been queued
    // yet.
    if (keys::GetInt(store(), keys::IdiomaLetras) != 0 || audSegundo)
        StartRoutine(CargaAudioLetras());
    else
        Encolar(ultimaParte_ ? ultimaParte_ : (audMi ? audMi->clip() : nullptr),
                keys::GetFloat(store(), keys::saveAudio));
}

// Plays nothing: it loads the number's clip and returns its length, or 0 when there is no clip.
// When muted or with picture cards it returns the fixed wait and leaves aud as it was.
float AudioBolas::RepetirAudio(std::string valor) {
    if (!Sonido() || keys::GetTipo(store()) == keys::Tipo::Cartas) return kSinSonido;
    // The volume goes with the call itself: a part still sounding keeps its own.
    aud = Cargar(idiomas::RutaNumero(idiomaGuar, audIdioma, valor, false));
    return aud ? static_cast<float>(aud->length()) : 0.0f;
}

// Columns of fifteen: 15 is still "b", 16 is "i", 75 is "o", and from 76 on there is no letter.
// Values below 1 also give "b", so a text that could not be read as a number, taken as 0, does
// too.
std::string AudioBolas::SacarLetra(int valor) {
    if (valor < 16) return "b";
    if (valor < 31) return "i";
    if (valor < 46) return "n";
    if (valor < 61) return "g";
    if (valor < 76) return "o";
    return {};
}

void AudioBolas::CargarAudioDeBtnXdos() {
    engine().SetTimeScale(1);
    // Without a voice source there is nothing to say, and the queue would never be emptied.
    if (!audMi) return;
    // What the voice said last, or before anything was called, the language's sample.
    if (!ultimaParte_) ultimaParte_ = audMi->clip();
    if (!ultimaParte_ && FilaValida(idiomaSelec)) ultimaParte_ = audXdosIdiomas[idiomaSelec];
    // Counts as a new call, so repeats still waiting make way for the sample.
    NuevaLlamada(false);
    Encolar(ultimaParte_, keys::GetFloat(store(), keys::saveAudio));
    // Reads the setting Audio::AudioXdos has just stored: with 0 the clip is heard a second time,
    // which lets the player hear what the choice means.
    if (keys::GetInt(store(), keys::SaveAusXdos) == 0) StartRoutine(RepetirAudioXdos());
}

eng::Routine AudioBolas::RepetirAudioXdos() {
    // The second saying is marked as a repeat, so a ball drawn before it begins removes it. The
    // wait that follows covers the whole queue, including balls called meanwhile, before the
    // stored speed is applied; a speed that velocidades::Para does not know leaves the time scale
    // untouched.
    NuevaLlamada(true);
    Encolar(ultimaParte_, keys::GetFloat(store(), keys::saveAudio));
    while (Hablando()) co_await eng::Wait(0);
    // The game's speed again, which the call set aside.
    if (const velocidades::Velocidad* v = velocidades::Para(keys::GetInt(store(), keys::SaveSpeed)))
        engine().SetTimeScale(v->escala);
}

// The ball passed in is not looked at: what is said again is the last call loaded.
void AudioBolas::EnSoporte(const juego::Bola&) {
    StartRoutine(RepiteAudio());
}

// --- Language ---

void AudioBolas::SelecIdioma(int nombre) {
    // A row outside the table has no clips, flag or labels: refused whole.
    if (!FilaValida(nombre)) return;
    const idiomas::Idioma& fila = idiomas::kTabla[nombre];
    // Folder, prefix and letter folder have to change together, since the clip paths combine them
    // and FilaVoz recognises the voice by its folder.
    idioma = idiomaGuar = fila.carpeta;
    audIdioma = fila.prefijo;
    idiomaLetrasGuar = fila.carpetaLetras;
    // Set before CargarTexto, which writes the labels of this row and then stores the whole
    // choice.
    idiomaSelec = nombre;
    Banderas(nombre);
    // This is a toggle: a language picked from the open list closes it.
    btnIdiomaOn();
    CargarTexto();
}

void AudioBolas::btnIdiomaOn() {
    if (!aniBtnBandera) return;
    if (const velocidades::Velocidad* v = velocidades::Para(keys::GetInt(store(), keys::SaveSpeed)))
        aniBtnBandera->speed = v->factor;
    // The animator's own flag is the record of whether the list is open. The sound is played on
    // opening only.
    if (aniBtnBandera->GetBool("BtnIdiomaSelec")) {
        aniBtnBandera->SetBool("BtnIdiomaSelec", false);
    } else {
        aniBtnBandera->SetBool("BtnIdiomaSelec", true);
        fx::Play(*this, aniBtnBandera->object().Get<eng::AudioSource>());
    }
}

void AudioBolas::btnIdiomaOff() {
    if (aniBtnBandera && aniBtnBandera->GetBool("BtnIdiomaSelec"))
        aniBtnBandera->SetBool("BtnIdiomaSelec", false);
}

// --- Letters ---

void AudioBolas::BtnLetras() {
    // Column letters end at 75, so a larger set cannot switch them on. The next test asks for
    // coloured balls of the plain numbered type as well.
    if (partida->bolas() > 75) return;
    if (partida->textura() != juego::Textura::Color || partida->tipo() != juego::TipoBolas::Numeros) return;
    // Changes the member and the button's colour only. CargarAudio reads the letter setting from
    // the store, so the voice follows once GuardarLetrasBolas has run; the same holds for
    // DesactibarBtnLetras.
    IdiomaLetras = IdiomaLetras == 1 ? 0 : 1;
    ColorLetras();
}

void AudioBolas::DesactibarBtnLetras() {
    IdiomaLetras = 0;
    ColorLetras();
}

void AudioBolas::GuardarLetrasBolas() {
    keys::SetInt(store(), keys::IdiomaLetras, IdiomaLetras);
    GuardarAudio();
}

void AudioBolas::GuardarAudio() {
    eng::Store& s = store();
    keys::SetText(s, keys::IdiomaCarpeta, idiomaGuar);
    keys::SetText(s, keys::IdiomaAudio, audIdioma);
    keys::SetInt(s, keys::IdiomaSelec, idiomaSelec);
    // Stands only when the prefix is in no row of the table; otherwise the loop below replaces it
    // with that row's letter folder.
    keys::SetText(s, keys::IdiomaCarpLetras, idiomaLetrasGuar);
    // The letter folder follows the clip prefix.
    for (const idiomas::Idioma& fila : idiomas::kTabla)
        if (audIdioma == fila.prefijo) keys::SetText(s, keys::IdiomaCarpLetras, fila.carpetaLetras);
}

void AudioBolas::CargarTexto() {
    // Back to the common sizes first, so these two labels do not keep another language's size when
    // the row is not valid. In that case the texts stay as they are, and the language is still
    // stored below.
    Tam(nuevo, kNuevoTam);
    Tam(limiteBolas, kLimiteBolasTam);
    if (FilaValida(idiomaSelec)) {
        using textos::Clave;
        const int f = idiomaSelec;
        eng::SetDocumentLanguage(kEtiquetas[f]);
        Escribir(repetirNew, Clave::Repetir, f);
        Escribir(repetir, Clave::Repetir, f);
        Escribir(recuperar, Clave::Recuperar, f);
        Escribir(cerrar, Clave::Cerrar, f);
        Escribir(texMenuRecu, Clave::Recuperar, f);
        Escribir(texMenuRepi, Clave::Repetir, f);
        Escribir(limiteBolaSalir, Clave::LimiteBolas, f);
        Escribir(nuevo, Clave::Nuevo, f);
        Tam(nuevo, kTamanos[f].nuevo);
        Escribir(limiteBolas, Clave::LimiteBolas, f);
        Tam(limiteBolas, kTamanos[f].limiteBolas);
        Escribir(nuBolas, Clave::NuVueltas, f);
        Escribir(texBtnCartas, Clave::TextoFoto, f);
        Tam(ultimasDiez, kTamanos[f].ultimasDiez);
        Escribir(ultimasDiez, Clave::UltimasDiez, f);
        Escribir(texVelocidad, Clave::Velocidad, f);
        Escribir(texInfinito, Clave::SinParar, f);
        Escribir(texOtraApp, Clave::OtraApp, f);
        Escribir(texSonido, Clave::Sonido, f);
        // Every other label of the scene that follows the language.
        for (Rotulo* r : scene().FindComponents<Rotulo>()) r->Escribir(f);
    }
    // Loading the labels also stores the language, and SelecIdioma relies on this, as it does not
    // store anything itself.
    GuardarAudio();
}

// Changes the voice but not idiomaSelec, the flags or the labels. Nothing is stored here: the
// voice lasts in the members until another choice, and reaches the store with the next
// GuardarAudio.
void AudioBolas::VozDe(int fila) {
    if (!FilaValida(fila)) return;
    const idiomas::Idioma& voz = idiomas::kTabla[fila];
    idioma = idiomaGuar = voz.carpeta;
    audIdioma = voz.prefijo;
    idiomaLetrasGuar = voz.carpetaLetras;
}

void AudioBolas::SelecSegundoIdioma(int fila) {
    // -1 is accepted as the choice of no second language; other rows outside the table leave the
    // present choice in place.
    if (fila != -1 && !FilaValida(fila)) return;
    idiomaSegundo = fila;
    // Stored one higher, as Start expects: none is 0 and row 2 is 3. The voice uses the new choice
    // from the next ball called, since CargarAudio asks SegundaVoz each time.
    keys::SetInt(store(), keys::IdiomaSegundo, fila + 1);
    MarcarSegundo();
}

void AudioBolas::Register(reg::Registry& r) {
    r.Class<AudioBolas>("AudioBolas")
        .Modelo("partida", &AudioBolas::partida)
        .Ref("audMi", &AudioBolas::audMi)
        .Unica("scrTextoCartas", &AudioBolas::scrTextoCartas)
        .OptionalRef("banSelec", &AudioBolas::banSelec, "a scene may lack the menu or a labelled button")
        .OptionalRef("banFondo", &AudioBolas::banFondo, "a scene may lack the menu or a labelled button")
        .OptionalRef("banCantaNum", &AudioBolas::banCantaNum,
                     "a scene may lack the menu or a labelled button")
        .OptionalRef("imgBtnLetras", &AudioBolas::imgBtnLetras,
                     "a scene may lack the menu or a labelled button")
        .OptionalRef("aniBtnBandera", &AudioBolas::aniBtnBandera,
                     "a scene may lack the menu or a labelled button")
        .OptionalRef("imgSegundo", &AudioBolas::imgSegundo, "a scene may lack the sound page")
        .OptionalRef("repetirNew", &AudioBolas::repetirNew, "a scene may lack the menu or a labelled button")
        .OptionalRef("repetir", &AudioBolas::repetir, "a scene may lack the menu or a labelled button")
        .OptionalRef("recuperar", &AudioBolas::recuperar, "a scene may lack the menu or a labelled button")
        .OptionalRef("cerrar", &AudioBolas::cerrar, "a scene may lack the menu or a labelled button")
        .OptionalRef("nuevo", &AudioBolas::nuevo, "a scene may lack the menu or a labelled button")
        .OptionalRef("ultimasDiez", &AudioBolas::ultimasDiez,
                     "a scene may lack the menu or a labelled button")
        .OptionalRef("limiteBolas", &AudioBolas::limiteBolas,
                     "a scene may lack the menu or a labelled button")
        .OptionalRef("limiteBolaSalir", &AudioBolas::limiteBolaSalir,
                     "a scene may lack the menu or a labelled button")
        .OptionalRef("nuBolas", &AudioBolas::nuBolas, "a scene may lack the menu or a labelled button")
        .OptionalRef("texBtnCartas", &AudioBolas::texBtnCartas,
                     "a scene may lack the menu or a labelled button")
        .OptionalRef("texMenuRecu", &AudioBolas::texMenuRecu,
                     "a scene may lack the menu or a labelled button")
        .OptionalRef("texMenuRepi", &AudioBolas::texMenuRepi,
                     "a scene may lack the menu or a labelled button")
        .OptionalRef("texVelocidad", &AudioBolas::texVelocidad,
                     "a scene may lack the menu or a labelled button")
        .OptionalRef("texInfinito", &AudioBolas::texInfinito,
                     "a scene may lack the menu or a labelled button")
        .OptionalRef("texOtraApp", &AudioBolas::texOtraApp, "a scene may lack the menu or a labelled button")
        .OptionalRef("texSonido", &AudioBolas::texSonido, "a scene may lack the menu or a labelled button")
        .Op("BtnLetras", &AudioBolas::BtnLetras)
        .Op("CargarAudio", &AudioBolas::CargarAudio)
        .Op("CargarAudioDeBtnXdos", &AudioBolas::CargarAudioDeBtnXdos)
        .Op("DesactibarBtnLetras", &AudioBolas::DesactibarBtnLetras)
        .Op("GuardarLetrasBolas", &AudioBolas::GuardarLetrasBolas)
        .Op("RepiteAudio", &AudioBolas::RepiteAudio)
        .Op("SelecIdioma", &AudioBolas::SelecIdioma)
        .Op("VozDe", &AudioBolas::VozDe)
        .Op("SelecSegundoIdioma", &AudioBolas::SelecSegundoIdioma)
        .Op("btnIdiomaOn", &AudioBolas::btnIdiomaOn)
        .Op("btnIdiomaOff", &AudioBolas::btnIdiomaOff)
        .Field("idiomaSelec", &AudioBolas::idiomaSelec)
        .Field("listaIdiomas",
               [](const AudioBolas& a) -> reg::Value {
                   return a.aniBtnBandera && a.aniBtnBandera->GetBool("BtnIdiomaSelec");
               })
        .Field("idioma", &AudioBolas::idioma)
        .Field("IdiomaLetras", &AudioBolas::IdiomaLetras)
        .Field("idiomaSegundo", &AudioBolas::idiomaSegundo)
        .Field("aud", [](const AudioBolas& a) -> reg::Value { return a.aud ? a.aud->path() : std::string(); })
        .Field("audLetras",
               [](const AudioBolas& a) -> reg::Value {
                   return a.audLetras ? a.audLetras->path() : std::string();
               })
        .Field("nuevo", [](const AudioBolas& a) -> reg::Value { return TextoDe(a.nuevo); })
        // What the voice output was last heard saying, and how often it spoke: from the record
        // of a headless run ("" and 0 on a device).
        .Field("audMi",
               [](const AudioBolas& a) -> reg::Value {
                   std::string ultimo;
                   // Each play overwrites the one before, so the last in the record remains, and
                   // an empty record leaves an empty text.
                   a.LlamadasOidas([&](const eng::PlayRecord& p) { ultimo = p.clip; });
                   return ultimo;
               })
        // The voice's last play is the number clip of the last drawn ball ("UltimaPosi") in the
        // selected language.
        .Field("ultimaBolaOida",
               [](const AudioBolas& a) -> reg::Value {
                   std::string ultimo;
                   a.LlamadasOidas([&](const eng::PlayRecord& p) { ultimo = p.clip; });

                   // The whole path is compared, built as CargarAudio builds it from the voice's
                   // folder and prefix, so the same number in another language does not match. An
                   // empty record is false rather than a match.
                   return !ultimo.empty() &&
                          ultimo == idiomas::RutaNumero(a.idiomaGuar, a.audIdioma,
                                                        keys::GetText(a.store(), keys::UltimaPosi),
                                                        keys::EsLetras(keys::GetTipo(a.store())));
               })
        .Field("hablando", [](const AudioBolas& a) -> reg::Value { return a.Hablando(); })
        // How many plays of the voice began before the one before them had ended: from the
        // record of a headless run, in real time.
        .Field("cortes", [](const AudioBolas& a) -> reg::Value { return a.Cortes(); })
        // Every call the record holds, one line each: times, clip, volume, length.
        .Field("registro", [](const AudioBolas& a) -> reg::Value { return a.Registro(); })
        .Field("llamadas", [](const AudioBolas& a) -> reg::Value {
            int n = 0;
            // Counts clips, not balls: a ball said with its column letter adds two.
            a.LlamadasOidas([&](const eng::PlayRecord&) { ++n; });
            return n;
        });
}
