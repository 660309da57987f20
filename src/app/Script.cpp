/*
 * Turns a script's text into a list of commands and a list of error messages, and runs none of
 * them. Script::Parse cuts the text into lines, strips comments and picks the command by its first
 * word; a LineParser then reads the rest of the line through a Cursor that only moves forward,
 * apart from one step back in Keyword. Key, component and operation names are looked up here, so a
 * misspelt one fails at parse time. The parts of a line must be read in the order they are
 * written, so Parse joins the steps with && and the first failure ends that line. A bad line adds
 * one message and parsing goes on with the next.
 */
#include "app/Script.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "app/Decimal.h"
#include "platform/store/ValueText.h"

namespace app {

// Condition uses this to name the operator in messages such as "missing value after <=". The "?"
// is reached only by a value outside the enumerators.
const char* CompareOpText(CompareOp op) {
    switch (op) {
        case CompareOp::Eq:
            return "==";
        case CompareOp::Ne:
            return "!=";
        case CompareOp::Lt:
            return "<";
        case CompareOp::Le:
            return "<=";
        case CompareOp::Gt:
            return ">";
        case CompareOp::Ge:
            return ">=";
    }
    return "?";
}

namespace {

// A word of the script, as a message quotes it.
std::string Quote(const std::string& word) {
    return eng::Excerpt(word, 60);
}

// A carriage return is no space here: StripComment trims it from the end of a line, and anywhere
// else it stays part of a word.
bool IsSpace(char c) {
    return c == ' ' || c == '\t';
}

// The line without its comment; a '#' inside a quoted text is part of the text.
std::string StripComment(std::string_view line) {
    bool quoted = false;
    std::size_t end = line.size();
    for (std::size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        // Inside quotes a backslash takes the next character with it, so \" does not end the text,
        // the same rule as Cursor::Quoted. In "a\"#b" the '#' therefore still belongs to the text.
        // Outside quotes a backslash is an ordinary character.
        if (quoted && c == '\\' && i + 1 < line.size()) {
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == '#' && !quoted) {
            end = i;
            break;
        }
    }
    // Trimming the end also drops the '\r' of a CRLF file; trimming the front lets Parse look for
    // the command word at index 0. A blank or comment-only line comes out empty, which Parse
    // skips.
    std::string_view s = line.substr(0, end);
    while (!s.empty() && (IsSpace(s.back()) || s.back() == '\r')) s.remove_suffix(1);
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    return std::string(s);
}

bool ParseNumber(const std::string& s, double* out) {
    return app::ParseDecimal(s, out);
}

// Takes a whole decimal integer with an optional sign: "+7" and "-12" pass, "1.5", "-" and "0x10"
// do not. *out is written only on success.
bool ParseInt(const std::string& s, int* out) {
    if (s.empty()) return false;
    // strtol sets errno on overflow but does not clear it on success, so an old ERANGE would
    // refuse a good number.
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    // Both range tests are needed: where long is wider than int the INT bounds catch 2147483648,
    // where it is as narrow only ERANGE does.
    if (*end != '\0' || errno == ERANGE || v < INT_MIN || v > INT_MAX) return false;
    // strtol skips leading white space and stops at an embedded NUL; checking each character of
    // `s` refuses both.
    for (char c : s)
        if (!((c >= '0' && c <= '9') || c == '-' || c == '+')) return false;
    *out = static_cast<int>(v);
    return true;
}

// Reads the rest of a line token by token: bare words, quoted texts, comparison operators.
class Cursor {
public:
    // Keeps a view, so the line must outlive the cursor. A copy is a cheap bookmark, which Keyword
    // uses to step back.
    explicit Cursor(std::string_view s) : s_(s) {}

    void SkipSpace() {
        while (i_ < s_.size() && IsSpace(s_[i_])) ++i_;
    }
    bool AtEnd() {
        SkipSpace();
        return i_ >= s_.size();
    }
    std::string Rest() {
        SkipSpace();
        return std::string(s_.substr(i_));
    }
    bool AtQuote() {
        SkipSpace();
        return i_ < s_.size() && s_[i_] == '"';
    }
    // A bare word ends at a space, a quote or (when stopAtOp) a comparison character.
    std::string Word(bool stopAtOp = false) {
        // Returns an empty word, without moving past anything but spaces, at the end, at a quote
        // or at a stopping operator. With stopAtOp, "store.X>=5" gives "store.X" and leaves ">=5"
        // for Op; without it, "a=b" is one word.
        SkipSpace();
        std::size_t start = i_;
        while (i_ < s_.size() && !IsSpace(s_[i_]) && s_[i_] != '"' &&
               !(stopAtOp && (s_[i_] == '=' || s_[i_] == '!' || s_[i_] == '<' || s_[i_] == '>')))
            ++i_;
        return std::string(s_.substr(start, i_ - start));
    }
    // A text in double quotes, with \" and \\ inside; false if it never closes.
    bool Quoted(std::string* out) {
        SkipSpace();
        if (i_ >= s_.size() || s_[i_] != '"') return false;
        ++i_;
        out->clear();
        while (i_ < s_.size()) {
            char c = s_[i_++];
            if (c == '"') return true;
            // The character after a backslash is taken as it is, so \n gives the letter n and not
            // a line break.
            if (c == '\\' && i_ < s_.size()) c = s_[i_++];
            out->push_back(c);
        }
        return false;
    }
    // On a match, moves past the operator and leaves *written alone. Otherwise puts the offending
    // word in *written, which is empty when the line ends or a quote follows; Condition tells a
    // missing operator from an unknown one by that.
    bool Op(CompareOp* op, std::string* written) {
        SkipSpace();
        // The two-character operators come first: if "<" were tried before "<=", the check on the
        // following character would refuse "<=".
        static const struct {
            const char* text;
            CompareOp op;
        } kOps[] = {{"==", CompareOp::Eq}, {"!=", CompareOp::Ne}, {"<=", CompareOp::Le},
                    {">=", CompareOp::Ge}, {"<", CompareOp::Lt},  {">", CompareOp::Gt}};
        for (auto& o : kOps) {
            std::string_view t(o.text);
            if (s_.substr(i_, t.size()) == t) {
                // "<==" or "=<" and the like are not operators.
                std::size_t after = i_ + t.size();
                // Stops without moving, so Word then picks up the whole of "<==5" for the message.
                if (after < s_.size() && (s_[after] == '=' || s_[after] == '<' || s_[after] == '>')) break;
                i_ = after;
                *op = o.op;
                return true;
            }
        }
        *written = Word();
        return false;
    }

private:
    std::string_view s_;
    std::size_t i_ = 0;
};

// Reads the parts of one line. A method that fails returns false and leaves its reason in error(),
// except Keyword, whose false is an answer and not an error. Outputs may be half filled after a
// failure, so the command must then be dropped, as Parse does.
class LineParser {
public:
    explicit LineParser(std::string_view rest) : cur_(rest) {}

    // Accepts 0 to kMaxSeconds, both included. `what` names the value in the messages.
    bool Seconds(const char* what, double* out) {
        if (cur_.AtEnd()) return Fail(std::string("missing ") + what);
        if (cur_.AtQuote()) return Fail(std::string("not a number of seconds for ") + what);
        std::string w = cur_.Word();
        if (!ParseNumber(w, out) || *out < 0) return Fail("not a number of seconds: " + Quote(w));
        if (*out > Script::kMaxSeconds)
            return Fail("more than " + std::to_string(static_cast<long>(Script::kMaxSeconds)) +
                        " s of game time: " + Quote(w));
        return true;
    }

    // A path or a file: a bare word or a quoted text.
    bool Name(const char* what, std::string* out) {
        if (cur_.AtEnd()) return Fail(std::string("missing ") + what);
        if (cur_.AtQuote()) {
            if (!cur_.Quoted(out)) return Fail("unterminated text");
        } else {
            *out = cur_.Word();
        }
        // Only a quoted "" gets here empty, and it counts as no name at all.
        if (out->empty()) return Fail(std::string("missing ") + what);
        return true;
    }

    // Fills one of two sets of fields, told apart by isStore: key and schema, with first and last
    // for a range, or cls and field. Condition passes stopAtOp so that "store.X==1" needs no
    // spaces; print takes the word up to a space or quote.
    bool Operand(app::Operand* o, bool stopAtOp) {
        if (cur_.AtEnd() || cur_.AtQuote()) return Fail("missing store.KEY or Component.field");
        std::string w = cur_.Word(stopAtOp);
        o->written = w;
        auto dot = w.find('.');
        if (dot == std::string::npos || dot == 0 || dot + 1 == w.size())
            return Fail("not store.KEY or Component.field: " + Quote(w));
        std::string left = w.substr(0, dot), right = w.substr(dot + 1);
        if (left == "store") {
            o->isStore = true;
            // For "NumerosBombo1..75" the dots are at 13: the key is "NumerosBombo1", and the
            // upper end is rebuilt below from the key's bare name and "75". Without dots the whole
            // of `right` is the key.
            auto range = right.find("..");
            o->key = right.substr(0, range);
            keys::Match m = keys::Lookup(o->key);
            if (!m.key) return Fail(m.why);
            o->schema = m.key;
            if (range == std::string::npos) return true;
            // KEYa..b: the same indexed key from index a to b.
            std::string upper = std::string(m.key->name) + right.substr(range + 2);
            // Looked up now but judged only after the form of the range, so a range on a key
            // without indexes is told that and not that its upper end is unknown.
            keys::Match last = keys::Lookup(upper);
            if (!m.key->indexed || range + 2 == right.size())
                return Fail("not a range of an indexed key such as NumerosBombo1..75: " + Quote(w));
            if (!last.key) return Fail(last.why);
            // Keeps first <= last for whoever walks the range. Equal ends, as in 5..5, are a range
            // of one; 9..3 is refused.
            if (last.key != m.key || last.index < m.index)
                return Fail("not a range of an indexed key from a lower index to a higher one: " + Quote(w));
            o->first = m.index;
            o->last = last.index;
            return true;
        }
        // A component's field has just one dot: "A.b.c" is refused. The registry must already hold
        // the component when the script is parsed.
        if (right.find('.') != std::string::npos)
            return Fail("not store.KEY or Component.field: " + Quote(w));
        o->cls = reg::Registry::Instance().Find(left);
        if (!o->cls) return Fail("unknown component \"" + Quote(left) + "\"");
        o->field = o->cls->FieldNamed(right);
        if (!o->field) return Fail(left + " has no field \"" + Quote(right) + "\"");
        return true;
    }

    bool Condition(app::Condition* c) {
        if (!Operand(&c->lhs, true)) return false;
        std::string bad;
        if (!cur_.Op(&c->op, &bad)) {
            if (bad.empty())
                return Fail("missing comparison (== != < <= > >=) after " + Quote(c->lhs.written));
            return Fail("unknown comparison \"" + Quote(bad) + "\" (use == != < <= > >=)");
        }
        if (cur_.AtEnd()) return Fail("missing value after " + std::string(CompareOpText(c->op)));
        // The quotes alone decide the type: "5" is a text and 5 is a number.
        if (cur_.AtQuote()) {
            c->rhs.isText = true;
            if (!cur_.Quoted(&c->rhs.text)) return Fail("unterminated text");
        } else {
            std::string w = cur_.Word();
            if (!ParseNumber(w, &c->rhs.number))
                return Fail("not a number: " + Quote(w) + " (texts go in double quotes)");
        }
        // Only store keys have their type checked here; a comparison on a component's field passes
        // whatever the type of its value. Every key kind other than Text counts as a number.
        if (c->lhs.isStore) {
            bool textKey = c->lhs.schema->kind == keys::Kind::Text;
            if (textKey && !c->rhs.isText)
                return Fail(Quote(c->lhs.written) + " is a text: compare it with a text in double quotes");
            if (!textKey && c->rhs.isText)
                return Fail(Quote(c->lhs.written) + " is a number: compare it with a number");
        }
        return true;
    }

    // Resolves the operation first, as its declared argument types decide how the words after it
    // are read. Takes the line to its end, so Parse calls no End() after it.
    bool Call(Command* cmd) {
        if (cur_.AtEnd()) return Fail("missing Component.Operation");
        std::string w = cur_.Word();
        auto dot = w.find('.');
        if (dot == std::string::npos || dot == 0 || dot + 1 == w.size() ||
            w.find('.', dot + 1) != std::string::npos)
            return Fail("not Component.Operation: " + Quote(w));
        std::string cls = w.substr(0, dot), op = w.substr(dot + 1);
        cmd->cls = reg::Registry::Instance().Find(cls);
        if (!cmd->cls) return Fail("unknown component \"" + Quote(cls) + "\"");
        cmd->op = cmd->cls->Op(op);
        if (!cmd->op) return Fail(cls + " has no operation \"" + Quote(op) + "\"");

        // Remembers the quotes, since "5" suits only a text argument and a bare 5 only the others.
        struct Arg {
            bool quoted;
            std::string text;
        };
        std::vector<Arg> given;
        // Gathers all the arguments before converting one, so that a wrong count can be reported
        // with the number given.
        while (!cur_.AtEnd()) {
            Arg a{cur_.AtQuote(), {}};
            if (a.quoted) {
                if (!cur_.Quoted(&a.text)) return Fail("unterminated text");
            } else {
                a.text = cur_.Word();
            }
            given.push_back(std::move(a));
        }
        const auto& want = cmd->op->args;
        if (given.size() != want.size()) {
            std::string types;
            for (std::size_t i = 0; i < want.size(); ++i)
                types += (i ? ", " : "") + std::string(reg::ArgTypeName(want[i]));
            return Fail(w + " takes " + std::to_string(want.size()) + " argument" +
                        (want.size() == 1 ? "" : "s") + (types.empty() ? "" : " (" + types + ")") + ", got " +
                        std::to_string(given.size()));
        }
        // Each pass adds one value or fails, which keeps cmd->args in step with the declared
        // types. A new ArgType needs its own case, or its value would be left out and the later
        // ones would shift.
        for (std::size_t i = 0; i < want.size(); ++i) {
            const Arg& a = given[i];
            std::string where = "argument " + std::to_string(i + 1) + " of " + w;
            switch (want[i]) {
                case reg::ArgType::Text:
                    if (!a.quoted) return Fail(where + ": a text goes in double quotes: " + Quote(a.text));
                    cmd->args.emplace_back(a.text);
                    break;
                case reg::ArgType::Int: {
                    int v = 0;
                    if (a.quoted || !ParseInt(a.text, &v))
                        return Fail(where + ": not an integer: " + Quote(a.text));
                    cmd->args.emplace_back(v);
                    break;
                }
                case reg::ArgType::Float: {
                    double v = 0;
                    if (a.quoted || !ParseNumber(a.text, &v))
                        return Fail(where + ": not a number: " + Quote(a.text));
                    // The cast makes the stored value a float, as the operation declares, and not
                    // the double that was parsed.
                    cmd->args.emplace_back(static_cast<float>(v));
                    break;
                }
                case reg::ArgType::Bool:
                    if (!a.quoted && (a.text == "1" || a.text == "true"))
                        cmd->args.emplace_back(true);
                    else if (!a.quoted && (a.text == "0" || a.text == "false"))
                        cmd->args.emplace_back(false);
                    else
                        return Fail(where + ": not a boolean (0, 1, true, false): " + Quote(a.text));
                    break;
            }
        }
        return true;
    }

    // Moves on only when the next word matches, and sets no message otherwise. In "until store.X
    // == 1 witin 5" the cursor goes back before "witin", and End() then reports unexpected "witin
    // 5".
    bool Keyword(const char* word) {
        if (cur_.AtEnd() || cur_.AtQuote()) return false;
        Cursor save = cur_;
        if (cur_.Word() == word) return true;
        cur_ = save;
        return false;
    }

    bool End() {
        if (cur_.AtEnd()) return true;
        return Fail("unexpected \"" + Quote(cur_.Rest()) + "\"");
    }

    const std::string& error() const { return error_; }

private:
    // Keeps the first message, the one nearest the cause, and returns false so that callers can
    // fail in one statement.
    bool Fail(std::string what) {
        if (error_.empty()) error_ = std::move(what);
        return false;
    }
    Cursor cur_;
    std::string error_;
};

}  // namespace

// Gives, for a bare "press" on the third line of standard input, "stdin:3: missing path: press".
std::string Script::Message(int line, const std::string& what, const std::string& source) const {
    return name_ + ":" + std::to_string(line) + ": " + what + ": " + eng::Excerpt(source, 120);
}

// Has no failure result of its own: a script with errors still carries its good commands, so the
// errors must be looked at before running it. Both lists are in line order.
Script Script::Parse(std::string_view text, std::string name) {
    Script s;
    s.name_ = std::move(name);
    int lineNo = 0;
    std::size_t pos = 0;
    // The <= gives the piece after the last newline its turn, even when empty; without a further
    // newline, pos becomes size + 1 and ends the loop. "a\nb" is read at 0 and 2, then pos is 4.
    while (pos <= text.size()) {
        std::size_t nl = text.find('\n', pos);
        std::string_view raw =
            text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
        // Counted before blank and comment lines are skipped, so messages give the line's number
        // in the file.
        ++lineNo;
        std::string line = StripComment(raw);
        if (line.empty()) continue;

        std::size_t sp = 0;
        while (sp < line.size() && !IsSpace(line[sp])) ++sp;
        std::string word = line.substr(0, sp);
        // The parser looks into `line`, so it must not be used beyond this pass of the loop.
        LineParser p(std::string_view(line).substr(sp));
        Command c;
        c.line = lineNo;
        c.source = line;
        bool ok = false;
        // For a line refused without a message, which happens when a required keyword is not
        // there.
        std::string fallback = "malformed line";
        using K = Command::Kind;
        if (word == "call") {
            c.kind = K::Call;
            ok = p.Call(&c);
        } else if (word == "wait") {
            c.kind = K::Wait;
            ok = p.Seconds("seconds", &c.seconds) && p.End();
        } else if (word == "until") {
            c.kind = K::Until;
            // The default stands unless a "within" replaces it.
            c.seconds = kDefaultWithin;
            // "within" is optional, but once written it must be followed by a valid time: without
            // the word the middle part is true and the default stays.
            ok = p.Condition(&c.cond) &&
                 (!p.Keyword("within") || p.Seconds("seconds after within", &c.seconds)) && p.End();
        } else if (word == "expect") {
            c.kind = K::Expect;
            ok = p.Condition(&c.cond) && p.End();
        } else if (word == "print") {
            c.kind = K::Print;
            ok = p.Operand(&c.operand, false) && p.End();
        } else if (word == "dump") {
            c.kind = K::DumpStore;
            // "dump" alone or "dump x" gets the fallback text; "dump store x" gets End()'s
            // message.
            ok = p.Keyword("store") && p.End();
            fallback = "dump takes \"store\"";
        } else if (word == "restart") {
            c.kind = K::Restart;
            ok = p.End();
        } else if (word == "press" || word == "tap") {
            c.kind = word == "press" ? K::Press : K::Tap;
            ok = p.Name("path", &c.path) && p.End();
        } else if (word == "hold") {
            c.kind = K::Hold;
            ok = p.Name("path", &c.path) && p.Seconds("seconds", &c.seconds) && p.End();
        } else if (word == "screenshot") {
            c.kind = K::Screenshot;
            ok = p.Name("file", &c.path) && p.End();
            // At least one character must come before ".png", and the length test also keeps
            // size() - 4 from wrapping below zero. The case counts: "a.png" passes, "a.PNG" does
            // not.
            if (ok && (c.path.size() < 5 || c.path.compare(c.path.size() - 4, 4, ".png") != 0)) {
                s.errors_.push_back(s.Message(lineNo, "the screenshot file must end in .png", line));
                continue;
            }
        } else {
            s.errors_.push_back(s.Message(lineNo, "unknown command \"" + Quote(word) + "\"", line));
            continue;
        }
        if (ok)
            s.commands_.push_back(std::move(c));
        else
            s.errors_.push_back(s.Message(lineNo, p.error().empty() ? fallback : p.error(), line));
    }
    return s;
}

}  // namespace app
