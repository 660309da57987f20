#pragma once
// Every word a player reads, in the caller's four languages (rows of "IdiomaSelec": Spanish,
// English, French, Portuguese). A '#' in a text stands for a number filled in when shown.
#include <initializer_list>
#include <string>
#include <string_view>

namespace eng {
class Store;
}

namespace textos {

inline constexpr int kIdiomas = 4;

enum class Clave : int {
    // The menu, the restart panel and the settings.
    Repetir,
    Recuperar,
    Nuevo,
    Cerrar,
    LimiteBolas,
    NuVueltas,
    TextoFoto,
    UltimasDiez,
    Velocidad,
    SinParar,
    OtraApp,
    Sonido,
    // The sound page's second language of each call, and its choice of none.
    SegundoIdioma,
    SinSegundo,
    Bombo,
    Apagado,
    Vale,
    Tele,
    // The board window's switch between the drawn balls and those still in the drum.
    VerBombo,
    Pdf,
    Fin,
    // What the next press of a two-press button does.
    OtraVezComenzar,
    OtraVezRecuperar,
    OtraVezTeclado,
    // The history of games.
    Historial,
    HistorialTitulo,
    Terminada,
    Reiniciada,
    Recuperada,
    CerradaPartida,
    EleccionLetras,
    EleccionTubos,
    BolasPartida,
    SacadasPartida,
    NingunaPartida,
    BolaDe,
    // The keypad, the letters, the looks.
    Desde,
    Hasta,
    Todas,
    Ninguna,
    Guardar,
    Normal,
    Oro,
    // The HUD's words.
    Mezclando,
    Pausa,
    RotuloCuenta,
    // The invitation to the maker's other game, and the notice of a missing connection.
    Invitacion,
    AvisoConexion,
    // The help menu's links, by the titles of their pages.
    TituloAyuda,
    TituloAutor,
    // Where no browser could be started, before the address to type.
    SinNavegador,
    // The board window.
    TituloTablero,
    // The check panel: what the keys type, the free centre, and what it asks for.
    ModoSerie,
    ModoNumeros,
    ModoSemilla,
    Libre,
    PideSerie,
    PideNumeros75,
    PideNumeros90,
    PideSemilla,
    PideNumero,
    NumeroQuitado,
    NumeroDe,
    CartonesDe,
    SerieEnJuego,
    SerieYBolas,
    SemillaGuardadaMala,
    PdfDe,
    Impresos,
    TusDescargas,
    DescargaRechazada,
    // Why it refuses what was typed.
    SinSerieQueImprimir,
    SinSerie,
    NoEsNumeroDeBola,
    SemillaEntera,
    SerieConGuion,
    SerieYCifra,
    NoHayCarton,
    LlevaNumeros,
    LlevaNumerosNo,
    TieneCasillasNo,
    NoEsBolaDe,
    TecleadoDosVeces,
    FilaYColumna,
    CentroLibre,
    CasillaVacia,
    NoEstaEn,
    DosVecesEnCarton,
    FilaLleva,
    AmbosEn,
    NingunNumeroEn,
    // What it says of a card: its name, each complete pattern and the ball that completed it.
    CartonTecleado,
    CartonSerie,
    SinJugada,
    Bingo,
    JugadaCon,
    NoCantada,
    // The players' room: a phone's "Bingo!" judged, the room's button, panel and banner.
    CantoATiempo,
    CantoTarde,
    CantoSinJugada,
    CantoSinCarton,
    BingoDe,
    Jugadores,
    SalaTelefonos,
    SalaCerrada,
    Qr,
    Fila,
    Columna,
    Diagonal,
    CuatroEsquinas,
    CartonLleno,
    UnaLinea,
    DosLineas,
    Lleno90,
    // The ordinal of a number: "1st", "2nd", "3rd" and the others ("4th").
    OrdinalUno,
    OrdinalDos,
    OrdinalTres,
    Ordinal,
    kCuantas
};

inline constexpr int kIngles = 1;  // the row of English

// The text of a key in a language row; a row outside the table reads Spanish, as the caller does.
const char* Texto(Clave clave, int idioma);
// The text with each '#' replaced by the next of `valores`.
std::string Con(Clave clave, int idioma, std::initializer_list<std::string_view> valores);
// An ordinal number as written in a language row: "47.ª", "47th", "47e".
std::string Ordinal(int n, int idioma);
// The row of a device language by its English name; a language the game does not speak reads
// English, and none known ("Unknown") Spanish.
int FilaDe(std::string_view englishName);
// The language row the player reads: the one stored, or before any was chosen, the device's.
int FilaElegida(eng::Store& store, std::string_view deviceLanguage);
// Whether a text shown on screen is made of the row's texts, numbers and symbols aside: the
// whole of it, or each part between separators ("·", "/", "(", ")", ":", new lines). A '#' of a
// text stands for a number or for another of the row's texts ("row #" reads "row 5").
bool DelIdioma(std::string_view visto, int idioma);

}  // namespace textos
