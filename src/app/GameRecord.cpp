/*
 * Reads the text of one game's record, CSV or JSON, into a GameRecord, or says what is wrong with
 * it. GameRecord::Parse picks the format by the first character that is not blank, and ReadCsv or
 * ReadJson turns the text into a list of named raw values. Fill checks the schema number, passes
 * each value to the reader that kRules holds for its name, and at the end compares fields with one
 * another. In the functions that return their complaint as a string, an empty one means success,
 * and the callers add the field or format it belongs to.
 */
#include "app/GameRecord.h"

#include <charconv>
#include <cstdio>
#include <initializer_list>

#include "state/Keys.h"

namespace app {

namespace {

// How a field's value was written: CSV writes every value as text; JSON says which it is.
enum class Kind { kAny, kText, kNumber, kList };

// One field as either format gives it, before anything judges its meaning. From CSV the kind is
// kAny, which exempts the value from the type check in Fill.
struct Raw {
    std::string name;
    std::string value;  // a list as its numbers split by single spaces, as the history prints it
    Kind kind = Kind::kAny;
};

// Also the longest field name that ReadCsv and ReadJson accept.
constexpr std::size_t kShown = 40;

// Text from the record goes into messages a terminal prints: printable ASCII only, and short.
std::string Shown(std::string_view v) {
    std::string out;
    for (unsigned char c : v) {
        // Checked before each byte, so an escape may run a little over: after 39 plain characters
        // a line feed still adds the four of \x0A, making 43, and a byte after it becomes "...".
        if (out.size() >= kShown) return out + "...";
        if (c >= 0x20 && c < 0x7f) {
            out += static_cast<char>(c);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        }
    }
    return out;
}

// The name goes through Shown as well, since an unknown field's name is text from the record.
std::string InField(std::string_view name, const std::string& what) {
    return "field \"" + Shown(name) + "\": " + what;
}

// Each reader leaves its value in the game and returns "", or says what is wrong with it.
std::string Whole(std::string_view v, int lo, int hi, int* out) {
    int n = 0;
    const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
    // from_chars would accept a minus and stop quietly at the first character that is no digit. So
    // "-5" fails by its first character, "12x" by where the reading ended, and a number too large
    // for int by its error code.
    if (v.empty() || v[0] < '0' || v[0] > '9' || ec != std::errc() || end != v.data() + v.size())
        return "\"" + Shown(v) + "\" is not a whole number from " + std::to_string(lo) + " to " +
               std::to_string(hi);
    if (n < lo || n > hi)
        return Shown(v) + " is not from " + std::to_string(lo) + " to " + std::to_string(hi);
    *out = n;
    return "";
}

// Reads a list without repeats, and an empty text is an empty list. On failure *out may hold the
// numbers read so far.
std::string Wholes(std::string_view v, int lo, int hi, std::vector<int>* out) {
    out->clear();
    // Numbers split by single spaces: "1  2" or "1 " is not a list the history prints.
    for (std::size_t at = 0; !v.empty();) {
        // Without another space the number runs to the end. "12 7" is read as "12" up to position
        // 2 and then "7" from position 3, where the end stops the loop. "1 " leaves an empty piece
        // after its space, which Whole refuses.
        const std::size_t space = std::min(v.find(' ', at), v.size());
        int n = 0;
        if (std::string why = Whole(v.substr(at, space - at), lo, hi, &n); !why.empty())
            return "in the list, " + why;
        // The search stays short: numbers without repeats from lo to hi cannot make a list longer
        // than that range.
        for (int seen : *out)
            if (seen == n) return "in the list, " + std::to_string(n) + " is there twice";
        out->push_back(n);
        if (space == v.size()) break;
        at = space + 1;
    }
    return "";
}

// Stores the word only when it matches one of `words` exactly; otherwise the message lists them
// all.
std::string OneOf(std::string_view v, std::initializer_list<std::string_view> words, std::string* out) {
    std::string all;
    for (std::string_view w : words) {
        if (v == w) {
            *out = std::string(v);
            return "";
        }
        all += (all.empty() ? "" : ", ") + std::string(w);
    }
    return "\"" + Shown(v) + "\" is none of " + all;
}

// "2026-12-24T17:16:19Z", as the history writes it.
std::string Date(std::string_view v, std::string* out) {
    // A 'd' stands for any digit, and each other character for itself.
    constexpr std::string_view kForm = "dddd-dd-ddTdd:dd:ddZ";
    bool form = v.size() == kForm.size();
    for (std::size_t i = 0; form && i < v.size(); ++i)
        form = kForm[i] == 'd' ? v[i] >= '0' && v[i] <= '9' : v[i] == kForm[i];
    auto at = [&](std::size_t i) { return (v[i] - '0') * 10 + (v[i + 1] - '0'); };
    // The form is tested first because at() reads fixed positions, which exist only in a text of
    // the full length: 5 is the month, 8 the day, 11 the hour, 14 the minute and 17 the second.
    // Second 60 is allowed for a leap second, and the day is held to 1 to 31 whatever the month.
    if (!form || at(5) < 1 || at(5) > 12 || at(8) < 1 || at(8) > 31 || at(11) > 23 || at(14) > 59 ||
        at(17) > 60)
        return "\"" + Shown(v) + "\" is not a date and time as 2026-12-24T17:16:19Z";
    *out = std::string(v);
    return "";
}

// Lowercase hexadecimal of an exact length: a game's seed (32 digits) or its commitment (64).
std::string Hexadecimal(std::string_view v, std::size_t digits, const char* what, std::string* out) {
    bool hex = v.size() == digits;
    for (char c : v) hex = hex && ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'));
    if (!hex)
        return "\"" + Shown(v) + "\" is not " + what + " of " + std::to_string(digits) +
               " hexadecimal digits";
    *out = std::string(v);
    return "";
}

// A game's own seed, or the number of the run an older game started in.
std::string Seed(std::string_view v, std::string* out) {
    // Tried first, so 32 digits that all happen to be decimal still count as a seed of the first
    // form. Both forms are kept as text.
    if (v.size() == 32 && Hexadecimal(v, 32, "a seed", out).empty()) return "";
    std::uint64_t n = 0;
    const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
    if (v.empty() || v[0] < '0' || v[0] > '9' || ec != std::errc() || end != v.data() + v.size())
        return "\"" + Shown(v) +
               "\" is not a seed of 32 hexadecimal digits, nor one from 0 to "
               "18446744073709551615";
    *out = std::string(v);
    return "";
}

// The highest count of balls drawn that a recall or a claim may name.
constexpr int kBallsAtMostRecalled = 100;

// The restarts and recoveries: "restarted 3 2026-12-24T17:20:05Z, recovered 3 ...".
std::string Recalls(std::string_view v, historia::Partida* p) {
    for (std::size_t at = 0; at < v.size();) {
        std::size_t end = v.find(", ", at);
        if (end == std::string_view::npos) end = v.size();
        const std::string_view e = v.substr(at, end - at);
        // The first and last space mark off the three parts. In "restarted 3 2026-12-24T17:20:05Z"
        // they are at 9 and 11, leaving "3" between them; any further space falls into that middle
        // part, and Whole refuses it.
        const std::size_t a = e.find(' '), b = e.rfind(' ');
        std::string word, date;
        int ball = 0;
        // An entry with no space or just one has to be caught first, since the cuts after it rely
        // on two different spaces.
        if (a == std::string_view::npos || a == b ||
            !OneOf(e.substr(0, a), {"restarted", "recovered"}, &word).empty() ||
            !Whole(e.substr(a + 1, b - a - 1), 0, kBallsAtMostRecalled, &ball).empty() ||
            !Date(e.substr(b + 1), &date).empty())
            return "\"" + Shown(e) + "\" is not \"restarted\" or \"recovered\", the balls drawn and a date";
        at = end == v.size() ? end : end + 2;
    }
    // The entries are only checked, not taken apart for the game: it keeps the text as written,
    // and only once every entry has passed.
    p->vueltas = std::string(v);
    return "";
}

// The players' claims: "confirmed 75-0012 23 2026-12-24T17:31:02Z Ana, late ...", a name last.
std::string Claims(std::string_view v, historia::Partida* p) {
    for (std::size_t at = 0; at < v.size();) {
        std::size_t end = v.find(", ", at);
        if (end == std::string_view::npos) end = v.size();
        const std::string_view e = v.substr(at, end - at);
        std::string_view parts[4];
        std::size_t from = 0;
        bool whole = true;
        // Cuts the verdict, card, draw and date at the first four spaces. What follows is the
        // name, which may hold spaces of its own.
        for (std::string_view& part : parts) {
            const std::size_t space = e.find(' ', from);
            if (space == std::string_view::npos) {
                whole = false;
                break;
            }
            part = e.substr(from, space - from);
            from = space + 1;
        }
        // Needed only because the readers want somewhere to store a value; the game keeps the
        // whole text.
        std::string word, date;
        int ball = 0;
        if (!whole || !OneOf(parts[0], {"confirmed", "late", "refused"}, &word).empty() || parts[1].empty() ||
            !Whole(parts[2], 0, kBallsAtMostRecalled, &ball).empty() || !Date(parts[3], &date).empty())
            return "\"" + Shown(e) +
                   "\" is not a verdict, a card, the draw that completed it, a date and a name";
        at = end == v.size() ? end : end + 2;
    }
    p->cantos = std::string(v);
    return "";
}

using Read = std::string (*)(std::string_view, historia::Partida*);

// Ties a field's name to the kind JSON must give it and to the reader that checks and stores it. A
// new field needs only an entry in kRules, marked optional if records without it must still be
// read.
struct Rule {
    const char* name;
    Kind kind;
    Read read;
    bool optional = false;  // absent from older records
};

// Limits both how many balls a set may have and the numbers in the "out" and "order" lists.
constexpr int kBallsAtMost = keys::OrdenBolas.last;

// Every field of a record of this schema, in the history's order.
const Rule kRules[] = {
    {"date", Kind::kText, [](std::string_view v, historia::Partida* p) { return Date(v, &p->fecha); }},
    {"balls", Kind::kNumber,
     [](std::string_view v, historia::Partida* p) { return Whole(v, 1, kBallsAtMost, &p->bolas); }},
    {"choice", Kind::kText,
     [](std::string_view v, historia::Partida* p) {
         return OneOf(v, {historia::kPreset, historia::kTubos, historia::kTeclado, historia::kLetras},
                      &p->eleccion);
     }},
    {"tubes", Kind::kList,
     [](std::string_view v, historia::Partida* p) { return Wholes(v, 0, 9, &p->tubos); }},
    {"out", Kind::kList,
     [](std::string_view v, historia::Partida* p) { return Wholes(v, 1, kBallsAtMost, &p->fuera); }},
    {"from", Kind::kNumber,
     [](std::string_view v, historia::Partida* p) {
         // The limits come from the setting's own key, so changing them there also changes which
         // records are accepted.
         return Whole(v, keys::DesdeMin.min, keys::DesdeMin.max, &p->desde);
     }},
    {"to", Kind::kNumber,
     [](std::string_view v, historia::Partida* p) {
         return Whole(v, keys::HastaMax.min, keys::HastaMax.max, &p->hasta);
     }},
    {"type", Kind::kNumber,
     [](std::string_view v, historia::Partida* p) {
         return Whole(v, keys::TipoBolas.min, keys::TipoBolas.max, &p->tipo);
     }},
    {"look", Kind::kNumber,
     [](std::string_view v, historia::Partida* p) {
         return Whole(v, keys::TexturaBolas.min, keys::TexturaBolas.max, &p->textura);
     }},
    {"seed", Kind::kText, [](std::string_view v, historia::Partida* p) { return Seed(v, &p->semilla); }},
    {"end", Kind::kText,
     [](std::string_view v, historia::Partida* p) {
         return OneOf(v, {historia::kTerminada, historia::kReiniciada, historia::kCerrada}, &p->fin);
     }},
    {"drawn", Kind::kNumber,
     [](std::string_view v, historia::Partida* p) {
         return Whole(v, keys::BolasAnSalido.min, keys::BolasAnSalido.max, &p->sacadas);
     }},
    {"order", Kind::kList,
     [](std::string_view v, historia::Partida* p) { return Wholes(v, 1, kBallsAtMost, &p->orden); }},
    {"build", Kind::kText,
     [](std::string_view v, historia::Partida* p) {
         // An empty value counts as not given and leaves the field as it was, so a CSV may have
         // the column with nothing in it.
         return v.empty() ? "" : Hexadecimal(v, 16, "a build", &p->build);
     },
     true},
    {"sealed", Kind::kText,
     [](std::string_view v, historia::Partida* p) {
         return v.empty() ? "" : Hexadecimal(v, 64, "a commitment", &p->sello);
     },
     true},
    {"recalls", Kind::kText, Recalls, true},
    {"claims", Kind::kText, Claims, true},
};

// Not an entry of kRules: CheckSchema reads it before the other fields, and Fill then passes over
// it.
constexpr std::string_view kSchema = "schema";

const char* KindName(Kind k) {
    return k == Kind::kNumber ? "a number" : k == Kind::kList ? "a list of numbers" : "a text";
}

// What no field may be, whatever it holds: too long, a NUL, or what a spreadsheet would run.
std::string Hostile(const Raw& f) {
    if (f.value.size() > kMaxFieldBytes)
        return std::to_string(f.value.size()) + " bytes long, more than a record's field holds (" +
               std::to_string(kMaxFieldBytes) + ")";
    if (f.value.find('\0') != std::string::npos) return "holds a NUL byte";
    // The history itself writes such a cell with an apostrophe before it.
    std::string_view v = f.value;
    // Looks past that apostrophe, so "'=1" is refused just as "=1" is.
    if (!v.empty() && v[0] == '\'') v.remove_prefix(1);
    // A JSON number or list is exempt, so that -5 reaches its reader and gets a message about the
    // range. A CSV value has no kind and is treated as text here.
    if (f.kind != Kind::kNumber && f.kind != Kind::kList && !v.empty() &&
        std::string_view("=+-@\t\r").find(v[0]) != std::string_view::npos)
        return "begins with \"" + Shown(f.value.substr(0, f.value.size() - v.size() + 1)) +
               "\", a spreadsheet formula";
    return "";
}

// The schema first: a newer record's fields are not this build's to judge.
std::string CheckSchema(const std::vector<Raw>& fields, int* schema) {
    bool given = false;
    // Goes through all the fields so that a second schema is found too. A record without one
    // passes and leaves *schema as the caller had it.
    for (const Raw& f : fields) {
        if (f.name != kSchema) continue;
        if (given) return InField(kSchema, "given twice");
        given = true;
        if (std::string why = Hostile(f); !why.empty()) return InField(kSchema, why);
        if (f.kind != Kind::kAny && f.kind != Kind::kNumber) return InField(kSchema, "not a number");
        // The wide upper limit lets a later schema number be read, so that the check below can say
        // it is too new instead of calling it no number.
        if (std::string why = Whole(f.value, 1, 1 << 30, schema); !why.empty()) return InField(kSchema, why);
        if (*schema > kRecordSchema)
            return InField(kSchema, std::to_string(*schema) + " is newer than this build reads (" +
                                        std::to_string(kRecordSchema) + ")");
    }
    return "";
}

// Writes straight into *r as it goes, so after a failure the record is half filled and must be
// thrown away, as Parse does.
std::string Fill(const std::vector<Raw>& fields, GameRecord* r) {
    if (std::string why = CheckSchema(fields, &r->schema); !why.empty()) return why;
    // Runs parallel to kRules: it catches a field given twice, and shows at the end which ones did
    // not come.
    std::vector<bool> given(std::size(kRules), false);
    for (const Raw& f : fields) {
        std::size_t i = 0;
        while (i < std::size(kRules) && f.name != kRules[i].name) ++i;
        // An unknown name is an error, so a misspelt field is reported and not silently lost.
        if (i == std::size(kRules)) {
            if (f.name == kSchema) continue;
            return InField(f.name, "not a field of a record of schema " + std::to_string(kRecordSchema));
        }
        if (given[i]) return InField(f.name, "given twice");
        given[i] = true;
        // Comes before the reader, so a reader gets only values that passed the general limits.
        if (std::string why = Hostile(f); !why.empty()) return InField(f.name, why);
        // Tells JSON's "75" from 75: a text where a number belongs is refused even if its digits
        // would do.
        if (f.kind != Kind::kAny && f.kind != kRules[i].kind)
            return InField(f.name,
                           std::string(KindName(f.kind)) + " where " + KindName(kRules[i].kind) + " belongs");
        if (std::string why = kRules[i].read(f.value, &r->partida); !why.empty()) return InField(f.name, why);
    }
    for (std::size_t i = 0; i < std::size(kRules); ++i)
        if (!given[i] && !kRules[i].optional) return InField(kRules[i].name, "missing");
    const historia::Partida& p = r->partida;
    // These checks wait until every field is read, because the record may give them in any order.
    // With 75 balls, a "drawn" of 76 is refused here although it may fit its own range.
    if (p.sacadas > p.bolas)
        return InField("drawn", std::to_string(p.sacadas) + " balls of a set of " + std::to_string(p.bolas));
    // A "drawn" of 3 with the order "5 12" fails, since the list has only two balls.
    if (static_cast<int>(p.orden.size()) != p.sacadas)
        return InField("order", "holds " + std::to_string(p.orden.size()) + " balls where \"drawn\" says " +
                                    std::to_string(p.sacadas));
    return "";
}

// RFC 4180: a cell is bare, or quoted with its quotes doubled; a line ends in LF or CR LF.
struct CsvReader {
    std::string_view text;
    std::size_t at = 0;
    // Counts calls to Line, so a line break inside a quoted cell does not add to it.
    std::size_t line = 0;

    bool AtEnd() const { return at >= text.size(); }

    // One line's cells. False with *why and *cell, the cell that is wrong.
    bool Line(std::vector<std::string>* cells, std::size_t* cell, std::string* why) {
        ++line;
        // A line has at least one cell, so a blank one gives a single empty cell, which is how
        // ReadCsv knows it.
        cells->assign(1, "");
        // `quoted` is set between a cell's quotes. `closed` is set after the second one, when only
        // a comma or the end of the line may follow.
        bool quoted = false, closed = false;
        while (at < text.size()) {
            const char c = text[at++];
            *cell = cells->size() - 1;
            if (quoted) {
                if (c != '"') {
                    // Commas and line breaks are plain text here, so a quoted cell may span
                    // several lines.
                    cells->back() += c;
                } else if (at < text.size() && text[at] == '"') {
                    // Two quotes stand for one and the cell goes on: "a""b" in the file is read as
                    // a"b.
                    cells->back() += '"';
                    ++at;
                } else {
                    quoted = false;
                    closed = true;
                }
            } else if (c == ',') {
                cells->emplace_back();
                closed = false;
            } else if (c == '\n' || (c == '\r' && at < text.size() && text[at] == '\n')) {
                // Steps over the LF of a CR LF pair. A CR without one does not end the line.
                if (c == '\r') ++at;
                return true;
            } else if (closed) {
                *why = "text after its closing quote";
                return false;
            } else if (c == '"') {
                // A quote opens a cell only as its first character.
                if (!cells->back().empty()) {
                    *why = "a quote inside a cell that is not quoted";
                    return false;
                }
                quoted = true;
            } else {
                cells->back() += c;
            }
        }
        // The text ran out before a line end. That is fine for a last line without one, but not
        // inside quotes.
        if (quoted) *why = "its quote is not closed: the record is cut short";
        return !quoted;
    }
};

std::string ReadCsv(std::string_view text, std::vector<Raw>* fields) {
    CsvReader csv{text};
    std::vector<std::string> header, row;
    std::size_t cell = 0;
    std::string why;
    if (!csv.Line(&header, &cell, &why)) return "header, column " + std::to_string(cell + 1) + ": " + why;
    for (const std::string& name : header)
        if (name.size() > kShown) return InField(name, "not a field's name");
    if (csv.AtEnd()) return "its header has no game under it";
    // Names the broken cell by its header, or by its number when the row is longer than the
    // header.
    if (!csv.Line(&row, &cell, &why))
        return InField(cell < header.size() ? header[cell] : "column " + std::to_string(cell + 1), why);
    // Blank lines may follow; another game may not.
    while (!csv.AtEnd()) {
        std::vector<std::string> more;
        if (csv.Line(&more, &cell, &why) && more.size() == 1 && more[0].empty()) continue;
        return "line " + std::to_string(csv.line) + ": a record is one game, and this is another";
    }
    // The line under the header was there but blank.
    if (row.size() == 1 && row[0].empty()) return "its header has no game under it";
    // Names the first field without a value: if the row ends after 15 fields, that is header[15],
    // the 16th.
    if (row.size() < header.size())
        return InField(header[row.size()], "missing: the row ends after " + std::to_string(row.size()) +
                                               " of the header's " + std::to_string(header.size()) +
                                               " fields");
    if (row.size() > header.size())
        return "the row has " + std::to_string(row.size()) + " fields and its header " +
               std::to_string(header.size());
    // Pairs name and value by position, which the two checks above make valid by requiring equal
    // lengths.
    for (std::size_t i = 0; i < row.size(); ++i) fields->push_back({header[i], row[i], Kind::kAny});
    return "";
}

// JSON, as much as a record needs: one object whose values are strings, whole numbers or arrays
// of whole numbers. Nothing nests deeper, so no input can make the reader recurse.
struct JsonReader {
    std::string_view text;
    std::size_t at = 0;

    void Space() {
        while (at < text.size() &&
               (text[at] == ' ' || text[at] == '\t' || text[at] == '\n' || text[at] == '\r'))
            ++at;
    }
    // Skips the blanks before looking, and they stay skipped even when the character is another
    // one.
    bool Take(char c) {
        Space();
        if (at < text.size() && text[at] == c) {
            ++at;
            return true;
        }
        return false;
    }
    // Counts from 1 within the text given to the reader, which begins at the opening {.
    std::string Where() const {
        return at >= text.size() ? "the record is cut short" : "byte " + std::to_string(at + 1);
    }

    // A string's text, its escapes read. False with *why.
    bool String(std::string* out, std::string* why) {
        if (!Take('"')) {
            *why = Where() + ": a quoted text expected";
            return false;
        }
        while (at < text.size()) {
            const char c = text[at++];
            if (c == '"') return true;
            if (c == '\0') {
                *out += c;  // named, with its field, as a NUL
            } else if (static_cast<unsigned char>(c) < 0x20) {
                *why = "a control character inside a text";
                return false;
            } else if (c != '\\') {
                *out += c;
            } else if (!Escape(out, why)) {
                return false;
            }
        }
        *why = "the record is cut short inside a text";
        return false;
    }

    // Reads what follows a backslash that String has already taken, and adds the character it
    // means to *out.
    bool Escape(std::string* out, std::string* why) {
        if (at >= text.size()) {
            *why = "the record is cut short inside a text";
            return false;
        }
        const char c = text[at++];
        // The two strings run in step: the letter n is at index 5 of the first, and index 5 of the
        // second is a line feed.
        const std::string_view simple = "\"\\/bfnrt", meant = "\"\\/\b\f\n\r\t";
        if (const std::size_t i = simple.find(c); i != std::string_view::npos) {
            *out += meant[i];
            return true;
        }
        unsigned code = 0;
        if (c != 'u' || !Hex(&code)) {
            *why = "a text with a broken escape";
            return false;
        }
        // Characters beyond 0xFFFF are written as two escapes, a high half and then a low one, and
        // the first means nothing without the second.
        if (code >= 0xD800 && code < 0xDC00) {
            unsigned low = 0;
            if (!(Take('\\') && Take('u') && Hex(&low)) || low < 0xDC00 || low >= 0xE000) {
                *why = "a text with half a character";
                return false;
            }
            // Each half carries ten bits: D83D and DE00 give 0x10000 + (0x3D << 10) + 0x200 =
            // 0x1F600.
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        Utf8(code, out);
        return true;
    }

    bool Hex(unsigned* code) {
        if (at + 4 > text.size()) return false;
        const auto [end, ec] = std::from_chars(text.data() + at, text.data() + at + 4, *code, 16);
        // from_chars is content with fewer digits, so "12G4" would pass as 12 if the end were not
        // compared.
        if (ec != std::errc() || end != text.data() + at + 4) return false;
        at += 4;
        return true;
    }

    static void Utf8(unsigned code, std::string* out) {
        if (code < 0x80) {
            *out += static_cast<char>(code);
            return;
        }
        const int extra = code < 0x800 ? 1 : code < 0x10000 ? 2 : 3;
        *out += static_cast<char>((0xF00u >> extra) | (code >> (6 * extra)));
        for (int i = extra - 1; i >= 0; --i) *out += static_cast<char>(0x80 | ((code >> (6 * i)) & 0x3F));
    }

    // A whole number's digits, as written; false when there is no number here.
    bool Number(std::string* out) {
        Space();
        const std::size_t start = at;
        if (at < text.size() && text[at] == '-') ++at;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
        *out = std::string(text.substr(start, at - start));
        // Refused here, or 1.5 would be read as 1 with stray text after it.
        if (at < text.size() && (text[at] == '.' || text[at] == 'e' || text[at] == 'E')) return false;
        return !out->empty() && *out != "-";
    }

    // The first character decides the kind, which Fill later compares with the field's rule. *f
    // must come with an empty value, since texts and lists are added to it.
    bool Value(Raw* f, std::string* why) {
        Space();
        // At the end of the text the NUL matches no kind, so the number reader fails and Where
        // reports a record cut short.
        const char c = at < text.size() ? text[at] : '\0';
        if (c == '"') {
            f->kind = Kind::kText;
            return String(&f->value, why);
        }
        if (c == '[') {
            ++at;
            f->kind = Kind::kList;
            if (Take(']')) return true;
            // Each comma must be followed by another number, so [5,] is refused.
            do {
                std::string n;
                if (!Number(&n)) {
                    *why = Where() + ": a list holds whole numbers only";
                    return false;
                }
                // Puts the list in the form Wholes reads: [ 5 , 12 ] becomes "5 12".
                f->value += (f->value.empty() ? "" : " ") + n;
            } while (Take(','));
            if (Take(']')) return true;
            *why = Where() + ": the list is not closed";
            return false;
        }
        f->kind = Kind::kNumber;
        if (Number(&f->value)) return true;
        *why = Where() + ": neither a whole number, a text nor a list of numbers";
        return false;
    }
};

std::string ReadJson(std::string_view text, std::vector<Raw>* fields) {
    JsonReader json{text};
    std::string why;
    if (!json.Take('{')) return "the record does not begin with {";
    // An empty object is passed on without fields, and Fill then names the first required one as
    // missing.
    if (!json.Take('}')) {
        do {
            Raw f;
            // This field has no name yet, so the message points to the one before it.
            if (!json.String(&f.name, &why))
                return fields->empty() ? why : "after field \"" + Shown(fields->back().name) + "\", " + why;
            // Hostile looks only at values, so a name's length and NUL bytes are checked here.
            if (f.name.size() > kShown || f.name.find('\0') != std::string::npos)
                return InField(f.name, "not a field's name");
            if (!json.Take(':')) return InField(f.name, json.Where() + ": a colon expected");
            if (!json.Value(&f, &why)) return InField(f.name, why);
            fields->push_back(std::move(f));
        } while (json.Take(','));
        if (!json.Take('}'))
            return InField(fields->back().name,
                           json.Where() + ": a comma or the closing } expected after it");
    }
    json.Space();
    // Only blanks may follow the closing }, so a second record after it is an error.
    if (json.at != text.size())
        return "byte " + std::to_string(json.at + 1) + ": text after the record's closing }";
    return "";
}

}  // namespace

std::optional<GameRecord> GameRecord::Parse(std::string_view text, std::string* error) {
    // Comes before any reading, which bounds the work a text can cause.
    if (text.size() > kMaxRecordBytes) {
        *error = "the record is " + std::to_string(text.size()) +
                 " bytes, more than a game's record holds (" + std::to_string(kMaxRecordBytes) + ")";
        return std::nullopt;
    }
    // A spreadsheet may save its CSV with a byte-order mark.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    // Blanks are passed over only to find the character that tells the format.
    std::size_t first = 0;
    while (first < text.size() &&
           (text[first] == ' ' || text[first] == '\n' || text[first] == '\r' || text[first] == '\t'))
        ++first;
    if (first == text.size()) {
        *error = "the record is empty";
        return std::nullopt;
    }
    std::vector<Raw> fields;
    const bool json = text[first] == '{';
    // CSV is read from its start, since blanks there belong to its header; JSON starts at its
    // brace.
    std::string why = json ? ReadJson(text.substr(first), &fields) : ReadCsv(text, &fields);
    GameRecord r;
    if (why.empty()) why = Fill(fields, &r);
    if (!why.empty()) {
        *error = std::string(json ? "JSON" : "CSV") + " record: " + why;
        return std::nullopt;
    }
    return r;
}

}  // namespace app
