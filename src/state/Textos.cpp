/*
 * Keeps the game's texts in a compile-time table, fills in their '#' slots, and can tell whether a
 * text seen on screen is built from one language's column. Texto indexes the table directly by
 * key, which static asserts on the row order make valid, and Con and Ordinal build on it. The
 * check runs the other way: DelIdioma splits the text into lines and parts, Entera compares each
 * one with the column, and Casa fills slots by calling Entera again. These share a map of results
 * that lives for one DelIdioma call. FilaDe and FilaElegida choose the language row.
 */
#include "state/Textos.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "state/Keys.h"

namespace textos {

namespace {

// Must agree with the order of the strings in kTabla and with the 2 that FilaDe returns for
// "French". Ordinal relies on it.
constexpr int kFrances = 2;

// Texto finds a row by its position and never reads `clave`. Only EnOrden does, to prove at
// compile time that position and key agree.
struct Fila {
    Clave clave;
    // Indexed by language row. A row given fewer than kIdiomas strings would still compile and
    // hold null pointers, which neither Con nor Forma can read. Con fills slots from left to
    // right, so the translations of a key must keep their '#' in the same order.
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
    // Each call said in the chosen language, then in a second one.
    {Clave::SegundoIdioma, {"SEGUNDO IDIOMA", "SECOND LANGUAGE", "DEUXIÈME LANGUE", "SEGUNDO IDIOMA"}},
    {Clave::SinSegundo, {"NINGUNO", "NONE", "AUCUNE", "NENHUM"}},
    {Clave::Bombo, {"Bombo", "Drum", "Tambour", "Globo"}},
    // Read the same everywhere, as on a switch or a television.
    {Clave::Apagado, {"OFF", "OFF", "OFF", "OFF"}},
    {Clave::Vale, {"OK", "OK", "OK", "OK"}},
    {Clave::Tele, {"TV", "TV", "TV", "TV"}},
    {Clave::VerBombo, {"TV\nBOMBO", "TV\nDRUM", "TV\nBOULES", "TV\nGLOBO"}},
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
    {Clave::Recuperada, {"recuperada", "recovered", "récupérée", "recuperada"}},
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
    {Clave::ModoSerie, {"Cartón", "Serial", "Carton", "Cartela"}},
    {Clave::ModoNumeros, {"Números", "Numbers", "Numéros", "Números"}},
    {Clave::ModoSemilla, {"Serie", "Set", "Série", "Série"}},
    {Clave::Libre, {"LIBRE", "FREE", "LIBRE", "LIVRE"}},
    {Clave::PideSerie,
     {"Escribe el número de un cartón y pulsa OK", "Type a card's serial, then OK",
      "Tapez le numéro d'un carton, puis OK", "Digite o número de uma cartela e toque OK"}},
    {Clave::PideNumeros75,
     {"Escribe los # números del cartón fila a fila, sin el centro libre, y OK tras cada uno",
      "Type the card's # numbers row by row, past the free centre, OK after each",
      "Tapez les # numéros du carton ligne par ligne, sans la case libre du centre, OK après chacun",
      "Digite os # números da cartela linha a linha, sem o centro livre, OK após cada um"}},
    {Clave::PideNumeros90,
     {"Escribe los # números del cartón fila a fila, y OK tras cada uno",
      "Type the card's # numbers row by row, OK after each",
      "Tapez les # numéros du carton ligne par ligne, OK après chacun",
      "Digite os # números da cartela linha a linha, OK após cada um"}},
    {Clave::PideSemilla,
     {"Escribe la semilla impresa en los cartones y pulsa OK", "Type the seed printed on the cards, then OK",
      "Tapez la graine imprimée sur les cartons, puis OK",
      "Digite a semente impressa nas cartelas e toque OK"}},
    {Clave::PideNumero,
     {"escribe un número y pulsa OK", "type a number, then OK", "tapez un numéro, puis OK",
      "digite um número e toque OK"}},
    {Clave::NumeroQuitado,
     {"Número # quitado", "Number # taken back", "Numéro # retiré", "Número # retirado"}},
    {Clave::NumeroDe,
     {"El # es el número # de #", "# is number # of #", "Le # est le numéro # sur #",
      "O # é o número # de #"}},
    {Clave::CartonesDe,
     {"Cartones de # bolas", "Cards of # balls", "Cartons de # boules", "Cartelas de # bolas"}},
    {Clave::SerieEnJuego,
     {"Serie # en juego: escribe el número de un cartón y pulsa OK",
      "Set # in play: type a card's serial, then OK", "Série # en jeu : tapez le numéro d'un carton, puis OK",
      "Série # em jogo: digite o número de uma cartela e toque OK"}},
    {Clave::SerieYBolas, {"Serie #, # bolas", "Set #, # balls", "Série #, # boules", "Série #, # bolas"}},
    {Clave::SemillaGuardadaMala,
     {"La CartonesSemilla guardada no es una semilla: \"#\"",
      "The stored CartonesSemilla is not a seed: \"#\"",
      "La CartonesSemilla gardée n'est pas une graine : « # »",
      "A CartonesSemilla guardada não é uma semente: \"#\""}},
    {Clave::PdfDe,
     {"PDF de # cartones: #", "PDF of # cards: #", "PDF de # cartons : #", "PDF de # cartelas: #"}},
    {Clave::Impresos,
     {"Los cartones de la serie están en #", "The set's cards are printed to #",
      "Les cartons de la série sont dans #", "As cartelas da série estão em #"}},
    {Clave::TusDescargas,
     {"tus descargas (#)", "your downloads (#)", "vos téléchargements (#)", "seus downloads (#)"}},
    {Clave::DescargaRechazada,
     {"el navegador rechazó la descarga de #", "the browser refused the download of #",
      "le navigateur a refusé le téléchargement de #", "o navegador recusou o download de #"}},
    {Clave::SinSerieQueImprimir,
     {"no hay serie que imprimir: escribe una semilla en Serie",
      "no set in play to print: type a seed in Set", "aucune série à imprimer : tapez une graine dans Série",
      "nenhuma série para imprimir: digite uma semente em Série"}},
    {Clave::SinSerie,
     {"no hay serie en juego: escribe en Serie la semilla impresa en los cartones",
      "no set in play: type the seed printed on the cards in Set",
      "aucune série en jeu : tapez dans Série la graine imprimée sur les cartons",
      "nenhuma série em jogo: digite em Série a semente impressa nas cartelas"}},
    {Clave::NoEsNumeroDeBola,
     {"no es el número de una bola: \"#\"", "not a ball's number: \"#\"", "pas un numéro de boule : « # »",
      "não é o número de uma bola: \"#\""}},
    {Clave::SemillaEntera,
     {"la semilla de una serie es un número entero, como está impresa en sus cartones",
      "a set's seed is a whole number, as printed on its cards",
      "la graine d'une série est un nombre entier, comme imprimé sur ses cartons",
      "a semente de uma série é um número inteiro, como impresso nas suas cartelas"}},
    {Clave::SerieConGuion,
     {"un número de cartón son cifras y un guion, como 12-7: \"#\"",
      "a serial is digits and a dash, as 12-7: \"#\"",
      "un numéro de carton s'écrit en chiffres avec un tiret, comme 12-7 : « # »",
      "um número de cartela são algarismos e um hífen, como 12-7: \"#\""}},
    {Clave::SerieYCifra,
     {"un número de cartón es su número y una cifra de control, como 12-7: \"#\"",
      "a serial is a card number and a check digit, as 12-7: \"#\"",
      "un numéro de carton est son rang et un chiffre de contrôle, comme 12-7 : « # »",
      "um número de cartela é o seu número e um dígito de controle, como 12-7: \"#\""}},
    {Clave::NoHayCarton,
     {"no hay cartón # en la serie # de # bolas", "no card # in the set # of # balls",
      "pas de carton # dans la série # de # boules", "nenhuma cartela # na série # de # bolas"}},
    {Clave::LlevaNumeros,
     {"un cartón de # bolas lleva # números", "a card of # balls holds # numbers",
      "un carton de # boules porte # numéros", "uma cartela de # bolas tem # números"}},
    {Clave::LlevaNumerosNo,
     {"un cartón de # bolas lleva # números, no #", "a card of # balls holds # numbers, not #",
      "un carton de # boules porte # numéros, pas #", "uma cartela de # bolas tem # números, não #"}},
    {Clave::TieneCasillasNo,
     {"un cartón de # bolas tiene # casillas, no #", "a card of # balls has # cells, not #",
      "un carton de # boules a # cases, pas #", "uma cartela de # bolas tem # casas, não #"}},
    {Clave::NoEsBolaDe,
     {"el # no es una bola de #", "# is not a ball of #", "le # n'est pas une boule de #",
      "o # não é uma bola de #"}},
    {Clave::TecleadoDosVeces,
     {"el # está tecleado dos veces", "# is typed twice", "le # est tapé deux fois",
      "o # foi digitado duas vezes"}},
    {Clave::FilaYColumna, {"fila #, #", "row #, #", "ligne #, #", "linha #, #"}},
    {Clave::CentroLibre,
     {"#: el centro es libre, no #", "#: the centre is free, not #", "# : le centre est libre, pas #",
      "#: o centro é livre, não #"}},
    {Clave::CasillaVacia,
     {"#: la casilla está vacía", "#: the cell is empty", "# : la case est vide", "#: a casa está vazia"}},
    {Clave::NoEstaEn,
     {"#: el # no está en #", "#: # is not in #", "# : le # n'est pas dans #", "#: o # não está em #"}},
    {Clave::DosVecesEnCarton,
     {"#: el # está dos veces en el cartón", "#: # is on the card twice",
      "# : le # est deux fois sur le carton", "#: o # está duas vezes na cartela"}},
    {Clave::FilaLleva,
     {"la fila # lleva # números, no 5", "row # holds # numbers, not 5", "la ligne # porte # numéros, pas 5",
      "a linha # tem # números, não 5"}},
    {Clave::AmbosEn,
     {"fila #: el # y el # están los dos en #", "row #: # and # are both in #",
      "ligne # : le # et le # sont tous deux dans #", "linha #: o # e o # estão ambos em #"}},
    {Clave::NingunNumeroEn,
     {"ningún número en la #", "no number in #", "aucun numéro dans la #", "nenhum número na #"}},
    {Clave::CartonTecleado, {"El cartón tecleado", "The card typed", "Le carton tapé", "A cartela digitada"}},
    {Clave::CartonSerie, {"Cartón #", "Card #", "Carton #", "Cartela #"}},
    {Clave::SinJugada,
     {"#: ninguna jugada completa · # de # números marcados · bolas sacadas: #",
      "#: no pattern complete · # of # numbers marked · balls drawn: #",
      "# : aucune figure complète · # numéros sur # marqués · boules tirées : #",
      "#: nenhuma figura completa · # de # números marcados · bolas sorteadas: #"}},
    {Clave::Bingo, {"¡Bingo! #: #", "Bingo! #: #", "Bingo ! # : #", "Bingo! #: #"}},
    // The pattern, the number that completed it and when it was drawn: never read as one number.
    {Clave::JugadaCon,
     {"# al salir el número #, la # bola", "#, completed by number #, the # ball drawn",
      "# au tirage du numéro #, la # boule", "# ao sair o número #, a # bola"}},
    {Clave::NoCantada,
     {"No se cantó a tiempo · bolas sacadas después: #", "Not called then · balls drawn since: #",
      "Pas annoncé à temps · boules tirées depuis : #", "Não cantado a tempo · bolas sorteadas depois: #"}},
    {Clave::CantoATiempo, {"a tiempo", "in time", "à temps", "a tempo"}},
    {Clave::CantoTarde,
     {"tarde, tras la bola #", "late, after ball #", "en retard, après la boule #",
      "atrasado, depois da bola #"}},
    {Clave::CantoSinJugada,
     {"el cartón # no tiene jugada", "card # has no pattern", "le carton # n'a aucune figure",
      "a cartela # não tem figura"}},
    {Clave::CantoSinCarton,
     {"no hay cartón # en el juego", "no card # in this game's set", "pas de carton # dans le jeu",
      "não há cartela # no jogo"}},
    {Clave::BingoDe, {"¡Bingo! — #", "Bingo! — #", "Bingo ! — #", "Bingo! — #"}},
    {Clave::Jugadores, {"JUGADORES", "PLAYERS", "JOUEURS", "JOGADORES"}},
    {Clave::SalaTelefonos,
     {"Teléfonos en la sala: #", "Phones in the room: #", "Téléphones dans la salle : #",
      "Celulares na sala: #"}},
    {Clave::SalaCerrada,
     {"La sala de jugadores está cerrada", "The players' room is closed", "La salle des joueurs est fermée",
      "A sala dos jogadores está fechada"}},
    {Clave::Qr, {"QR", "QR", "QR", "QR"}},
    {Clave::Fila, {"fila #", "row #", "ligne #", "linha #"}},
    {Clave::Columna, {"columna #", "column #", "colonne #", "coluna #"}},
    {Clave::Diagonal, {"diagonal", "diagonal", "diagonale", "diagonal"}},
    {Clave::CuatroEsquinas, {"cuatro esquinas", "four corners", "quatre coins", "quatro cantos"}},
    {Clave::CartonLleno, {"cartón lleno", "full card", "carton plein", "cartela cheia"}},
    {Clave::UnaLinea, {"línea", "one line", "une ligne", "uma linha"}},
    {Clave::DosLineas, {"dos líneas", "two lines", "deux lignes", "duas linhas"}},
    {Clave::Lleno90, {"bingo", "full house", "carton plein", "bingo"}},
    {Clave::OrdinalUno, {"#.ª", "#st", "#re", "#.ª"}},
    {Clave::OrdinalDos, {"#.ª", "#nd", "#e", "#.ª"}},
    {Clave::OrdinalTres, {"#.ª", "#rd", "#e", "#.ª"}},
    {Clave::Ordinal, {"#.ª", "#th", "#e", "#.ª"}},
};

// Counted from the table itself, so it doubles as the upper bound for keys in Texto.
constexpr int kFilas = static_cast<int>(sizeof kTabla / sizeof kTabla[0]);
// The keys number from 0 without gaps, so kCuantas equals how many there are. A key added to the
// enum without a row here stops the build instead of making Texto read a wrong row.
static_assert(kFilas == static_cast<int>(Clave::kCuantas), "a text for every key");

// Compares each row's key with its index. The count alone would accept two swapped rows, or one
// key doubled and another left out; with this check as well, each key has exactly one row, at its
// own number.
constexpr bool EnOrden() {
    for (int i = 0; i < kFilas; ++i)
        if (static_cast<int>(kTabla[i].clave) != i) return false;
    return true;
}
// Texto's direct indexing depends on this. A new key must go at the same place in the enum and in
// the table.
static_assert(EnOrden(), "the table's rows follow the keys");

// The cast matters: std::isalpha is undefined for a negative char, which the bytes of accented
// letters can be. In the "C" locale those bytes are not letters, so only plain A to Z and a to z
// count towards a word.
bool Letra(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

// Each run of digits as one '#', and the spaces at both ends dropped.
std::string Forma(std::string_view s) {
    // Shown texts and table texts both go through here, so a filled slot and an empty one look
    // alike: "row 5" and "row #" both give "row #", and "12-7" gives "#-#".
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (std::isdigit(static_cast<unsigned char>(s[i]))) {
            // A digit next to an existing '#' is absorbed, so "90" leaves one mark, not two. A
            // digit written out in a table text, as in "not 5", becomes a '#' too and then matches
            // like a slot.
            if (out.empty() || out.back() != '#') out += '#';
            continue;
        }
        out += s[i];
    }
    // Pieces cut at a separator keep the spaces around it, and some table texts start with a
    // space. Only the ends are trimmed; spaces and new lines inside must still match exactly.
    const auto a = out.find_first_not_of(" \n");
    const auto b = out.find_last_not_of(" \n");
    // An empty or blank text has no first character to keep. Without this test, substr would get
    // npos as its start and throw.
    return a == std::string::npos ? std::string() : out.substr(a, b - a + 1);
}

// Declared ahead because Casa and Entera call each other: a slot may hold a text that has slots of
// its own.
bool Entera(std::string_view visto, int idioma, std::map<std::string, bool>* vistos);

// Whether a shown text in its form matches a table text's form, where each '#' of the table's
// stands for a run of digits or for any other whole text of the row.
bool Casa(std::string_view visto, std::string_view tabla, int idioma, std::map<std::string, bool>* vistos) {
    // Each call deals with the first slot only and leaves the rest of both texts to a recursive
    // call.
    const std::size_t hueco = tabla.find('#');
    // With no slot left the remainders must be equal. This also ends the recursion: once a final
    // slot has taken everything, two empty views meet here and match.
    if (hueco == std::string_view::npos) return visto == tabla;
    // The literal before the slot must stand at the very start of the shown text. If the shown
    // text is shorter, substr returns less and the comparison fails, so the remove_prefix below
    // never passes its end.
    if (visto.substr(0, hueco) != tabla.substr(0, hueco)) return false;
    visto.remove_prefix(hueco);
    // One more than the literal, to step over the '#' itself.
    tabla.remove_prefix(hueco + 1);
    // Where the piece may end: before the table's next literal, found in the shown text.
    const std::string_view siguiente = tabla.substr(0, tabla.find('#'));
    // Starting at 1 means a slot never matches nothing. Each failed try moves on by one, so a
    // literal that also occurs inside the value does not spoil the match: a later place is tried
    // next.
    for (std::size_t fin = 1; fin <= visto.size(); ++fin) {
        // When the slot ends the table text, or another '#' follows at once, there is no literal
        // to look for, and each length is tried in turn.
        if (!siguiente.empty()) {
            // Jumps straight to the next place where the literal occurs. If it occurs no more, no
            // longer piece can work either.
            fin = visto.find(siguiente, fin);
            if (fin == std::string_view::npos) return false;
        }
        const std::string_view pieza = visto.substr(0, fin);
        // Take "row 3, N: the centre is free, not 5" against "#: the centre is free, not #". The
        // first piece is "row #, N", which Entera matches with "row #, #", since the lone N counts
        // as a symbol. The rest then matches the literal, and the last '#' fills the second slot.
        if ((pieza == "#" || Entera(pieza, idioma, vistos)) && Casa(visto.substr(fin), tabla, idioma, vistos))
            return true;
    }
    return false;
}

// Tells whether the text as a whole is one text of the column, slots filled, or has no word in it
// at all. `idioma` must already be a valid row, as it indexes the table unchecked; DelIdioma sees
// to that.
bool Entera(std::string_view visto, int idioma, std::map<std::string, bool>* vistos) {
    const std::string forma = Forma(visto);
    // A lone letter (a column's, a ball's) is a symbol: only a run of two makes a word.
    bool palabra = false;
    // Starts at 1 to look at neighbours in pairs, so empty and one-character forms never enter the
    // loop.
    for (std::size_t i = 1; i < forma.size(); ++i)
        palabra = palabra || (Letra(forma[i - 1]) && Letra(forma[i]));
    // Numbers, symbols, lone letters and empty pieces belong to every language. PorPartes needs
    // this for the empty parts beside a separator, and Casa for values such as "#-#".
    if (!palabra) return true;
    // Results are kept by form, so "row 5" and "row 7" share one entry. They hold for a single
    // language, so a map must not be reused with another `idioma`.
    if (auto it = vistos->find(forma); it != vistos->end()) return it->second;
    (*vistos)[forma] = false;  // a text never stands inside itself
    bool casa = false;
    // The column goes through Forma as well, so both sides are compared in the same shape. Once a
    // row matches, `casa` short-circuits the remaining comparisons.
    for (const Fila& f : kTabla)
        if (!casa && Casa(forma, Forma(f.en[idioma]), idioma, vistos)) casa = true;
    (*vistos)[forma] = casa;
    return casa;
}

// Whether each part of a line between separators is a text of the row.
bool PorPartes(std::string_view linea, int idioma, std::map<std::string, bool>* vistos) {
    // The whole line goes first because some texts contain separators themselves, such as "drawn /
    // left to the pause", whose halves are no texts on their own.
    if (Entera(linea, idioma, vistos)) return true;
    // Kept as strings, not chars, because "·" takes more than one byte in UTF-8; the step past a
    // cut therefore uses the separator's own length.
    static constexpr std::string_view kCortes[] = {"·", "/", "(", ")", ":"};
    std::size_t desde = 0;
    while (desde <= linea.size()) {
        // Defaults to the end of the line, which the last part runs up to when no separator is
        // left.
        std::size_t corte = linea.size(), largo = 0;
        for (std::string_view c : kCortes) {
            const std::size_t at = linea.find(c, desde);
            // Keeps the nearest separator of all. A separator that is not found gives npos, which
            // is never smaller, so it changes nothing.
            if (at < corte) corte = at, largo = c.size();
        }
        // One foreign part rejects the line. "(row 5)" is cut into "", "row 5" and "": the empty
        // ones pass as wordless and the middle one matches "row #".
        if (!Entera(linea.substr(desde, corte - desde), idioma, vistos)) return false;
        // This is the usual way out of the loop. A separator at the very end leaves `desde` equal
        // to the size, which gives one last empty part before stopping here.
        if (corte == linea.size()) break;
        desde = corte + largo;
    }
    return true;
}

}  // namespace

// The pointer refers to a string literal, so it stays valid for the whole run and the caller must
// not free it.
const char* Texto(Clave clave, int idioma) {
    const int k = static_cast<int>(clave);
    // Also covers kCuantas, which equals kFilas. The result is an empty text, not null, so Con can
    // walk it without a test.
    if (k < 0 || k >= kFilas) return "";
    return kTabla[k].en[idioma >= 0 && idioma < kIdiomas ? idioma : 0];
}

// Con(Clave::BolaDe, kIngles, {"5", "90"}) gives "Ball 5 of 90". With too few values the remaining
// '#' stay as they are, and surplus values are ignored. A '#' inside a value is copied and not
// filled again, because only the table text is scanned.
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

std::string Ordinal(int n, int idioma) {
    Clave clave = Clave::Ordinal;
    // 11, 12 and 13 keep "th" in every hundred, hence the test on n % 100: 21 gives "21st" and 112
    // gives "112th". Spanish and Portuguese need no case, as their ordinal rows are all the same.
    if (idioma == kIngles && (n % 100 < 11 || n % 100 > 13)) {
        if (n % 10 == 1) clave = Clave::OrdinalUno;
        if (n % 10 == 2) clave = Clave::OrdinalDos;
        if (n % 10 == 3) clave = Clave::OrdinalTres;
    }
    if (idioma == kFrances && n == 1) clave = Clave::OrdinalUno;  // "1re": the first ball
    // The temporary string lives until the full expression ends, so the view to it in the list
    // stays valid while Con runs.
    return Con(clave, idioma, {std::to_string(n)});
}

// Names are compared exactly, case included. The result is always a valid row of the table.
int FilaDe(std::string_view englishName) {
    // No language known at all: the game's own.
    if (englishName == "Spanish" || englishName == "Unknown") return 0;
    if (englishName == "French") return 2;
    if (englishName == "Portuguese") return 3;
    // "English" has no test of its own and arrives here with the unsupported languages, as does an
    // empty name.
    return 1;
}

int FilaElegida(eng::Store& store, std::string_view deviceLanguage) {
    // Row 0 is Spanish, so a 0 in IdiomaSelec alone cannot tell a choice from no choice. The
    // device decides only while PrimeraCargaIdioma reads 0 too; a stored 2 wins even then.
    if (keys::GetInt(store, keys::PrimeraCargaIdioma) == 0 && keys::GetInt(store, keys::IdiomaSelec) == 0)
        return FilaDe(deviceLanguage);
    // Handed back as stored, without a range check. Texto reads a row outside the table as
    // Spanish, while DelIdioma answers false for it.
    return keys::GetInt(store, keys::IdiomaSelec);
}

// True does not mean that the text belongs to this language alone: "OFF" and plain numbers pass
// for each valid row.
bool DelIdioma(std::string_view visto, int idioma) {
    if (idioma < 0 || idioma >= kIdiomas) return false;
    // Made anew for each call, which keeps one language's results away from another's.
    std::map<std::string, bool> vistos;
    // The whole text goes first because some texts span several lines, such as "PHOTO\nTEXT", and
    // their single lines need not be texts themselves.
    if (Entera(visto, idioma, &vistos)) return true;
    // Line by line, and a line that is no text whole, part by part.
    std::size_t linea = 0;
    while (linea <= visto.size()) {
        // Without a further new line find gives npos, and the minimum turns that into the end of
        // the text.
        const std::size_t fin = std::min(visto.find('\n', linea), visto.size());
        if (!PorPartes(visto.substr(linea, fin - linea), idioma, &vistos)) return false;
        // Steps over the new line. After the last line this passes the size and ends the loop; a
        // text ending in a new line gets one more, empty line, which passes.
        linea = fin + 1;
    }
    return true;
}

}  // namespace textos
