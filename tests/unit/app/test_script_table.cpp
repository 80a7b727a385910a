/*
 * Tests how the words of a script line become checked arguments, and that the README documents the
 * real commands. The first test runs readArgs() on a made-up command and compares the exact
 * message; the second builds the help table from the registered commands and compares it with the
 * README's text, so the two cannot drift apart.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "app/ScriptCommands.h"
#include "app/ScriptRunner.h"

namespace {

using vp::ScriptArg;

// The argument kinds as one command sees them: each line either reads into checked values or
// names what does not fit.
TEST(ScriptTable, ArgumentsReadByTheirKinds) {
    // N must lie in 1..4, the target is a name or two numbers, and T may be left out, which gives
    // 30.
    const vp::ScriptCommand c{"probe",
                              {ScriptArg::integer("N", 1, 4), ScriptArg::target(), ScriptArg::seconds("T").orElse(30)},
                              "",
                              nullptr};
    struct Case {
        std::string line, why;
    };
    const std::vector<Case> cases = {
        {"2 btnGo", ""},
        {"2 10 20.5", ""},
        {"2 10 20 1.5", ""},
        {"+3 btnGo 0", ""},
        {"5 btnGo", "N 5 is outside 1..4"},
        {"2.5 btnGo", "N \"2.5\" is not a whole number"},
        {"2", "NAME|X Y is missing"},
        {"2 btnGo soon", "T \"soon\" is not a number of seconds"},
        {"2 btnGo 1e400", "T \"1e400\" is not a number of seconds"},
        {"2 btnGo 1 more", "too many arguments (\"more\")"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.line);
        vp::ScriptArgs a;
        std::string why;
        // An empty expected message means that the line has to be accepted.
        EXPECT_EQ(vp::ScriptRunner::readArgs(c, vp::ScriptRunner::splitArgs(k.line), a, why), k.why.empty());
        EXPECT_EQ(why, k.why);
    }
    vp::ScriptArgs a;
    std::string why;
    ASSERT_TRUE(vp::ScriptRunner::readArgs(c, {"2", "10", "20.5"}, a, why));
    // The point takes two words but one argument slot, so T stays argument 2. has(2) is false
    // because T was not given, yet number(2) returns its default.
    EXPECT_TRUE(a.isPoint(1));
    EXPECT_FLOAT_EQ(a.point(1).y, 20.5f);
    EXPECT_FALSE(a.has(2));
    EXPECT_DOUBLE_EQ(a.number(2), 30.0);
    ASSERT_TRUE(vp::ScriptRunner::readArgs(c, {"4", "HUD/btnGo", "0.25"}, a, why));
    EXPECT_EQ(a.integer(0), 4);
    EXPECT_FALSE(a.isPoint(1));
    EXPECT_EQ(a.text(1), "HUD/btnGo");
    EXPECT_DOUBLE_EQ(a.number(2), 0.25);
}

// The README's script table is the command table: a command added, renamed or given other
// arguments without the README following fails here.
TEST(ScriptTable, ReadmeTableIsTheCommandTable) {
    vp::registerScriptCommands();
    std::ifstream f(std::string(VP_SOURCE_DIR) + "/README.md");
    ASSERT_TRUE(f) << "no README.md";
    std::string line, table;
    bool inScripts = false, inTable = false;
    while (std::getline(f, line)) {
        // Only headings of exactly two hashes switch sections, so a "### " heading inside Scripts
        // does not end it.
        if (line.rfind("## ", 0) == 0) inScripts = line == "## Scripts";
        if (!inScripts) continue;
        if (line.rfind("| command |", 0) == 0) inTable = true;
        // The table ends at the first line without a leading bar.
        if (inTable && line.rfind("|", 0) != 0) break;
        if (inTable) table += line + "\n";
    }
    EXPECT_EQ(table, vp::ScriptRunner::helpTable())
        << "the README's table under \"## Scripts\" should be `build/release/voxpaint --script-help`";
    for (const vp::ScriptCommand& c : vp::ScriptRunner::commands()) EXPECT_FALSE(c.help.empty()) << c.name << " has no help";
}

}  // namespace
