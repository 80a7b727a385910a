/*
 * Turns the command line into Options and starts either a windowed or a headless run. Arguments
 * are parsed first, and the help table is printed before any path is set up or game booted. A
 * headless run gathers its script or play-testing bot as hooks on a shared GameRun, boots the game
 * and then enters the common frame loop. Those hooks report failure through GameRun::status, which
 * becomes the exit status. Browser builds have the windowed path alone.
 */
#include "app/App.h"

#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "app/GameLoop.h"
#include "app/autoplay/AutoPlayer.h"
#include "app/Options.h"
#include "app/ScriptCommands.h"
#include "app/ScriptRunner.h"
#include "app/WindowApp.h"
#include "engine/platform/FilePicker.h"
#include "engine/platform/AnalyticsQueue.h"
#include "engine/platform/Paths.h"
#include "game/data/NumText.h"

namespace vp {
namespace {

// Goes to standard error, which leaves standard output to the command table of --script-help. A
// new option in parseArgs needs its line here too.
void usage() {
    std::fprintf(stderr,
                 "usage: voxpaint [--headless] [--home DIR] [--data DIR] [--lang CODE] [--script FILE]\n"
                 "                [--seconds N] [--size WxH] [--ads key=value,...] [--fixed-step]\n"
                 "                [--clock \"YYYY-MM-DD HH:MM:SS\"]\n"
                 "       voxpaint --headless --autoplay [--reaction MS] [--missions A-B] [--seed N]\n"
                 "                [--round-trips N] [--levels ID,...] [--stop-on-loss] [--clock \"YYYY-MM-DD HH:MM:SS\"]\n"
                 "                --report FILE.json [--home DIR] [--data DIR]\n"
                 "       voxpaint --script-help   (the script commands)\n");
}

// Accepts digits only, so "-5", "+5", "5.0" and " 5" all fail, while "007" gives 7. Both bounds
// are inclusive, and out is written only on success, so a caller's default survives a refusal.
bool wholeNumber(const std::string& s, int lo, int hi, int& out) {
    if (s.empty() || s.size() > 10 || s.find_first_not_of("0123456789") != std::string::npos) return false;
    const long v = std::atol(s.c_str());
    if (v < lo || v > hi) return false;
    out = static_cast<int>(v);
    return true;
}

// Returns false for a missing or bad value, an unknown argument and --help alike; the caller then
// prints the usage. A repeated option overrides the earlier one, except --levels, which adds to
// the list.
bool parseArgs(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the next argument and moves i past it, so the main loop doesn't read the value as
        // an option. At the end of the command line it fails and leaves out alone.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        int n = 0;
        if (a == "--headless") o.headless = true;
        else if (a == "--fixed-step") o.fixedStep = true;
        else if (a == "--home") { if (!value(o.home)) return false; }
        else if (a == "--data") { if (!value(o.data)) return false; }
        else if (a == "--lang") { if (!value(o.lang)) return false; }
        else if (a == "--script") { if (!value(o.script)) return false; }
        else if (a == "--ads") { if (!value(o.ads)) return false; }
        else if (a == "--clock") {
            int y, mo, d, h, mi, sec;
            char end;
            // The final %c catches trailing text: a time ending in ":30" converts six fields, one
            // ending in ":30Z" converts seven and is refused. The numbers serve this check alone;
            // bootGame scans the stored text again.
            if (!value(o.clock) || std::sscanf(o.clock.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &sec, &end) != 6 ||
                y < 1 || mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || sec > 59)
                return false;
        }
        else if (a == "--seconds") {
            // Zero is allowed and means no time limit, since the frame loop tests for a value
            // above 0.
            if (!value(v) || !NumText::toDouble(v, o.seconds) || o.seconds < 0) return false;
        } else if (a == "--size") {
            // A missing value is folded into the "no x found" case. "1280x720" splits at the first
            // x into 1280 and 720.
            const size_t x = value(v) ? v.find('x') : std::string::npos;
            if (x == std::string::npos || !NumText::toInt(std::string_view(v).substr(0, x), o.width) ||
                !NumText::toInt(std::string_view(v).substr(x + 1), o.height) || o.width < 1 || o.height < 1)
                return false;
        } else if (a == "--script-help") o.scriptHelp = true;
        else if (a == "--autoplay") o.autoplay = true;
        else if (a == "--report") { if (!value(o.report)) return false; }
        else if (a == "--stop-on-loss") o.stopOnLoss = true;
        else if (a == "--reaction") {
            if (!value(v) || !wholeNumber(v, 0, 5000, n)) return false;
            o.reactionMs = n;
        } else if (a == "--seed") {
            if (!value(v) || !wholeNumber(v, 0, 2000000000, n)) return false;
            o.seed = static_cast<unsigned>(n);
        } else if (a == "--round-trips") {
            if (!value(v) || !wholeNumber(v, 0, 1000, n)) return false;
            o.roundTrips = n;
        } else if (a == "--levels") {
            if (!value(v)) return false;
            // The test is <= so that an empty last item is still looked at. "12,7" has size 4: at
            // goes 0, 3, 5, giving 12 and 7. "12," has size 3: at reaches 3, the item is empty and
            // the option is refused, as is an empty list.
            for (size_t at = 0; at <= v.size();) {
                size_t comma = v.find(',', at);
                if (comma == std::string::npos) comma = v.size();
                if (!wholeNumber(v.substr(at, comma - at), 1, 99999999, n)) return false;
                o.levels.push_back(n);
                at = comma + 1;
            }
        } else if (a == "--missions") {
            // The first number is the lower bound of the second: "3-7" is accepted, "5-5" means
            // one mission and "7-3" is refused. The options are set once both ends are valid.
            const size_t dash = value(v) ? v.find('-') : std::string::npos;
            int lo = 0, hi = 0;
            if (dash == std::string::npos || !wholeNumber(v.substr(0, dash), 1, 99, lo) ||
                !wholeNumber(v.substr(dash + 1), lo, 99, hi))
                return false;
            o.firstMission = lo;
            o.lastMission = hi;
        }
        else if (a == "--help" || a == "-h") return false;
        else {
            std::fprintf(stderr, "voxpaint: unknown argument %s\n", a.c_str());
            return false;
        }
    }
    // Checked after the loop, so the order of the options doesn't matter.
    if (o.autoplay && (!o.headless || o.report.empty() || !o.script.empty())) {
        std::fprintf(stderr, "voxpaint: --autoplay runs headless, with --report and without --script\n");
        return false;
    }
    eng::FilePicker::setHeadless(o.headless);  // no chooser pops up over a headless run's desktop
    return true;
}

#ifndef __EMSCRIPTEN__
// The page has no headless runs and no play-testing bot (code it would download for nothing).

// "quit" on standard input ends a headless run started without a script.
bool stdinSaysQuit() {
    // Kept between calls because a read can end in the middle of a line: "qu" now and "it\n" at a
    // later frame still make one "quit".
    static std::string buf;
    // The zero timeout below makes the poll return at once, so asking before each frame doesn't
    // hold the game up.
    pollfd p{STDIN_FILENO, POLLIN, 0};
    // POLLHUP is accepted as well, so a closed pipe reaches the read, which then returns 0 and
    // leaves the loop.
    while (::poll(&p, 1, 0) > 0 && (p.revents & (POLLIN | POLLHUP))) {
        char c[256];
        const ssize_t n = ::read(STDIN_FILENO, c, sizeof c);
        if (n <= 0) return false;  // closed stdin: keep running until --seconds
        buf.append(c, static_cast<size_t>(n));
        size_t nl;
        while ((nl = buf.find('\n')) != std::string::npos) {
            std::string line = buf.substr(0, nl);
            buf.erase(0, nl + 1);
            if (line == "quit" || line == "quit\r") return true;
        }
    }
    return false;
}

// The script is read before the game boots, so an unreadable one returns 1 without entering any
// scene. The hooks too are in place before boot.
int runHeadless(const Options& opt) {
    // No one listens to a headless run: OpenAL's null device keeps the same sound code paths
    // without probing sound cards (unless the caller chose a driver).
    ::setenv("ALSOFT_DRIVERS", "null", 0);
    auto run = std::make_shared<GameRun>();
    run->opt = opt;
    if (!loadRunScript(*run)) return 1;
    // The default hook; autoplay replaces it below, so a bot run doesn't listen for "quit".
    run->quitAsked = stdinSaysQuit;
    if (opt.autoplay) {
        autoplay::Options ao;
        ao.reactionMs = opt.reactionMs;
        ao.first = opt.firstMission;
        ao.last = opt.lastMission;
        ao.seed = opt.seed;
        ao.roundTrips = opt.roundTrips;
        ao.report = opt.report;
        ao.levels = opt.levels;
        ao.stopOnLoss = opt.stopOnLoss;
        // The player acts before each frame, in the place of a script; it ends the run when done.
        auto bot = std::make_shared<autoplay::AutoPlayer>(ao);
        // The hooks are stored inside this GameRun. Capturing the shared pointer in them would
        // make the run own itself and never be freed; a plain pointer is enough because the hooks
        // live no longer than the run.
        GameRun* r = run.get();
        run->quitAsked = [bot, r] {
            // tick returns true while the bot still has work, and the hook must then return false
            // to keep the run going. The step equals the game time of one headless frame, which
            // keeps the bot's clock in line with the game's.
            if (bot->tick(kFixedStep)) return false;
            if (bot->failed()) {
                std::fprintf(stderr, "voxpaint: %s\n", bot->error().c_str());
                r->status = 1;
            }
            // A person leaves the game on a while after playing: the collector gets the session
            // now rather than at the next start.
            eng::AnalyticsQueue& q = eng::AnalyticsQueue::shared();
            // Without a running queue and an address nothing would drain, and the wait would last
            // its full 20 seconds.
            if (q.running() && !q.settings().url.empty()) {
                const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
                // Flushing before each length check counts calls that are not yet in the queue.
                // Frames stand still here, so the limit is real time.
                for (q.flush(); q.queueLength() > 0 && std::chrono::steady_clock::now() < until; q.flush())
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            return true;
        };
        // Runs after shut-down, also when --seconds ends the run before the bot is done. A report
        // that can't be written turns the status to 1, which runGameLoop reads afterwards.
        run->finished = [bot, r] {
            std::string err;
            if (!bot->writeReport(err)) {
                std::fprintf(stderr, "voxpaint: %s\n", err.c_str());
                r->status = 1;
            }
        };
    }
    bootGame(opt);
    return runGameLoop(run);
}
#endif

}  // namespace

// Returns 64 for a command line that can't be used, --help included, which keeps it apart from the
// 1 of a failed script or report.
int runApp(int argc, char** argv) {
    Options opt;
    if (!parseArgs(argc, argv, opt)) {
        usage();
        return 64;
    }
#ifndef __EMSCRIPTEN__
    if (opt.scriptHelp) {
        // The help table lists registered commands, and bootGame, which normally registers them,
        // doesn't run on this path.
        registerScriptCommands();
        std::fputs(ScriptRunner::helpTable().c_str(), stdout);
        return 0;
    }
#endif
    // Has to come before both run modes, since booting asks for the data folder and log file.
    eng::Paths::initFromExecutable(argc > 0 ? argv[0] : nullptr);
#ifndef __EMSCRIPTEN__
    if (opt.headless) return runHeadless(opt);
#endif
    return runWindowed(opt);
}

}  // namespace vp
