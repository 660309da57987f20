/*
 * Spells a ball's number in one of four languages and gives the label a ball carries on the board.
 * NumberWords looks numbers below 20 up whole and joins tens and units above that, with French
 * handed to its own function because its seventies and nineties have no word of their own. The
 * label functions choose between letters and numbers by the stored ball type.
 */
#include "caller/NumberWords.h"

#include <array>

#include "art/BallArt.h"
#include "game/Bola.h"
#include "state/Keys.h"

namespace {

using Row = std::array<const char*, 20>;  // 0 to 19
using Tens = std::array<const char*, 10>;

struct Language {
    Row units;
    Tens tens;
    const char* hundred;
};

// Rows stand in the order of the language index. The empty entries are places the code does not
// reach: zero, the tens below twenty, and French 70 and 90, which are built on 60 and 80.
const std::array<Language, 4> kLanguages = {{
    {{"",        "uno",    "dos",       "tres",       "cuatro",    "cinco",     "seis",
      "siete",   "ocho",   "nueve",     "diez",       "once",      "doce",      "trece",
      "catorce", "quince", "dieciséis", "diecisiete", "dieciocho", "diecinueve"},
     {"", "", "veinte", "treinta", "cuarenta", "cincuenta", "sesenta", "setenta", "ochenta", "noventa"},
     "cien"},
    {{"",         "one",     "two",     "three",     "four",     "five",    "six",
      "seven",    "eight",   "nine",    "ten",       "eleven",   "twelve",  "thirteen",
      "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"},
     {"", "", "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"},
     "one hundred"},
    {{"",    "un",   "deux",  "trois",  "quatre",   "cinq",   "six",   "sept",     "huit",     "neuf",
      "dix", "onze", "douze", "treize", "quatorze", "quinze", "seize", "dix-sept", "dix-huit", "dix-neuf"},
     {"", "", "vingt", "trente", "quarante", "cinquante", "soixante", "", "quatre-vingt", ""},
     "cent"},
    {{"",    "um",   "dois", "três",  "quatro",  "cinco",  "seis",      "sete",      "oito",    "nove",
      "dez", "onze", "doze", "treze", "catorze", "quinze", "dezesseis", "dezessete", "dezoito", "dezenove"},
     {"", "", "vinte", "trinta", "quarenta", "cinquenta", "sessenta", "setenta", "oitenta", "noventa"},
     "cem"},
}};

// The twenties in Spanish are one word: "veintiuno", "veintidós".
const std::array<const char*, 10> kVeinti = {
    "",           "veintiuno",   "veintidós",  "veintitrés", "veinticuatro", "veinticinco",
    "veintiséis", "veintisiete", "veintiocho", "veintinueve"};

std::string French(int n, const Language& fr) {
    // Seventies and nineties count on from sixty and eighty: 71 "soixante et onze", 92 "quatre-vingt-douze".
    const int base = n >= 80 ? 80 : n >= 60 ? 60 : (n / 10) * 10;
    // After 60 or 80 this runs up to 19, so it may index the whole units row: 92 leaves 12,
    // "douze".
    const int rest = n - base;
    std::string tens = fr.tens[static_cast<std::size_t>(base / 10)];
    // The s stands only on a bare 80: "quatre-vingts", but "quatre-vingt-un".
    if (rest == 0) return base == 80 ? tens + "s" : tens;
    // "et" joins 21, 31, 41, 51, 61 and 71; 81 and 91 take the hyphen instead.
    if ((rest == 1 || rest == 11) && base != 80)
        return tens + " et " + fr.units[static_cast<std::size_t>(rest)];
    return tens + "-" + fr.units[static_cast<std::size_t>(rest)];
}

}  // namespace

std::string NumberWords(int n, int language) {
    if (n < 1 || n > 100 || language < 0 || language > 3) return "";
    const Language& l = kLanguages[static_cast<std::size_t>(language)];
    if (n == 100) return l.hundred;
    if (n < 20) return l.units[static_cast<std::size_t>(n)];
    if (language == 2) return French(n, l);
    // n is 20 to 99 here: 35 splits into 3 and 5 and becomes "treinta y cinco", "thirty-five" or
    // "trinta e cinco".
    const int tens = n / 10, units = n % 10;
    std::string t = l.tens[static_cast<std::size_t>(tens)];
    if (units == 0) return t;
    const std::string u = l.units[static_cast<std::size_t>(units)];
    switch (language) {
        case 0:
            // units is 1 to 9 here, since a bare 20 has already returned.
            return tens == 2 ? kVeinti[static_cast<std::size_t>(units)] : t + " y " + u;
        case 1:
            return t + "-" + u;
        default:
            return t + " e " + u;
    }
}

int BoardSlots(int tipo) {
    return keys::EsLetras(static_cast<keys::Tipo>(tipo)) ? pictures::BallArt::kLetters
                                                         : pictures::BallArt::kNumbers;
}

std::string BoardLabel(int tipo, int n) {
    if (keys::EsLetras(static_cast<keys::Tipo>(tipo)))
        return n >= 1 && n <= pictures::BallArt::kLetters ? pictures::BallArt::Letter(n) : "";
    // No upper limit here, unlike for letters: a number past the board's slots still gets its
    // label.
    return n >= 1 ? std::to_string(n) : "";
}

std::string ColumnLetter(int n) {
    return juego::LetraDeColumna(n);
}
