#pragma once
// A set of cards as a PDF ready to print: A4 pages, several cards a page, each with its serial
// and the set's seed.
#include <cstdint>
#include <iosfwd>
#include <string>

#include "cards/Card.h"

namespace cards {

struct PrintDef {
    std::uint64_t seed = 0;
    Layout layout;
    int count = 1;  // cards 1 to count of the set
    // The commitment of the game in play the set is printed for, at each page's foot; "" for none.
    std::string sello;
};

// The document's bytes; empty, with the reason in *error, when it cannot be made.
std::string SetPdf(const PrintDef& d, std::string* error);

// The command line's printing: the set's PDF written to `path`, a line saying so on `out`; 0, or
// 2 with the message on `err` when it cannot be written.
int PrintSet(const PrintDef& d, const std::string& path, std::ostream& out, std::ostream& err);

// A seed for a new set, short enough to type: 1 to 999999.
std::uint64_t NewSeed();

// Gives the player a file the game made: on the desktop, written into the user's documents
// folder (else the home folder); *where says where it went. The one place a browser build turns
// into a download. What it says of a download is in a language row of the game's texts.
bool HandOver(const std::string& name, const std::string& bytes, std::string* where, std::string* error,
              int idioma = textos::kIngles);

}  // namespace cards
