#pragma once
// A play script for the headless game, parsed and checked against the component registry and the
// stored keys before anything runs, so a typo late in a long script fails at once.
#include <string>
#include <string_view>
#include <vector>

#include "state/Keys.h"
#include "state/Registry.h"

namespace app {

enum class CompareOp { Eq, Ne, Lt, Le, Gt, Ge };
const char* CompareOpText(CompareOp op);

// `store.KEY`, `store.KEYa..b` (every indexed key from a to b) or `Component.field`.
struct Operand {
    bool isStore = false;
    std::string key;                    // the full stored key; of a range, its first
    const keys::Key* schema = nullptr;  // its entry in the schema
    int first = 0, last = -1;           // a range's indices; last < first for a single key
    bool ranged() const { return last >= first; }
    const reg::ClassInfo* cls = nullptr;
    const reg::Field* field = nullptr;
    std::string written;
};

// A number or a quoted text on the right of a comparison.
struct Literal {
    bool isText = false;
    double number = 0;
    std::string text;
};

struct Condition {
    Operand lhs;
    CompareOp op = CompareOp::Eq;
    Literal rhs;
};

struct Command {
    enum class Kind { Call, Wait, Until, Expect, Print, DumpStore, Restart, Press, Hold, Tap, Screenshot };
    Kind kind = Kind::Wait;
    int line = 0;
    std::string source;  // the line without its comment
    const reg::ClassInfo* cls = nullptr;
    const reg::Operation* op = nullptr;
    std::vector<reg::Value> args;
    double seconds = 0;  // wait and hold: how long; until: within
    Condition cond;      // until, expect
    Operand operand;     // print
    std::string path;    // press, hold, tap: the object; screenshot: the file
};

class Script {
public:
    static constexpr double kDefaultWithin = 600;
    // The longest wait, hold or until a line may ask for, in game seconds: past it a script would
    // never end.
    static constexpr double kMaxSeconds = 1000000;

    // `name` is how messages call the script (its file, or "stdin").
    static Script Parse(std::string_view text, std::string name);

    const std::string& name() const { return name_; }
    const std::vector<Command>& commands() const { return commands_; }
    // One message per malformed line, naming the script, the line number and the line.
    const std::vector<std::string>& errors() const { return errors_; }
    bool ok() const { return errors_.empty(); }

    // "name:line: what: source", the form of every message about a line.
    std::string Message(int line, const std::string& what, const std::string& source) const;

private:
    std::string name_;
    std::vector<Command> commands_;
    std::vector<std::string> errors_;
};

}  // namespace app
