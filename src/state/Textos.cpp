#include "state/Textos.h"

#include <cctype>

#include "state/Keys.h"

namespace textos {

namespace {

struct Fila {
    Clave clave;
    const char* en[kIdiomas];
};

// One row a key, in the order of the keys: Spanish, English, French, Portuguese.
constexpr Fila kTabla[] = {
    {Clave::Repetir, {"REPETIR", "REPEAT", "RÉPÉTER", "REPETIR"}},
    {Clave::Recuperar, {"RECUPERAR", "RECOVER", "RÉCUPÉRER", "RECUPERAR"}},
    {Clave::Nuevo, {"NUEVO", "NEW", "NOUVEAU", "NOVO"}},
    {Clave::Cerrar, {"CERRAR", "CLOSE", "FERMER", "FECHAR"}},
    {Clave::LimiteBolas, {"BOLAS\n\n\nPARAR", "BALLS\n\n\nSTOP", "BALLES\n\n\nARRÊTER", "BOLAS\n\n\nPARAR"}},
    {Clave::NuVueltas,
     {" Nº       VUELTAS\n      DE", " Nº       LAPS\n      OF", " Nº       TOURS\n      DE",
      " Nº       VOLTAS\n      DE"}},
    {Clave::TextoFoto, {"TEXTO\nFOTO", "PHOTO\nTEXT", "TEXTE\nPHOTO", "TEXTO\nFOTO"}},
    {Clave::UltimasDiez,
     {"Ú\nL\nT\nI\nM\nA\nS\n\nD\nI\nE\nZ\n\nB\nO\nL\nA\nS", "L\nA\nS\nT\n\nT\nE\nN\n\nB\nA\nL\nL\nS",
      "D\nE\nR\nN\nI\nÈ\nR\nE\nS\n\nD\nI\nX\n\nB\nO\nU\nL\nE\nS",
      "Ú\nL\nT\nI\nM\nA\nS\n\nD\nE\nZ\n\nB\nO\nL\nA\nS"}},
    {Clave::Velocidad, {"VELOCIDAD", "SPEED", "VITESSE", "VELOCIDADE"}},
    {Clave::SinParar, {"SIN PARAR", "NON-STOP", "SANS ARRÊT", "SEM PARAR"}},
    {Clave::OtraApp, {"OTRA APP", "OTHER APP", "AUTRE APPLI", "OUTRO APP"}},
    {Clave::Sonido, {"SONIDO", "SOUND", "SON", "SOM"}},
    {Clave::Bombo, {"Bombo", "Drum", "Tambour", "Globo"}},
    // Read the same everywhere, as on a switch or a television.
    {Clave::Apagado, {"OFF", "OFF", "OFF", "OFF"}},
    {Clave::Vale, {"OK", "OK", "OK", "OK"}},
    {Clave::Tele, {"TV", "TV", "TV", "TV"}},
    {Clave::Pdf, {"PDF", "PDF", "PDF", "PDF"}},
    {Clave::Fin, {"FIN", "END", "FIN", "FIM"}},
    {Clave::OtraVezComenzar,
     {"Pulsa otra vez para empezar", "Press again to start", "Appuyez encore pour commencer",
      "Toque de novo para começar"}},
    {Clave::OtraVezRecuperar,
     {"Pulsa otra vez para recuperar", "Press again to recover", "Appuyez encore pour récupérer",
      "Toque de novo para recuperar"}},
    {Clave::OtraVezTeclado,
     {"Pulsa OK otra vez para jugar", "Press OK again to play", "Appuyez encore sur OK pour jouer",
      "Toque OK de novo para jogar"}},
    {Clave::Historial, {"Historial", "History", "Historique", "Histórico"}},
    {Clave::HistorialTitulo, {"HISTORIAL", "HISTORY", "HISTORIQUE", "HISTÓRICO"}},
    {Clave::Terminada, {"terminada", "finished", "terminée", "terminada"}},
    {Clave::Reiniciada, {"reiniciada", "restarted", "recommencée", "reiniciada"}},
    {Clave::CerradaPartida, {"cerrada", "closed", "fermée", "fechada"}},
    {Clave::EleccionLetras, {"letras", "letters", "lettres", "letras"}},
    {Clave::EleccionTubos, {"tubos", "tubes", "tubes", "tubos"}},
    {Clave::BolasPartida, {"# bolas", "# balls", "# boules", "# bolas"}},
    {Clave::SacadasPartida, {"# sacadas", "# drawn", "# tirées", "# sorteadas"}},
    {Clave::NingunaPartida, {"Ninguna partida", "No games yet", "Aucune partie", "Nenhuma partida"}},
    {Clave::BolaDe, {"Bola # de #", "Ball # of #", "Boule # sur #", "Bola # de #"}},
    {Clave::Desde, {"Desde", "From", "De", "De"}},
    {Clave::Hasta, {"Hasta", "To", "À", "Até"}},
    {Clave::Todas, {"Todas", "All", "Toutes", "Todas"}},
    {Clave::Ninguna, {"Ninguna", "None", "Aucune", "Nenhuma"}},
    {Clave::Guardar, {"Guardar", "Save", "Garder", "Salvar"}},
    {Clave::Normal, {"Normal", "Normal", "Normal", "Normal"}},
    {Clave::Oro, {"Oro", "Gold", "Or", "Ouro"}},
    {Clave::Mezclando,
     {"Mezclando las bolas… # s", "Mixing the balls… # s", "Mélange des boules… # s",
      "Misturando as bolas… # s"}},
    {Clave::Pausa,
     {"Pausa: ya salieron # bolas · pulsa ▶ para seguir", "Paused: # balls drawn · press ▶ to go on",
      "Pause : # boules tirées · touchez ▶ pour continuer",
      "Pausa: já saíram # bolas · toque ▶ para continuar"}},
    {Clave::RotuloCuenta,
     {"sacadas / hasta la pausa", "drawn / left to the pause", "tirées / avant la pause",
      "sorteadas / até a pausa"}},
    {Clave::Invitacion,
     {"Quiero invitaros a visitar mi nuevo juego Vornex. Espero que os guste.",
      "I want to invite you to visit my new game Vornex. I hope you like it.",
      "Je veux vous inviter à visiter mon nouveau jeu Vornex. J'espère qu'il vous plaira.",
      "Quero convidá-lo a visitar meu novo jogo Vornex. Espero que goste."}},
    {Clave::AvisoConexion,
     {"ATENCIÓN: esta App necesita conexión de datos; sin ella puede que la App no funcione correctamente.",
      "ATTENTION: This App needs a data connection, otherwise the App may not work correctly.",
      "ATTENTION : cette application nécessite une connexion de données, sinon elle risque de ne pas "
      "fonctionner correctement.",
      "ATENÇÃO: Este aplicativo precisa de uma conexão de dados, caso contrário, o aplicativo pode não "
      "funcionar corretamente."}},
    {Clave::TituloAyuda, {"Ayuda del juego", "Game help", "Aide du jeu", "Ajuda do jogo"}},
    {Clave::TituloAutor, {"Página del autor", "The maker's page", "Page de l'auteur", "Página do autor"}},
    {Clave::SinNavegador,
     {"No se puede abrir el navegador. Escribe esta dirección en él:",
      "The browser cannot be opened. Type this address in it:",
      "Impossible d'ouvrir le navigateur. Saisissez cette adresse :",
      "Não é possível abrir o navegador. Digite este endereço nele:"}},
    {Clave::TituloTablero, {"Bombo - tablero", "Bombo - board", "Bombo - tableau", "Bombo - painel"}},
};

constexpr int kFilas = static_cast<int>(sizeof kTabla / sizeof kTabla[0]);
static_assert(kFilas == static_cast<int>(Clave::kCuantas), "a text for every key");

constexpr bool EnOrden() {
    for (int i = 0; i < kFilas; ++i)
        if (static_cast<int>(kTabla[i].clave) != i) return false;
    return true;
}
static_assert(EnOrden(), "the table's rows follow the keys");

bool Letra(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

// Each run of digits as one '#', and the spaces at both ends dropped.
std::string Forma(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (std::isdigit(static_cast<unsigned char>(s[i]))) {
            if (out.empty() || out.back() != '#') out += '#';
            continue;
        }
        out += s[i];
    }
    const auto a = out.find_first_not_of(" \n");
    const auto b = out.find_last_not_of(" \n");
    return a == std::string::npos ? std::string() : out.substr(a, b - a + 1);
}

bool Entera(std::string_view visto, int idioma) {
    const std::string forma = Forma(visto);
    // A lone letter (a column's, a ball's) is a symbol: only a run of two makes a word.
    bool palabra = false;
    for (std::size_t i = 1; i < forma.size(); ++i)
        palabra = palabra || (Letra(forma[i - 1]) && Letra(forma[i]));
    if (!palabra) return true;
    for (const Fila& f : kTabla)
        if (Forma(f.en[idioma]) == forma) return true;
    return false;
}

}  // namespace

const char* Texto(Clave clave, int idioma) {
    const int k = static_cast<int>(clave);
    if (k < 0 || k >= kFilas) return "";
    return kTabla[k].en[idioma >= 0 && idioma < kIdiomas ? idioma : 0];
}

std::string Con(Clave clave, int idioma, std::initializer_list<std::string_view> valores) {
    std::string out;
    auto v = valores.begin();
    for (const char* p = Texto(clave, idioma); *p; ++p)
        if (*p == '#' && v != valores.end())
            out.append(*v++);
        else
            out += *p;
    return out;
}

int FilaDe(std::string_view englishName) {
    // No language known at all: the game's own.
    if (englishName == "Spanish" || englishName == "Unknown") return 0;
    if (englishName == "French") return 2;
    if (englishName == "Portuguese") return 3;
    return 1;
}

int FilaElegida(eng::Store& store, std::string_view deviceLanguage) {
    if (keys::GetInt(store, keys::PrimeraCargaIdioma) == 0 && keys::GetInt(store, keys::IdiomaSelec) == 0)
        return FilaDe(deviceLanguage);
    return keys::GetInt(store, keys::IdiomaSelec);
}

bool DelIdioma(std::string_view visto, int idioma) {
    if (idioma < 0 || idioma >= kIdiomas) return false;
    if (Entera(visto, idioma)) return true;
    static constexpr std::string_view kCortes[] = {"·", "/", "(", ")", ":", "\n"};
    std::size_t desde = 0;
    while (desde <= visto.size()) {
        std::size_t corte = visto.size(), largo = 0;
        for (std::string_view c : kCortes) {
            const std::size_t at = visto.find(c, desde);
            if (at < corte) corte = at, largo = c.size();
        }
        if (!Entera(visto.substr(desde, corte - desde), idioma)) return false;
        if (corte == visto.size()) break;
        desde = corte + largo;
    }
    return true;
}

}  // namespace textos
