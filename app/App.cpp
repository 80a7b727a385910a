#include "app/App.h"

#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/GameLoop.h"
#include "app/Options.h"
#include "app/ScriptCommands.h"
#include "app/ScriptRunner.h"
#include "app/WindowApp.h"
#include "engine/platform/Paths.h"
#include "game/data/NumText.h"

namespace vp {
namespace {

void usage() {
    std::fprintf(stderr,
                 "usage: voxpaint [--headless] [--home DIR] [--data DIR] [--lang en|zh] [--script FILE]\n"
                 "                [--seconds N] [--size WxH] [--ads key=value,...] [--fixed-step]\n"
                 "       voxpaint --script-help   (the script commands)\n");
}

bool parseArgs(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") o.headless = true;
        else if (a == "--fixed-step") o.fixedStep = true;
        else if (a == "--home") { if (!value(o.home)) return false; }
        else if (a == "--data") { if (!value(o.data)) return false; }
        else if (a == "--lang") { if (!value(o.lang)) return false; }
        else if (a == "--script") { if (!value(o.script)) return false; }
        else if (a == "--ads") { if (!value(o.ads)) return false; }
        else if (a == "--seconds") {
            if (!value(v) || !NumText::toDouble(v, o.seconds) || o.seconds < 0) return false;
        } else if (a == "--size") {
            const size_t x = value(v) ? v.find('x') : std::string::npos;
            if (x == std::string::npos || !NumText::toInt(std::string_view(v).substr(0, x), o.width) ||
                !NumText::toInt(std::string_view(v).substr(x + 1), o.height) || o.width < 1 || o.height < 1)
                return false;
        } else if (a == "--script-help") o.scriptHelp = true;
        else if (a == "--help" || a == "-h") return false;
        else {
            std::fprintf(stderr, "voxpaint: unknown argument %s\n", a.c_str());
            return false;
        }
    }
    return true;
}

// "quit" on standard input ends a headless run started without a script.
bool stdinSaysQuit() {
    static std::string buf;
    pollfd p{STDIN_FILENO, POLLIN, 0};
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

int runHeadless(const Options& opt) {
    // No one listens to a headless run: OpenAL's null device keeps the same sound code paths
    // without probing sound cards (unless the caller chose a driver).
    ::setenv("ALSOFT_DRIVERS", "null", 0);
    auto run = std::make_shared<GameRun>();
    run->opt = opt;
    if (!loadRunScript(*run)) return 1;
    run->quitAsked = stdinSaysQuit;
    bootGame(opt);
    return runGameLoop(run);
}

}  // namespace

int runApp(int argc, char** argv) {
    Options opt;
    if (!parseArgs(argc, argv, opt)) {
        usage();
        return 64;
    }
    if (opt.scriptHelp) {
        registerScriptCommands();
        std::fputs(ScriptRunner::helpTable().c_str(), stdout);
        return 0;
    }
    eng::Paths::initFromExecutable(argc > 0 ? argv[0] : nullptr);
    if (opt.headless) return runHeadless(opt);
    return runWindowed(opt);
}

}  // namespace vp
