/*
 * Holds the card captions as eight tables, a normal and a gold one in each of four languages, and
 * picks between them by set and language number. A table is indexed directly by card number, with
 * a placeholder in row 0, so the row order is the only link between a card and its name. The
 * tables are built when first asked for and then stay in memory, and callers get references to
 * them rather than copies. In chooses among the translated tables and leaves every other language
 * number to Of, while Normal and Gold return the Spanish ones directly.
 */
#include "art/CardCaptions.h"

namespace pictures {

namespace {

// The captions on screen in English, French and Portuguese, row for row with the Spanish names.
const std::vector<std::string>& NormalEn() {
    // The table has 101 rows: the placeholder and cards 1 to 100. The numbers at the ends of rows
    // mark every fifth card, so card 23 is found three rows below the mark for 20. A new row in
    // the middle would shift every later caption to the wrong card and put the marks out of step.
    // Each row needs its comma: without one, the compiler joins two neighbouring strings into one
    // caption and the rest of the table moves up by one.
    static const std::vector<std::string> rows = {
        "Null",
        "Cheerful Bread",
        "Santa",
        "Barrel Tank",
        "Nessie",
        "Superblaster",  // 5
        "Captain Anchor",
        "Sleepy Dragon",
        "Moon Queen",
        "Nut Robot",
        "Bandit Cat",  // 10
        "Blue Mermaid",
        "Clumsy Knight",
        "Lollipop Witch",
        "Peg-Leg Pirate",
        "Merlin The Wizard",  // 15
        "Polar Bear",
        "Fairy Godmother",
        "Sun King",
        "Lonely Cowboy",
        "Happy Mummy",  // 20
        "Shadow Ninja",
        "Yeti",
        "Wise Owl",
        "Brave Princess",
        "Speedy Rocket",  // 25
        "Old Tortoise",
        "Shy Ghost",
        "Cunning Fox",
        "Kind Giant",
        "Green Goblin",  // 30
        "Singing Toad",
        "Scarecrow",
        "Knitting Granny",
        "Unicorn",
        "Slow Snail",  // 35
        "Brave Firefighter",
        "Enchanted Castle",
        "Greedy Vampire",
        "Smiling Clown",
        "Sleeping Lion",  // 40
        "Ghost Ship",
        "Genie",
        "Chef Pepper",
        "Explorer Mouse",
        "Minotaur",  // 45
        "Astronaut",
        "Hungry Shark",
        "Ballerina",
        "Cyclops",
        "Howling Wolf",  // 50
        "Doctor Sparks",
        "Catrina Skull",
        "Clumsy Penguin",
        "Elephant Never Forgets",
        "Sharp Archer",  // 55
        "Phoenix",
        "Detective Lens",
        "Worker Ant",
        "Roaring Volcano",
        "Martian",  // 60
        "Lady Of The Lake",
        "Grumpy Crab",
        "Genie",
        "Bridge Troll",
        "Chatty Parrot",  // 65
        "Samurai",
        "Chameleon",
        "Golden Griffin",
        "Star Sheriff",
        "Medusa",  // 70
        "Lazy Panda",
        "Trumpeter",
        "Kraken",
        "Queen Bee",
        "Teacher Caleb",  // 75
        "Curious Giraffe",
        "Gardener Gnome",
        "Painter Octopus",
        "Centaur",
        "Trojan Horse",  // 80
        "King's Jester",
        "Feathered Serpent",
        "Dinosaur",
        "Masked Wrestler",
        "Great Bear",  // 85
        "Dark Sorcerer",
        "Frog Princess",
        "Snowman",
        "Speedy Postman",
        "Frida",  // 90
        "Naughty Monkey",
        "Sphinx",
        "Gardener",
        "Messenger Crow",
        "Early Rooster",  // 95
        "Ghost Train",
        "Singing Whale",
        "Lion Tamer",
        "Stone Golem",
        "Majestic Rudolph",  // 100
    };
    // The reference stays valid until the program's statics are destroyed, so callers may keep it
    // instead of copying 101 strings. The vector is filled on the first call only, and the
    // language guarantees that this happens once even if several threads arrive together. It is
    // const, so no caller can alter the names another one sees.
    return rows;
}

// Rows line up with NormalEn by position, not by meaning or alphabet, so a translation may be
// reworded freely but has to stay in its row. Row 14 shows how far the wording can drift: "Peg-Leg
// Pirate" is two words in English, and "Pirate Jambe De Bois" is four here.
const std::vector<std::string>& NormalFr() {
    // CardArt::CaptionLines breaks text at whitespace only, so a hyphen or an apostrophe holds its
    // parts together. "Grand-Mère Tricoteuse" in row 33 can be split in just one place, and "Ninja
    // De L'Ombre" in row 21 in two. Little words are capitalised like the others, also after an
    // apostrophe; new rows should keep to that so the captions look alike.
    static const std::vector<std::string> rows = {
        "Nul",
        "Pain Joyeux",
        "Père Noël",
        "Char Tonneau",
        "Nessie",
        "Superblaster",  // 5
        "Capitaine Ancre",
        "Dragon Dormeur",
        "Reine Lune",
        "Robot Écrou",
        "Chat Bandit",  // 10
        "Sirène Bleue",
        "Chevalier Maladroit",
        "Sorcière Sucette",
        "Pirate Jambe De Bois",
        "Merlin L'Enchanteur",  // 15
        "Ours Polaire",
        "Bonne Fée",
        "Roi Soleil",
        "Cow-Boy Solitaire",
        "Momie Joyeuse",  // 20
        "Ninja De L'Ombre",
        "Yéti",
        "Hibou Sage",
        "Princesse Vaillante",
        "Fusée Rapide",  // 25
        "Vieille Tortue",
        "Fantôme Timide",
        "Renard Rusé",
        "Géant Débonnaire",
        "Lutin Vert",  // 30
        "Crapaud Chanteur",
        "Épouvantail",
        "Grand-Mère Tricoteuse",
        "Licorne",
        "Escargot Lent",  // 35
        "Pompier Courageux",
        "Château Enchanté",
        "Vampire Gourmand",
        "Clown Rieur",
        "Lion Endormi",  // 40
        "Vaisseau Fantôme",
        "Génie",
        "Chef Poivre",
        "Souris Exploratrice",
        "Minotaure",  // 45
        "Astronaute",
        "Requin Affamé",
        "Danseuse",
        "Cyclope",
        "Loup Hurleur",  // 50
        "Docteur Étincelle",
        "Crâne Catrina",
        "Pingouin Pataud",
        "Éléphant Mémoire",
        "Archère Précise",  // 55
        "Phénix",
        "Détective Loupe",
        "Fourmi Ouvrière",
        "Volcan Rugissant",
        "Martien",  // 60
        "Dame Du Lac",
        "Crabe Grognon",
        "Génie",
        "Troll Du Pont",
        "Perroquet Bavard",  // 65
        "Samouraï",
        "Caméléon",
        "Griffon Doré",
        "Shérif Étoile",
        "Méduse",  // 70
        "Panda Paresseux",
        "Trompettiste",
        "Kraken",
        "Reine Des Abeilles",
        "Prof Caleb",  // 75
        "Girafe Curieuse",
        "Gnome Jardinier",
        "Pieuvre Peintre",
        "Centaure",
        "Cheval De Troie",  // 80
        "Bouffon Du Roi",
        "Serpent À Plumes",
        "Dinosaure",
        "Catcheur Masqué",
        "Grande Ourse",  // 85
        "Sorcier Noir",
        "Grenouille Princesse",
        "Bonhomme De Neige",
        "Facteur Rapide",
        "Frida",  // 90
        "Singe Farceur",
        "Sphinx",
        "Jardinière",
        "Corbeau Messager",
        "Coq Matinal",  // 95
        "Train Fantôme",
        "Baleine Chanteuse",
        "Dompteur De Lions",
        "Golem De Pierre",
        "Rodolphe Majestueux",  // 100
    };
    return rows;
}

// Some names are spelled the same in every language, such as "Nessie" in row 4 and "Kraken" in row
// 73. They are still written out in each table, because In returns a whole table and a lookup
// never falls back to another language for a single row.
const std::vector<std::string>& NormalPt() {
    // A caption does not identify a card. "Gênio" stands in both row 42 and row 63, and the other
    // three normal tables repeat their word for it in the same two rows. Code that needs to know
    // which card it has must carry the number, since searching the table for a name would find
    // card 42 for both.
    static const std::vector<std::string> rows = {
        "Nulo",
        "Pão Alegre",
        "Papai Noel",
        "Tanque Barril",
        "Nessie",
        "Superblaster",  // 5
        "Capitão Âncora",
        "Dragão Dorminhoco",
        "Rainha Lua",
        "Robô Porca",
        "Gato Bandido",  // 10
        "Sereia Azul",
        "Cavaleiro Desastrado",
        "Bruxa Pirulito",
        "Pirata Perna De Pau",
        "Mago Merlim",  // 15
        "Urso Polar",
        "Fada Madrinha",
        "Rei Sol",
        "Vaqueiro Solitário",
        "Múmia Feliz",  // 20
        "Ninja Sombra",
        "Yeti",
        "Coruja Sábia",
        "Princesa Valente",
        "Foguete Veloz",  // 25
        "Tartaruga Anciã",
        "Fantasma Tímido",
        "Raposa Astuta",
        "Gigante Bonachão",
        "Duende Verde",  // 30
        "Sapo Cantor",
        "Espantalho",
        "Vovó Tricoteira",
        "Unicórnio",
        "Caracol Lento",  // 35
        "Bombeiro Valente",
        "Castelo Encantado",
        "Vampiro Guloso",
        "Palhaço Risonho",
        "Leão Adormecido",  // 40
        "Navio Fantasma",
        "Gênio",
        "Chef Pimenta",
        "Rato Explorador",
        "Minotauro",  // 45
        "Astronauta",
        "Tubarão Faminto",
        "Bailarina",
        "Ciclope",
        "Lobo Uivador",  // 50
        "Doutor Faísca",
        "Caveira Catrina",
        "Pinguim Trapalhão",
        "Elefante Memorioso",
        "Arqueira Certeira",  // 55
        "Fênix",
        "Detetive Lupa",
        "Formiga Operária",
        "Vulcão Rugidor",
        "Marciano",  // 60
        "Dama Do Lago",
        "Caranguejo Rabugento",
        "Gênio",
        "Troll Da Ponte",
        "Papagaio Falador",  // 65
        "Samurai",
        "Camaleão",
        "Grifo Dourado",
        "Xerife Estrela",
        "Medusa",  // 70
        "Panda Preguiçoso",
        "Trompetista",
        "Kraken",
        "Abelha Rainha",
        "Professor Caleb",  // 75
        "Girafa Curiosa",
        "Gnomo Jardineiro",
        "Polvo Pintor",
        "Centauro",
        "Cavalo De Troia",  // 80
        "Bobo Da Corte",
        "Serpente Emplumada",
        "Dinossauro",
        "Lutador Mascarado",
        "Ursa Maior",  // 85
        "Feiticeiro Sombrio",
        "Rã Princesa",
        "Boneco De Neve",
        "Carteiro Veloz",
        "Frida",  // 90
        "Macaco Travesso",
        "Esfinge",
        "Jardineira",
        "Corvo Mensageiro",
        "Galo Madrugador",  // 95
        "Trem Fantasma",
        "Baleia Cantora",
        "Domador De Leões",
        "Golem De Pedra",
        "Rodolfo Majestoso",  // 100
    };
    return rows;
}

// The gold set has its own names, and the same number means a different card than in the normal
// set: card 41 is "Golden Lion" here and "Ghost Ship" in NormalEn. The set and the number are
// therefore both needed to find a caption.
const std::vector<std::string>& GoldEn() {
    // This table has 102 rows, one more than a normal one: the placeholder and cards 1 to 101. The
    // last card, "Nymph", has no normal counterpart, so 101 is a valid index here but lies past
    // the end of NormalEn. The vector's operator[] does not check for that, so the caller has to
    // keep the number within the set's own count.
    static const std::vector<std::string> rows = {
        "Null",
        "Pocahontas",
        "Master Of Coins",
        "Last Chest",
        "Jurassic Plant",
        "Sherlock",  // 5
        "Lost Crown",
        "Holy Grail",
        "Golden Pharaoh",
        "King's Sword",
        "Magic Lamp",  // 10
        "Golden Dragon",
        "Treasure Map",
        "Eternal Clock",
        "Royal Swan",
        "Ruby Ring",  // 15
        "Empress",
        "Sacred Scarab",
        "Master Key",
        "Sunken Galleon",
        "King Midas",  // 20
        "Enchanted Compass",
        "Peacock",
        "Crystal Throne",
        "Shooting Star",
        "Golden Knight",  // 25
        "Giant Pearl",
        "Hidden Temple",
        "White Tiger",
        "Heavenly Harp",
        "Sultan",  // 30
        "Golden Egg",
        "Pirate's Chest",
        "Moon Goddess",
        "Royal Falcon",
        "Moonstone",  // 35
        "Grand Vizier",
        "Golden Unicorn",
        "Magic Mirror",
        "Aztec Mask",
        "Royal Sceptre",  // 40
        "Golden Lion",
        "Queen Of Hearts",
        "Jade Idol",
        "Flying Carpet",
        "Desert Gem",  // 45
        "Winged Horse",
        "Sorceress",
        "Silver Chest",
        "Diamond Tiara",
        "Oracle",  // 50
        "Lost City",
        "Four-Leaf Clover",
        "Golden Bell",
        "Viking",
        "Hunting Horn",  // 55
        "Ancient Coin",
        "Treasure Guardian",
        "Monarch Butterfly",
        "Blue Sapphire",
        "Duchess",  // 60
        "Pyramid",
        "Ancient Amber",
        "Emerald Dragon",
        "Gladiator",
        "Bird Of Paradise",  // 65
        "Inca Sun",
        "Champion's Cup",
        "Maharaja",
        "Eternal Rose",
        "Lucky Miner",  // 70
        "Gold Bar",
        "Pegasus",
        "Royal Shield",
        "Golden Mermaid",
        "Firebird",  // 75
        "Alchemist",
        "Royal Crossbow",
        "King's Chest",
        "Gold Mine",
        "Princess Of The Nile",  // 80
        "Musketeer",
        "Leviathan",
        "Count",
        "Golden Owl",
        "Jade Lady",  // 85
        "Rock Crystal",
        "Caravan",
        "Corsair",
        "Sacred Totem",
        "Canteen",  // 90
        "Wind Rider",
        "Pink Diamond",
        "Tsar",
        "Horn Of Plenty",
        "Salamander",  // 95
        "Sunken Treasure",
        "Archangel",
        "Silver Wolf",
        "Marquis",
        "North Star",  // 100
        "Nymph",
    };
    return rows;
}

// Same rows as GoldEn, card by card. As an example of a full lookup, In(true, 2)[31] comes to this
// table and yields "Œuf D'Or", where In(true, 1)[31] yields "Golden Egg".
const std::vector<std::string>& GoldFr() {
    // A caption holds plain single spaces and no line breaks. CardArt::CaptionLines returns a
    // caption that fits exactly as written, stray spaces included, and adds the line breaks itself
    // when it has to split one. The four words of "Trèfle À Quatre Feuilles" in row 52 give it
    // three ways to make two lines and three ways to make three, while "Passe-Partout" in row 18
    // has no whitespace and stays on one line at any width.
    static const std::vector<std::string> rows = {
        "Nul",
        "Pocahontas",
        "Maître Des Pièces",
        "Dernier Coffre",
        "Plante Jurassique",
        "Sherlock",  // 5
        "Couronne Perdue",
        "Saint Graal",
        "Pharaon Doré",
        "Épée Du Roi",
        "Lampe Magique",  // 10
        "Dragon D'Or",
        "Carte Au Trésor",
        "Horloge Éternelle",
        "Cygne Royal",
        "Bague De Rubis",  // 15
        "Impératrice",
        "Scarabée Sacré",
        "Passe-Partout",
        "Galion Englouti",
        "Roi Midas",  // 20
        "Boussole Enchantée",
        "Paon",
        "Trône De Cristal",
        "Étoile Filante",
        "Chevalier Doré",  // 25
        "Perle Géante",
        "Temple Caché",
        "Tigre Blanc",
        "Harpe Céleste",
        "Sultan",  // 30
        "Œuf D'Or",
        "Coffre Du Pirate",
        "Déesse Lune",
        "Faucon Royal",
        "Pierre De Lune",  // 35
        "Grand Vizir",
        "Licorne Dorée",
        "Miroir Magique",
        "Masque Aztèque",
        "Sceptre Royal",  // 40
        "Lion D'Or",
        "Reine De Cœur",
        "Idole De Jade",
        "Tapis Volant",
        "Gemme Du Désert",  // 45
        "Cheval Ailé",
        "Enchanteresse",
        "Coffre D'Argent",
        "Diadème De Diamants",
        "Oracle",  // 50
        "Cité Perdue",
        "Trèfle À Quatre Feuilles",
        "Cloche D'Or",
        "Viking",
        "Cor De Chasse",  // 55
        "Pièce Ancienne",
        "Gardien Du Trésor",
        "Papillon Monarque",
        "Saphir Bleu",
        "Duchesse",  // 60
        "Pyramide",
        "Ambre Ancien",
        "Dragon Émeraude",
        "Gladiateur",
        "Oiseau De Paradis",  // 65
        "Soleil Inca",
        "Coupe Du Champion",
        "Maharadja",
        "Rose Éternelle",
        "Mineur Chanceux",  // 70
        "Lingot",
        "Pégase",
        "Bouclier Royal",
        "Sirène Dorée",
        "Oiseau De Feu",  // 75
        "Alchimiste",
        "Arbalète Royale",
        "Coffre Du Roi",
        "Mine D'Or",
        "Princesse Du Nil",  // 80
        "Mousquetaire",
        "Léviathan",
        "Comte",
        "Hibou D'Or",
        "Dame De Jade",  // 85
        "Cristal De Roche",
        "Caravane",
        "Corsaire",
        "Totem Sacré",
        "Gourde",  // 90
        "Cavalier Du Vent",
        "Diamant Rose",
        "Tsar",
        "Corne D'Abondance",
        "Salamandre",  // 95
        "Trésor Englouti",
        "Archange",
        "Loup D'Argent",
        "Marquis",
        "Étoile Polaire",  // 100
        "Nymphe",
    };
    return rows;
}

// As with the other translations, the function is local to this file and reached through In alone,
// so a further language needs a table for each set plus a case there. Leaving out one of the pair
// would give that language a normal set without a gold one.
const std::vector<std::string>& GoldPt() {
    // Hyphens matter most for the longer names. "Ave-Do-Paraíso" in row 65 is a single word to
    // CardArt::CaptionLines and can't be wrapped, although the Spanish "Ave Del Paraíso" can be
    // broken in two places. A long hyphenated name can therefore only be made to fit by using a
    // smaller text size.
    static const std::vector<std::string> rows = {
        "Nulo",
        "Pocahontas",
        "Senhor Das Moedas",
        "Último Baú",
        "Planta Jurássica",
        "Sherlock",  // 5
        "Coroa Perdida",
        "Cálice Sagrado",
        "Faraó Dourado",
        "Espada Do Rei",
        "Lâmpada Mágica",  // 10
        "Dragão De Ouro",
        "Mapa Do Tesouro",
        "Relógio Eterno",
        "Cisne Real",
        "Anel De Rubi",  // 15
        "Imperatriz",
        "Escaravelho Sagrado",
        "Chave Mestra",
        "Galeão Afundado",
        "Rei Midas",  // 20
        "Bússola Encantada",
        "Pavão",
        "Trono De Cristal",
        "Estrela Cadente",
        "Cavaleiro Dourado",  // 25
        "Pérola Gigante",
        "Templo Escondido",
        "Tigre Branco",
        "Harpa Celestial",
        "Sultão",  // 30
        "Ovo De Ouro",
        "Baú Do Pirata",
        "Deusa Lua",
        "Falcão Real",
        "Pedra Da Lua",  // 35
        "Grão-Vizir",
        "Unicórnio Dourado",
        "Espelho Mágico",
        "Máscara Asteca",
        "Cetro Real",  // 40
        "Leão De Ouro",
        "Rainha De Copas",
        "Ídolo De Jade",
        "Tapete Voador",
        "Gema Do Deserto",  // 45
        "Cavalo Alado",
        "Feiticeira",
        "Baú De Prata",
        "Tiara De Diamantes",
        "Oráculo",  // 50
        "Cidade Perdida",
        "Trevo De Quatro Folhas",
        "Sino De Ouro",
        "Viking",
        "Trompa De Caça",  // 55
        "Moeda Antiga",
        "Guardião Do Tesouro",
        "Borboleta Monarca",
        "Safira Azul",
        "Duquesa",  // 60
        "Pirâmide",
        "Âmbar Antigo",
        "Dragão Esmeralda",
        "Gladiador",
        "Ave-Do-Paraíso",  // 65
        "Sol Inca",
        "Taça Do Campeão",
        "Marajá",
        "Rosa Eterna",
        "Mineiro Sortudo",  // 70
        "Lingote",
        "Pégaso",
        "Escudo Real",
        "Sereia Dourada",
        "Pássaro De Fogo",  // 75
        "Alquimista",
        "Besta Real",
        "Baú Do Rei",
        "Mina De Ouro",
        "Princesa Do Nilo",  // 80
        "Mosqueteiro",
        "Leviatã",
        "Conde",
        "Coruja De Ouro",
        "Dama De Jade",  // 85
        "Cristal De Rocha",
        "Caravana",
        "Corsário",
        "Totem Sagrado",
        "Cantil",  // 90
        "Cavaleiro Do Vento",
        "Diamante Rosa",
        "Czar",
        "Cornucópia",
        "Salamandra",  // 95
        "Tesouro Submerso",
        "Arcanjo",
        "Lobo De Prata",
        "Marquês",
        "Estrela Polar",  // 100
        "Ninfa",
    };
    return rows;
}

}  // namespace

// The Spanish normal names, which the translated tables follow row for row. A change of order here
// has to be repeated in NormalEn, NormalFr and NormalPt, or a card would carry one name in Spanish
// and another card's name elsewhere.
const std::vector<std::string>& CardCaptions::Normal() {
    // Row 0 is never the caption of a card, as numbering starts at 1, but removing it would move
    // each name down one number: card 1 would read "Santa", and card 100 would index past the end.
    // CardArt relies on this layout too, looping from 1 to its count and using the card number as
    // the row without subtracting anything.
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

// The Spanish gold names, in step with GoldEn, GoldFr and GoldPt. Adding a gold card means one row
// at the end of all four tables and a matching CardCaptions::kGoldCards, because CardArt takes its
// loop limit from that constant and not from a table's size.
const std::vector<std::string>& CardCaptions::Gold() {
    // Captions vary a good deal in length, which is why CardArt wraps and shrinks them. "Zar" in
    // row 93 is a single short word, while the next row, "Cuerno De La Abundancia", has four
    // words, so CaptionLines can weigh it as 1 + 3, 2 + 2 or 3 + 1 words before it considers three
    // lines.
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
    // Like the other tables, this one is a static inside its function, so it is ready whenever it
    // is first asked for, even during the start-up of another source file. A static at namespace
    // level would depend on the order in which files are initialised.
    return rows;
}

// Returns a whole table, to be indexed by card number, and only the table asked for gets built:
// In(false, 1) fills NormalEn and leaves the French and Portuguese ones alone. The result always
// refers to a real table when `idioma` is 1, 2 or 3.
const std::vector<std::string>& CardCaptions::In(bool gold, int idioma) {
    // The numbers are 1 for English, 2 for French and 3 for Portuguese. They have to agree with
    // whatever value the caller passes as its language, so an existing case should keep its number
    // when another is added.
    switch (idioma) {
        case 1:
            return gold ? GoldEn() : NormalEn();
        case 2:
            return gold ? GoldFr() : NormalFr();
        case 3:
            return gold ? GoldPt() : NormalPt();
        // Zero, negative and unknown numbers all end here, so an unexpected language is not an
        // error. The choice is left to Of, the same call that PaintPictureFront in CardArt uses
        // for the caption it paints, and `gold` is passed on so that the set stays the one
        // requested.
        default:
            return Of(gold);
    }
}

}  // namespace pictures
