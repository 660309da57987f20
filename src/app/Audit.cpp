/*
 * Plays many seeded games as child processes of this same program and judges whether their draw
 * orders look fair. Run opens the CSV, has Play start and watch the games, then passes the orders
 * that came out whole to the statistical tests and prints a verdict. Play collects each child's
 * output through a pipe and calls Parse once that pipe ends, so a game is known only by its
 * printout and exit code. FindRecord goes the other way and reads one game's order back from such
 * a CSV.
 */
#include "app/Audit.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <ostream>
#include <sstream>
#include <thread>

#include "app/Statistics.h"

namespace app {

namespace {

constexpr const char* kSelf = "/proc/self/exe";
constexpr int kBarWidth = 30;

std::string Clock(double seconds) {
    // Rounded before it is split, so 3599.6 s becomes 3600 and prints as "1:00:00", not "59:60". A
    // negative time counts as 0.
    const long s = std::lround(std::max(0.0, seconds));
    char buf[32];
    if (s >= 3600)
        std::snprintf(buf, sizeof buf, "%ld:%02ld:%02ld", s / 3600, s / 60 % 60, s % 60);
    else
        std::snprintf(buf, sizeof buf, "%ld:%02ld", s / 60, s % 60);
    return buf;
}

// A game's process, its printout read as it comes.
struct Child {
    pid_t pid = -1;
    int fd = -1;
    // The game's place in the run: the seed is firstSeed plus this, and the result goes to this
    // slot however late the game ends.
    std::size_t index = 0;
    std::string printout;
};

// Starts this program again with `args` and gives the child its pid and the read end of a pipe
// carrying both stdout and stderr. The caller must then read that end, close it and wait for the
// pid. On failure *error is set and no process or descriptor is left behind.
bool Spawn(const std::vector<std::string>& args, Child* child, std::string* error) {
    int fds[2];
    // Close-on-exec keeps the pipes of other running games out of the new process. The copies dup2
    // makes on 1 and 2 do not carry the flag, so they stay open across the exec.
    if (pipe2(fds, O_CLOEXEC) != 0) {
        *error = std::string("cannot make a pipe for a game: ") + std::strerror(errno);
        return false;
    }
    // Built before the fork, since allocating is not allowed after it in the child. The pointers
    // borrow the strings of `args`, which must stay unchanged until the exec.
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid < 0) {
        *error = std::string("cannot start a game: ") + std::strerror(errno);
        close(fds[0]);
        close(fds[1]);
        return false;
    }
    if (pid == 0) {
        // Only async-signal-safe calls from here to the exec.
        const int null = open("/dev/null", O_RDONLY);
        if (null >= 0) dup2(null, 0);
        dup2(fds[1], 1);
        dup2(fds[1], 2);
        execv(kSelf, argv.data());
        // Reached only when the exec failed; Parse reads 127 as a game that could not be started.
        _exit(127);
    }
    // The parent has to drop its write end, or read would not report the end of the printout after
    // the game exits, and Play would wait on it forever.
    close(fds[1]);
    child->pid = pid;
    child->fd = fds[0];
    return true;
}

// Folds a wait status into one number as shells do: a game killed by signal 9 gives 137. Parse
// sees no difference between that and a plain exit with 137.
int ExitCode(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
}

void Bar(std::ostream& err, std::size_t done, std::size_t total, int escapes, int failed, double elapsed) {
    // Whole cells only: 5 of 40 games fill 5 * 30 / 40 = 3. A run of no games shows a full bar
    // instead of dividing by zero.
    const std::size_t filled = total ? done * kBarWidth / total : kBarWidth;
    err << "\r[" << std::string(filled, '#') << std::string(kBarWidth - filled, '-') << "] " << done << "/"
        << total << " games";
    if (escapes) err << ", " << escapes << (escapes == 1 ? " escape" : " escapes");
    if (failed) err << ", " << failed << " failed";
    // The time left supposes that the remaining games go at the average pace so far: 10 of 40 done
    // in 60 s leaves 6 * 30 = 180 s, shown as "3:00". It needs one finished game to divide by.
    if (done > 0 && done < total)
        err << ", " << Clock(elapsed / static_cast<double>(done) * static_cast<double>(total - done))
            << " left";
    // The spaces cover the tail of a longer line printed before, because \r goes back without
    // erasing.
    err << "   " << std::flush;
}

// True when `order` holds each ball from 1 to `balls` once. The right length with nothing out of
// range or repeated leaves no ball out: for 3 balls {2,3,1} passes and {2,2,1} stops at the second
// 2.
bool IsOrder(const std::vector<int>& order, int balls) {
    if (static_cast<int>(order.size()) != balls) return false;
    std::vector<bool> seen(static_cast<std::size_t>(balls) + 1, false);
    for (int b : order) {
        if (b < 1 || b > balls || seen[static_cast<std::size_t>(b)]) return false;
        seen[static_cast<std::size_t>(b)] = true;
    }
    return true;
}

// Splits at every comma and knows no quoting, which suits the plain cells CsvRow writes. A blank
// line gives no cells at all, and an empty cell after a last comma is dropped.
std::vector<std::string> SplitCsv(const std::string& line) {
    std::vector<std::string> cells;
    std::stringstream s(line);
    std::string cell;
    while (std::getline(s, cell, ',')) cells.push_back(cell);
    return cells;
}

bool ParseNumber(const std::string& s, unsigned long long* out) {
    // strtoull would skip leading blanks and accept a sign, even turning "-1" into a huge number,
    // so the first character must be a digit.
    if (s.empty() || s[0] < '0' || s[0] > '9') return false;
    char* end = nullptr;
    errno = 0;
    *out = std::strtoull(s.c_str(), &end, 10);
    // errno catches a number too large for the type, and the end pointer catches text after the
    // digits, as in "12x".
    return errno == 0 && *end == '\0';
}

}  // namespace

std::string BuildId() {
    // 64-bit FNV-1a of the program file.
    std::uint64_t h = 1469598103934665603ull;
    std::ifstream f(kSelf, std::ios::binary);
    char buf[1 << 16];
    // The last read usually comes up short and fails the stream, yet its bytes still count: a file
    // of 70000 bytes is hashed as 65536 and then 4464. A file that cannot be opened adds nothing,
    // so the hash keeps its starting value.
    while (f.read(buf, sizeof buf) || f.gcount() > 0) {
        for (std::streamsize i = 0; i < f.gcount(); ++i) {
            h ^= static_cast<unsigned char>(buf[i]);
            h *= 1099511628211ull;
        }
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016" PRIx64, h);
    return std::string(BOMBO_VERSION) + "+" + hex;
}

Audit::Audit(Config config) : config_(std::move(config)) {
    // hardware_concurrency may return 0 when it cannot tell, and with no jobs Play would start no
    // game and loop without end.
    if (config_.jobs <= 0) config_.jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

Audit::Game Audit::Parse(std::uint64_t seed, int balls, int exitCode, const std::string& printout) {
    Game g;
    g.seed = seed;
    std::stringstream in(printout);
    std::string line, complaint;
    while (std::getline(in, line)) {
        int k = 0, ball = 0;
        double at = 0, took = 0;
        // All four values must be read for the line to count. The order comes from the order of
        // the lines; the draw number is parsed but not compared with it.
        if (std::sscanf(line.c_str(), "draw %d: ball %d at %lf s (%lf s)", &k, &ball, &at, &took) == 4) {
            g.order.push_back(ball);
            g.drawSeconds.push_back(took);
        } else if (line.rfind("escaped: ", 0) == 0) {
            g.escapes.push_back(line.substr(9));
        } else if (line.rfind("demo: ", 0) == 0 || line.find("no ball reached") != std::string::npos ||
                   line.rfind("no end sign", 0) == 0) {
            complaint = line;
        }
    }
    // Exit code 1 still counts as an ended game when the only trouble was an escape: the game
    // stays in the tests and the escape is reported on its own. Exit code 1 without an escape, or
    // with a complaint, is a failure.
    const bool ended = exitCode == 0 || (exitCode == 1 && !g.escapes.empty() && complaint.empty());
    if (!IsOrder(g.order, balls) || !ended) {
        g.failure = !complaint.empty() ? complaint
                                       : "exit code " + std::to_string(exitCode) + " after " +
                                             std::to_string(g.order.size()) + " draws";
        // Replaces whatever was chosen above, since a failed exec says more than "exit code 127
        // after 0 draws".
        if (exitCode == 127) g.failure = "the game could not be started";
    }
    return g;
}

// Runs one loop that refills the free places, waits on the pipes and takes in the games that
// ended. *games comes out in seed order, while the CSV rows go out in the order the games end. A
// failed game does not stop the run; only trouble starting or waiting for processes returns false.
bool Audit::Play(std::vector<Game>* games, std::ostream* csv, std::ostream& err, std::string* error) {
    const std::string build = BuildId();  // in the games too: they run this very file
    const auto total = static_cast<std::size_t>(config_.games);
    games->assign(total, Game{});
    std::vector<Child> running;
    std::size_t next = 0, done = 0;
    int escapes = 0, failed = 0;
    const auto start = std::chrono::steady_clock::now();
    auto elapsed = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    Bar(err, 0, total, 0, 0, 0);
    std::size_t shown = 0;
    double shownAt = 0;
    while (done < total) {
        while (next < total && running.size() < static_cast<std::size_t>(config_.jobs)) {
            const std::uint64_t seed = config_.firstSeed + next;
            // The first word is only the name the child sees as its own; Spawn runs kSelf whatever
            // it says.
            std::vector<std::string> args = {"bombo",  "--headless",
                                             "--demo", std::to_string(config_.balls),
                                             "--seed", std::to_string(seed)};
            args.insert(args.end(), config_.extra.begin(), config_.extra.end());
            Child c;
            c.index = next;
            if (!Spawn(args, &c, error)) {
                // The games already started are stopped, and then waited for so that none is left
                // as a zombie.
                for (Child& r : running) {
                    kill(r.pid, SIGTERM);
                    waitpid(r.pid, nullptr, 0);
                    close(r.fd);
                }
                return false;
            }
            running.push_back(std::move(c));
            ++next;
        }
        // Rebuilt on each turn in the order of `running`, so fds[i] belongs to running[i] in the
        // loop below.
        std::vector<pollfd> fds;
        for (const Child& c : running) fds.push_back({c.fd, POLLIN, 0});
        // Waits at most a second, so the time left is refreshed even while no game prints. After a
        // signal interrupts the wait, revents are still the zeros set above and no pipe is read.
        if (poll(fds.data(), fds.size(), 1000) < 0 && errno != EINTR) {
            *error = std::string("cannot wait for the games: ") + std::strerror(errno);
            return false;
        }
        // Goes backwards because a finished game is erased on the way: the places below i do not
        // move and still match their fds.
        for (std::size_t i = running.size(); i-- > 0;) {
            if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            Child& c = running[i];
            char buf[4096];
            // One read per game and turn, made only after poll reported something, so a silent
            // game does not hold up the others. A longer printout is picked up on the next turns.
            const ssize_t got = read(c.fd, buf, sizeof buf);
            if (got > 0) {
                c.printout.append(buf, static_cast<std::size_t>(got));
                continue;
            }
            if (got < 0 && errno == EINTR) continue;
            // The printout has ended, or reading it failed. The game is then waited for, which
            // gives the exit code Parse needs along with the text.
            close(c.fd);
            int status = 0;
            waitpid(c.pid, &status, 0);
            Game g = Parse(config_.firstSeed + c.index, config_.balls, ExitCode(status), c.printout);
            escapes += static_cast<int>(g.escapes.size());
            if (!g.failure.empty()) ++failed;
            // Has to come before the line below, which moves the game's contents away.
            if (csv) CsvRow(*csv, build, config_.balls, g);
            (*games)[c.index] = std::move(g);
            running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
            ++done;
        }
        // The bar moves when a game ends, and at least every few seconds for the time left.
        if (done != shown || elapsed() - shownAt >= 5) {
            Bar(err, done, total, escapes, failed, elapsed());
            shown = done;
            shownAt = elapsed();
        }
    }
    err << "\n";
    return true;
}

void Audit::CsvHeader(std::ostream& csv, int balls) {
    // For 3 balls the header is build,seed,balls,escapes,d1,d2,d3.
    csv << "build,seed,balls,escapes";
    for (int d = 1; d <= balls; ++d) csv << ",d" << d;
    csv << "\n" << std::flush;
}

void Audit::CsvRow(std::ostream& csv, const std::string& build, int balls, const Game& g) {
    csv << build << "," << g.seed << "," << balls << "," << g.escapes.size();
    // A game that failed has only the balls it drew, so its row may be shorter than the header.
    for (int b : g.order) csv << "," << b;
    // Flushed row by row, so the games that ended are already in the file if the audit is stopped.
    csv << "\n" << std::flush;
}

// Takes the first row that matches. The rows before it must be well formed too, since a bad one
// stops the search with an error. The order is returned as written, without checking that it is
// complete.
bool Audit::FindRecord(const std::string& path, std::uint64_t seed, int balls, std::string* build,
                       std::vector<int>* order, std::string* error) {
    // A pipe nobody writes would wait forever: a record is a file.
    std::error_code ec;
    // A path that does not exist passes on to the open below, whose error says so.
    if (std::filesystem::exists(path, ec) && !std::filesystem::is_regular_file(path, ec)) {
        *error = "cannot read " + path + ": it is not a regular file";
        return false;
    }
    std::ifstream in(path);
    if (!in) {
        *error = "cannot read " + path + ": " + std::strerror(errno);
        return false;
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        const std::vector<std::string> cells = SplitCsv(line);
        auto where = [&] { return path + " line " + std::to_string(number); };
        if (number == 1) {
            if (cells.size() < 4 || cells[0] != "build" || cells[1] != "seed") {
                *error = where() + ": not an audit's record (its header is build,seed,balls,escapes,...)";
                return false;
            }
            continue;
        }
        unsigned long long s = 0, b = 0;
        if (cells.size() < 4 || !ParseNumber(cells[1], &s) || !ParseNumber(cells[2], &b)) {
            *error = where() + ": expected build,seed,balls,escapes and the balls drawn";
            return false;
        }
        if (s != seed || b != static_cast<unsigned long long>(balls)) continue;
        order->clear();
        // The first four cells are the build, seed, balls and escapes, so the order starts at
        // cells[4], which messages call column 5.
        for (std::size_t i = 4; i < cells.size(); ++i) {
            unsigned long long ball = 0;
            if (!ParseNumber(cells[i], &ball) || ball > 1000) {
                *error = where() + ", column " + std::to_string(i + 1) + ": not a ball number: " + cells[i];
                return false;
            }
            order->push_back(static_cast<int>(ball));
        }
        *build = cells[0];
        return true;
    }
    *error = path + ": no game of seed " + std::to_string(seed) + " with " + std::to_string(balls) + " balls";
    return false;
}

namespace {

// What the games played give the tests: the orders of the games that ended, and the time each
// draw took.
struct Played {
    std::vector<stats::Order> orders;
    std::vector<double> seconds, first;  // the first draw also waits for the mixing
    int escapes = 0, failed = 0;
};

// Sorts the results for the tests. Escapes count from every game, but the order and times of a
// failed one are left out, because a partial order would skew the statistics.
Played Gather(const std::vector<Audit::Game>& games) {
    Played p;
    for (const Audit::Game& g : games) {
        p.escapes += static_cast<int>(g.escapes.size());
        if (!g.failure.empty()) {
            ++p.failed;
            continue;
        }
        p.orders.push_back(g.order);
        // A game without a failure has one time per ball, so front() has a value when the games
        // have at least one ball.
        p.first.push_back(g.drawSeconds.front());
        p.seconds.insert(p.seconds.end(), g.drawSeconds.begin() + 1, g.drawSeconds.end());
    }
    return p;
}

// The table of the tests; returns how many failed.
int PrintTests(std::ostream& out, const std::vector<stats::Test>& tests) {
    // The widths repeat those of the rows below to keep the columns in line. The caller sets
    // std::fixed, which makes the precisions below count decimals.
    out << std::left << std::setw(34) << "test" << std::right << std::setw(12) << "statistic" << std::setw(7)
        << "dof" << std::setw(10) << "p"
        << "  at 99 %\n";
    int failures = 0;
    for (const stats::Test& t : tests) {
        out << std::left << std::setw(34) << t.name << std::right << std::setw(12) << std::setprecision(3)
            << t.statistic << std::setw(7) << (t.normal ? "z" : std::to_string(t.dof)) << std::setw(10)
            << std::setprecision(4) << t.p << "  "
            << (!t.tooFew.empty() ? "not judged: " + t.tooFew
                : t.pass          ? "pass"
                                  : "FAIL")
            << "\n";
        // Goes by `pass` alone, also for a test printed as "not judged".
        if (!t.pass) ++failures;
    }
    return failures;
}

// The escapes and the games that did not end, each with its seed; then the time per draw.
void PrintGames(std::ostream& out, const std::vector<Audit::Game>& games, Played& p) {
    out << "escapes: " << p.escapes << "\n";
    for (const Audit::Game& g : games)
        for (const std::string& e : g.escapes) out << "  seed " << g.seed << ": " << e << "\n";
    if (p.failed) {
        out << "games that did not end: " << p.failed << "\n";
        for (const Audit::Game& g : games)
            if (!g.failure.empty()) out << "  seed " << g.seed << ": " << g.failure << "\n";
    }
    // Sorts in place, which is why `p` is not const. The median is the upper of the two middle
    // values: of 1, 2, 3 and 9 it is v[2] = 3. An empty list has none, hence the checks before
    // each call.
    auto spread = [&](std::vector<double>& v) {
        std::sort(v.begin(), v.end());
        out << "median " << std::setprecision(2) << v[v.size() / 2] << " s, max " << v.back() << " s";
    };
    if (p.first.empty()) return;
    out << "time per draw: ";
    // Games of a single ball have a first draw and no others.
    if (!p.seconds.empty()) spread(p.seconds);
    out << "; first draw: ";
    spread(p.first);
    out << "\n";
}

}  // namespace

int Audit::Run(std::ostream& out, std::ostream& err) {
    std::ofstream csv;
    // Opened before any game is played, so a path that cannot be written is reported at once and
    // not after a long run.
    if (!config_.out.empty()) {
        csv.open(config_.out, std::ios::trunc);
        if (!csv) {
            err << "bombo: cannot write " << config_.out << ": " << std::strerror(errno) << "\n";
            return 2;
        }
        CsvHeader(csv, config_.balls);
    }
    out << "audit: " << config_.games << " games of " << config_.balls << " balls, seeds "
        << config_.firstSeed << " to " << config_.firstSeed + static_cast<std::uint64_t>(config_.games) - 1
        << ", " << config_.jobs << " at a time, build " << BuildId() << "\n"
        << std::flush;
    const auto start = std::chrono::steady_clock::now();
    std::vector<Game> games;
    std::string error;
    if (!Play(&games, csv.is_open() ? &csv : nullptr, err, &error)) {
        err << "bombo: " << error << "\n";
        return 1;
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    Played played = Gather(games);
    // Kept to be put back at the end, since the stream belongs to the caller and std::fixed would
    // stay on it.
    const std::ios::fmtflags flags = out.flags();
    out << std::fixed;
    out << "played in " << Clock(wall) << "; " << played.orders.size() << " games tested, "
        << played.orders.size() * config_.balls << " draws\n";
    const int failures = PrintTests(out, stats::DrawTests(played.orders, config_.balls));
    PrintGames(out, games, played);
    const bool ok = failures == 0 && played.escapes == 0 && played.failed == 0;
    out << (ok ? "result: pass" : "result: FAIL") << "\n";
    out.flags(flags);

    // A failed write stays in the stream's state and close reports what the last flush could not
    // write, so one check here covers the whole file. It overrides the verdict: even a run that
    // passed returns 2.
    if (csv.is_open()) {
        csv.close();
        if (!csv) {
            err << "bombo: cannot write " << config_.out << "\n";
            return 2;
        }
    }
    return ok ? 0 : 1;
}

}  // namespace app
