/*
 * Catches a ball in the bowl, shows it on the stand and sends it to its board slot.
 * OnCollisionEnter has the game store the draw; two seconds later RetardoMueveCamara takes the
 * ball out of the physics and Subida lifts it by a waypoint to the stand, where it becomes
 * moveBola2. BolaATablero or btnToqueBola then starts Vuelo, which shrinks the ball on its way and
 * destroys it on landing. Update runs these stages from flags, and listeners are told at the
 * stand, during the flight and on the board.
 */
#include "draw/Cuenco.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "draw/CamaraMove.h"
#include "draw/CaraBola.h"
#include "draw/EffectSound.h"
#include "draw/NumeroBola.h"
#include "game/Partida.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"
#include "platform/ui/Graphic.h"
#include "state/Keys.h"
#include "state/Registry.h"
#include "state/Velocidades.h"

namespace {
constexpr float kVelocidadSubida1 = 30;  // units per second, to the waypoint
constexpr float kVelocidadSubida2 = 70;  // to the stand
constexpr float kVelocidadVuelo = 6;     // to the board slot
constexpr float kPasoEscala = 50;        // per frame of the flight
constexpr float kPasoEscalaCartas = 400;
constexpr float kGiroSoporte = 50;  // degrees per second, times speed
// A ball's print is made on its mesh's poles and held turned by this in the ball (and the stand
// shows it so): its two faces are this rotation's inverse applied to +z and -z.
const eng::Quat kGiroBola = eng::Quat::Euler(-90, 0, 0);
}  // namespace

void Cuenco::Start() {
    targetTablero = nullptr;
    moveBola = nullptr;
    moveBola2 = nullptr;
    contactoOn = true;
    moverOn = false;
    moverOn2 = false;
    toqueAtablero = false;
    movePosi = 0;
    sumaScala = 50;
}

void Cuenco::Update() {
    if (moverOn) Subida();
    if (moverOn2) Vuelo();
    if (rotaTarget2) RotaTarget2();
    // Runs last: the ball hangs from the stand, so the stand's turn this frame would otherwise
    // carry the number away from the camera.
    Cara();
}

// Chooses the ball to turn: the caught one while it lies in the bowl or rises, else the one on the
// stand until its flight begins. With none to turn, caraAlOjo stays at -1.
void Cuenco::Cara() {
    caraAlOjo = -1;
    eng::Transform* bola = nullptr;
    if (moveBola && (enCuenco_ || moverOn))
        bola = moveBola.get();
    else if (moveBola2 && !moverOn2)
        bola = moveBola2.get();
    // Covers a ball that has left the bowl and one that vanished while its double was showing.
    if (!enCuenco_ || !moveBola) SoltarVista();
    if (!bola || !scrCamaraMove) return;
    const eng::Transform& camara = scrCamaraMove->transform();
    const eng::Vec3 ojo = camara.position(), arriba = camara.up();
    if (enCuenco_) {
        CaraEnCuenco(*bola, ojo, arriba);
        return;
    }
    const eng::Vec3 p = bola->position();
    // The step starts from the remembered cara_, not from the ball's own rotation, which the
    // turning stand has changed since the last frame.
    cara_ =
        cara::Girar(cara_, cara::HaciaOjo(cara_, p, ojo, arriba, kGiroBola), kGiroCara * time().deltaTime);
    bola->SetRotation(cara_);
    caraAlOjo = cara::AnguloAlOjo(bola->rotation(), p, ojo, kGiroBola);
}

// In the bowl the physics owns the ball's rotation, so a double with only a mesh follows its
// position and makes the turn while the ball's own renderer is off. The double appears once the
// ball is slower than kQuieta, or kAsentada seconds after the catch if it keeps rolling. Until
// then only the angle is reported.
void Cuenco::CaraEnCuenco(eng::Transform& bola, eng::Vec3 ojo, eng::Vec3 arriba) {
    const eng::Vec3 p = bola.position();
    if (!vista_ || !vista_->activeSelf()) {
        const auto* cuerpo = bola.object().Get<eng::Rigidbody>();
        const bool quieta = !cuerpo || cuerpo->velocity().Length() < kQuieta;
        auto* propio = bola.object().Get<eng::MeshRenderer>();
        if (!propio || (!quieta && time().time < captura_ + kAsentada)) {
            caraAlOjo = cara::AnguloAlOjo(bola.rotation(), p, ojo, kGiroBola);
            return;
        }
        // One double is created on first need and then reused; mesh, material and scale are copied
        // again for each ball it stands in for.
        if (!vista_) {
            vista_ = &scene().Create("bolaVista");
            vistaRender_ = &vista_->Add<eng::MeshRenderer>();
        }
        vistaRender_->mesh = propio->mesh;
        vistaRender_->material = propio->material;
        vista_->transform().SetLocalScale(bola.lossyScale());
        vista_->SetActive(true);
        propio->SetEnabled(false);
        oculto_ = propio;
        // The double starts at the ball's present angle, so the exchange does not show as a jump.
        cara_ = bola.rotation();
    }
    cara_ =
        cara::Girar(cara_, cara::HaciaOjo(cara_, p, ojo, arriba, kGiroBola), kGiroCara * time().deltaTime);
    vista_->transform().SetPosition(p);
    vista_->transform().SetRotation(cara_);
    caraAlOjo = cara::AnguloAlOjo(vista_->transform().rotation(), p, ojo, kGiroBola);
}

// May be called every frame: with no hidden renderer and no active double it changes nothing.
void Cuenco::SoltarVista() {
    if (oculto_) oculto_->SetEnabled(true);
    oculto_ = nullptr;
    if (vista_ && vista_->activeSelf()) vista_->SetActive(false);
}

// Two legs, told apart by movePosi: 1 goes to the waypoint, 2 to the stand. On reaching the
// waypoint the code runs on into the second leg in the same frame.
void Cuenco::Subida() {
    // The ball may be gone before it arrives; the climb is then called off.
    if (!moveBola) {
        moverOn = false;
        movePosi = 0;
        return;
    }
    const float dt = time().deltaTime;
    if (movePosi == 1) {
        const eng::Vec3 destino = targetBola1->position();
        const eng::Vec3 p = eng::MoveTowards(moveBola->position(), destino, kVelocidadSubida1 * dt);
        moveBola->SetPosition(p);
        if (!eng::Reached(p, destino)) return;
        // Parented first, because the local rotation and scale set next are relative to the stand.
        moveBola->object().SetParent(&targetBola2->object());
        moveBola->SetLocalRotation(kGiroBola);
        moveBola->SetLocalScale(kEscalaSubida);
        movePosi = 2;
    }
    if (movePosi != 2) return;
    // Read on every frame of this leg, so a speed chosen while the ball rises takes effect at
    // once.
    Velocidad();
    const eng::Vec3 destino = targetBola2->position();
    const eng::Vec3 p = eng::MoveTowards(moveBola->position(), destino, kVelocidadSubida2 * dt);
    moveBola->SetPosition(p);
    if (!eng::Reached(p, destino)) return;

    moverOn = false;
    rotaTarget2 = true;
    moveBola->object().SetParent(&targetBola2->object());
    const bool cartas = partida->tipo() == juego::TipoBolas::Cartas;
    sumaScala = cartas ? kEscalaCartas : kEscalaBola;
    moveBola->SetLocalScale(sumaScala);
    moveBola->SetLocalRotation(kGiroBola);
    const std::size_t n = static_cast<std::size_t>(atrapada_.numero);
    // Balls count from 1 and slots from 0: ball 7 takes ranuras[6]. A number outside the board
    // gives no slot, and Vuelo then ends the flight as soon as it starts.
    targetTablero = n >= 1 && n <= ranuras.size() ? ranuras[n - 1] : nullptr;
    moveBola2 = moveBola;
    // A copy of its own, since the bowl is open again and the next catch overwrites atrapada_
    // while this ball is still on show.
    enSoporte_ = atrapada_;
    Contar(&Oyente::EnSoporte, enSoporte_);
}

// Passes one event, given as a member pointer, to the caller panel first and then to the listeners
// in their order, skipping null entries.
void Cuenco::Contar(void (Oyente::*que)(const juego::Bola&), const juego::Bola& bola) {
    if (scrCantaNumeros) (scrCantaNumeros->*que)(bola);
    for (Oyente* o : oyentes)
        if (o) (o->*que)(bola);
}

void Cuenco::Vuelo() {
    if (!moveBola2 || !targetTablero) {
        moverOn2 = false;
        moveBola2 = nullptr;
        return;
    }
    const eng::Vec3 destino = targetTablero->position();
    const eng::Vec3 p = eng::MoveTowards(moveBola2->position(), destino, kVelocidadVuelo * time().deltaTime);
    moveBola2->SetPosition(p);
    const float paso = enSoporte_.carta ? kPasoEscalaCartas : kPasoEscala;
    // The step is per frame; a slow frame rate or a long way would otherwise turn the ball inside out.
    sumaScala = std::max(0.0f, sumaScala - paso);
    moveBola2->SetLocalScale(sumaScala);
    Contar(&Oyente::EnVuelo, enSoporte_);
    if (!eng::Reached(p, destino)) return;

    moverOn2 = false;
    // Sent before the ball is destroyed, so listeners hear of the landing while it still exists.
    Contar(&Oyente::EnTablero, enSoporte_);
    scene().Destroy(moveBola2->object());
    moveBola2 = nullptr;
    // Happens only while toqueAtablero is false. btnToqueBola sets it beforehand, so a ball sent
    // that way lands without moving the camera.
    if (!toqueAtablero && scrCamaraMove) scrCamaraMove->StartRoutine(scrCamaraMove->RetardoCamaraCuenco());
    toqueAtablero = true;
    AudioTablero();
}

void Cuenco::RotaTarget2() {
    targetBola2->Rotate(eng::Vec3::Up(), kGiroSoporte * time().deltaTime * speed);
}

void Cuenco::OnCollisionEnter(const eng::Collision& c) {
    if (!c.object || c.object->tag() != "bola") return;
    // Sounds for each ball that touches the bowl, even while contactoOn keeps it from being
    // caught.
    AudioBolaGolpe();
    if (!contactoOn) return;
    eng::Object& ball = *c.object;
    // Surface and drag change before the game is asked, so a ball it refuses is slowed as well.
    if (auto* esfera = ball.Get<eng::SphereCollider>()) esfera->SetMaterial(bolaCuenco);
    if (auto* cuerpo = ball.Get<eng::Rigidbody>()) {
        cuerpo->SetAngularDrag(1);
        cuerpo->SetDrag(1);
    }
    // Called, counted and shown only once stored as drawn.
    if (!partida->Sacar(NumeroBola::De(ball))) return;
    atrapada_ = partida->ultima();
    moveBola = &ball.transform();
    // Closes the bowl to further catches until RetardoMueveCamara opens it again.
    contactoOn = false;
    enCuenco_ = true;
    captura_ = time().time;
    cara_ = ball.transform().rotation();
    StartRoutine(RetardoMueveCamara());
}

eng::Routine Cuenco::RetardoMueveCamara() {
    co_await eng::Wait(2);
    if (scrCamaraMove) scrCamaraMove->mueveCamara = 4;
    contactoOn = true;
    enCuenco_ = false;
    if (!moveBola) co_return;
    // A kinematic body no longer falls or rolls against the positions Subida sets, and without its
    // collider the ball cannot knock others on the way up.
    if (auto* cuerpo = moveBola->object().Get<eng::Rigidbody>()) cuerpo->SetKinematic(true);
    if (auto* esfera = moveBola->object().Get<eng::SphereCollider>()) esfera->SetEnabled(false);
    // Out of the physics now: the ball itself takes the turn its double made.
    const bool doble = oculto_ != nullptr;
    // This call clears oculto_, which is why doble is read before it.
    SoltarVista();
    if (doble)
        moveBola->SetRotation(cara_);
    else
        cara_ = moveBola->rotation();
    moverOn = true;
    movePosi = 1;
    AudioLanzar();
}

bool Cuenco::BolaEnSoporte() {
    return moveBola2 != nullptr;
}

// The shrinking starts from the scale the ball really has, and the stand stops and returns to its
// zero angle for the next one. The bowl view is requested even when the stand is empty.
void Cuenco::BolaATablero() {
    if (BolaEnSoporte()) {
        AudioLanzar();
        sumaScala = moveBola2->localScale().x;
        moverOn2 = true;
        rotaTarget2 = false;
        targetBola2->SetLocalRotation(eng::Quat::Identity());
    }
    if (scrCamaraMove) scrCamaraMove->StartRoutine(scrCamaraMove->RetardoCamaraCuenco());
}

// Only starts the flight: unlike BolaATablero it plays no sound, leaves the stand turning and does
// not call the camera.
void Cuenco::btnToqueBola() {
    if (!BolaEnSoporte()) return;
    moverOn2 = true;
    toqueAtablero = true;
}

// A stored value with no matching entry leaves both the factor and the time scale as they were.
// The time scale belongs to the engine, so it reaches beyond this component.
void Cuenco::Velocidad() {
    if (const velocidades::Velocidad* v = velocidades::Para(keys::GetInt(store(), keys::SaveSpeed))) {
        speed = v->factor;
        engine().SetTimeScale(v->escala);
    }
}

// The three sounds share one source, so each call replaces the clip of the one before. With the
// listener off even the clip is left unchanged.
void Cuenco::Sonar(const std::shared_ptr<eng::AudioClip>& clip) {
    if (!fx::ListenerOn(*this)) return;
    audMi->SetClip(clip);
    fx::Play(*this, audMi);
}

void Cuenco::AudioLanzar() {
    Sonar(audLanzar);
}
void Cuenco::AudioBolaGolpe() {
    Sonar(audBola);
}
void Cuenco::AudioTablero() {
    Sonar(audTablero);
}

void Cuenco::Register(reg::Registry& r) {
    r.Class<Cuenco>("Cuenco")
        .Modelo("partida", &Cuenco::partida)
        .OptionalRef("scrCantaNumeros", &Cuenco::scrCantaNumeros,
                     "a draw scene may run without the caller panel")
        .OptionalRef("oyentes", &Cuenco::oyentes, "a draw scene may run without the parts above the bowl")
        .Ref("audMi", &Cuenco::audMi)
        .Unica("scrCamaraMove", &Cuenco::scrCamaraMove, "a draw scene may run without the camera")
        .Ref("targetBola1", &Cuenco::targetBola1)
        .Ref("targetBola2", &Cuenco::targetBola2)
        .OptionalRef("targetTablero", &Cuenco::targetTablero,
                     "set by play: the slot the ball on show flies to")
        .OptionalRef("ranuras", &Cuenco::ranuras, "a draw scene may run without a board")
        .OptionalRef("moveBola", &Cuenco::moveBola, "set by play: the ball caught in the bowl")
        .OptionalRef("moveBola2", &Cuenco::moveBola2, "set by play: the ball on show")
        .Op("BolaATablero", &Cuenco::BolaATablero)
        .Op("btnToqueBola", &Cuenco::btnToqueBola)
        .Op("Velocidad", &Cuenco::Velocidad)
        .Op("RetardoMueveCamara", &Cuenco::RetardoMueveCamara)
        .Op("RotaTarget2", &Cuenco::RotaTarget2)
        .Op("AudioLanzar", &Cuenco::AudioLanzar)
        .Op("AudioBolaGolpe", &Cuenco::AudioBolaGolpe)
        .Op("AudioTablero", &Cuenco::AudioTablero)
        .Field("contactoOn", &Cuenco::contactoOn)
        .Field("moverOn", &Cuenco::moverOn)
        .Field("moverOn2", &Cuenco::moverOn2)
        .Field("toqueAtablero", &Cuenco::toqueAtablero)
        .Field("rotaTarget2", &Cuenco::rotaTarget2)
        .Field("movePosi", &Cuenco::movePosi)
        .Field("sumaScala", &Cuenco::sumaScala)
        .Field("speed", &Cuenco::speed)
        .Field("caraAlOjo", &Cuenco::caraAlOjo);
}
