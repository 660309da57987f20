/*
 * Holds the caption tables for the two card sets, indexed directly by card number. CardArt picks a
 * table through Of and reads the row of the card it is painting, splitting the text at spaces and
 * shrinking it to fit under the picture. The position of a string is therefore its only link to a
 * card: inserting or removing a row renames every card after it, while editing a row in place
 * touches one card. The text itself is no key, as "Genio" stands at both 42 and 63 of the normal
 * table.
 */
#include "art/CardCaptions.h"

namespace pictures {

// The table is a function-local static, built on the first call and kept until the program ends,
// so callers can hold the reference and code running during static initialisation can call this
// too.
const std::vector<std::string>& CardCaptions::Normal() {
    // Must hold kNormalCards + 1 = 101 rows, because CardArt counts cards by that constant and
    // indexes here without a bounds check. The numbers at the line ends give the row they stand
    // beside, so "Gato Bandido" is card 10; keep them in step when rows change.
    static const std::vector<std::string> rows = {
        "Nulo",
        "Pan El Alegre",
        "Santa",
        "Tanque Barril",
        "Nessie",
        "Suprebláster",  // 5
        "Capitán Ancla",
        "Dragón Dormilón",
        "Reina Luna",
        "Robot Tuerca",
        "Gato Bandido",  // 10
        "Sirena Azul",
        "Caballero Torpe",
        "Bruja Piruleta",
        "Pirata Patapalo",
        "Mago Merlín",  // 15
        "Oso Polar",
        "Hada Madrina",
        "Rey Sol",
        "Vaquero Solitario",
        "Momia Feliz",  // 20
        "Ninja Sombra",
        "Yeti",
        "Búho Sabio",
        "Princesa Valiente",
        "Cohete Veloz",  // 25
        "Tortuga Anciana",
        "Fantasma Tímido",
        "Zorro Astuto",
        "Gigante Bonachón",
        "Duende Verde",  // 30
        "Sapo Cantor",
        "Espantapájaros",
        "Abuela Tejedora",
        "Unicornio",
        "Caracol Lento",  // 35
        "Bombero Valiente",
        "Castillo Encantado",
        "Vampiro Goloso",
        "Payaso Risueño",
        "León Dormido",  // 40
        "Barco Fantasma",
        "Genio",
        "Chef Pimienta",
        "Ratón Explorador",
        "Minotauro",  // 45
        "Astronauta",
        "Tiburón Hambriento",
        "Bailarina",
        "Cíclope",
        "Lobo Aullador",  // 50
        "Doctor Chispas",
        "Calavera Catrina",
        "Pingüino Patoso",
        "Elefante Memorioso",
        "Arquera Certera",  // 55
        "Fénix",
        "Detective Lupa",
        "Hormiga Obrera",
        "Volcán Rugiente",
        "Marciano",  // 60
        "Dama Del Lago",
        "Cangrejo Gruñón",
        "Genio",
        "Trol Del Puente",
        "Loro Parlanchín",  // 65
        "Samurái",
        "Camaleón",
        "Grifo Dorado",
        "Sheriff Estrella",
        "Medusa",  // 70
        "Panda Perezoso",
        "Trompetista",
        "Kraken",
        "Abeja Reina",
        "Profe Caleb",  // 75
        "Jirafa Curiosa",
        "Gnomo Jardinero",
        "Pulpo Pintor",
        "Centauro",
        "Caballo De Troya",  // 80
        "Bufón Del Rey",
        "Serpiente Emplumada",
        "Dinosaurio",
        "Luchador Enmascarado",
        "Osa Mayor",  // 85
        "Hechicero Oscuro",
        "Rana Princesa",
        "Muñeco De Nieve",
        "Cartero Veloz",
        "Frida",  // 90
        "Mono Travieso",
        "Esfinge",
        "Jardinera",
        "Cuervo Mensajero",
        "Gallo Madrugador",  // 95
        "Tren Fantasma",
        "Ballena Cantora",
        "Domador De Leones",
        "Gólem De Piedra",
        "Rodolfo Majestuoso",  // 100
    };
    return rows;
}

// Independent of the normal table: the same number names a different card here, so card 1 is
// "Pocahontas" in gold and "Pan El Alegre" in the normal set.
const std::vector<std::string>& CardCaptions::Gold() {
    // Must hold kGoldCards + 1 = 102 rows, one more than the normal table; the last, "Ninfa", is
    // card 101 and has no normal counterpart. The placeholder in row 0 is what makes card n land
    // on row n, so it has to stay although CardArt starts painting at card 1.
    static const std::vector<std::string> rows = {
        "Nulo",
        "Pocahontas",
        "Amo De Monedas",
        "Ultimo Cofre",
        "Planta Jurásica",
        "Sherlock",  // 5
        "Corona Perdida",
        "Cáliz Sagrado",
        "Faraón Dorado",
        "Espada Del Rey",
        "Lámpara Mágica",  // 10
        "Dragón De Oro",
        "Mapa Del Tesoro",
        "Reloj Eterno",
        "Cisne Real",
        "Anillo De Rubí",  // 15
        "Emperatriz",
        "Escarabajo Sagrado",
        "Llave Maestra",
        "Galeón Hundido",
        "Rey Midas",  // 20
        "Brújula Encantada",
        "Pavo Real",
        "Trono De Cristal",
        "Estrella Fugaz",
        "Caballero Dorado",  // 25
        "Perla Gigante",
        "Templo Escondido",
        "Tigre Blanco",
        "Arpa Celestial",
        "Sultán",  // 30
        "Huevo De Oro",
        "Cofre Del Pirata",
        "Diosa Luna",
        "Halcón Real",
        "Piedra Lunar",  // 35
        "Gran Visir",
        "Unicornio Dorado",
        "Espejo Mágico",
        "Máscara Azteca",
        "Cetro Real",  // 40
        "León De Oro",
        "Reina De Corazones",
        "Ídolo De Jade",
        "Alfombra Voladora",
        "Gema Del Desierto",  // 45
        "Caballo Alado",
        "Hechicera",
        "Cofre De Plata",
        "Tiara De Diamantes",
        "Oráculo",  // 50
        "Ciudad Perdida",
        "Trébol De Cuatro",
        "Campana De Oro",
        "Vikingo",
        "Cuerno De Caza",  // 55
        "Moneda Antigua",
        "Guardián Del Tesoro",
        "Mariposa Monarca",
        "Zafiro Azul",
        "Duquesa",  // 60
        "Pirámide",
        "Ámbar Antiguo",
        "Dragón Esmeralda",
        "Gladiador",
        "Ave Del Paraíso",  // 65
        "Sol Inca",
        "Copa Del Campeón",
        "Marajá",
        "Rosa Eterna",
        "Minero Afortunado",  // 70
        "Lingote",
        "Pegaso",
        "Escudo Real",
        "Sirena Dorada",
        "Pájaro De Fuego",  // 75
        "Alquimista",
        "Ballesta Real",
        "Cofre Del Rey",
        "Mina De Oro",
        "Princesa Del Nilo",  // 80
        "Mosquetero",
        "Leviatán",
        "Conde",
        "Búho De Oro",
        "Dama De Jade",  // 85
        "Cristal De Roca",
        "Caravana",
        "Corsario",
        "Tótem Sagrado",
        "Cantimplora",  // 90
        "Jinete Del Viento",
        "Diamante Rosa",
        "Zar",
        "Cuerno De La Abundancia",
        "Salamandra",  // 95
        "Tesoro Sumergido",
        "Arcángel",
        "Lobo De Plata",
        "Marqués",
        "Estrella Polar",  // 100
        "Ninfa",
    };
    return rows;
}

}  // namespace pictures
