/*
 * Lets the player choose a file without stopping the game. On the desktop, open() starts a
 * detached thread that waits for zenity and stores the path under g_lock, and the caller polls
 * take() for it. In the browser open() only clicks the page's file input, so isOpen() stays false
 * and take() yields nothing there.
 */
#include "engine/platform/FilePicker.h"

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <thread>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace eng::FilePicker {
namespace {

std::atomic<bool> g_open{false};
std::mutex g_lock;
std::string g_chosen;
bool g_has = false;
bool g_headless = false;

#ifndef __EMSCRIPTEN__
bool onPath(const char* program) {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::string dirs = path;
    size_t from = 0;
    // Empty PATH entries are skipped, so "/a::/b" looks in /a and /b only.
    while (from <= dirs.size()) {
        const size_t to = dirs.find(':', from);
        const std::string dir = dirs.substr(from, to == std::string::npos ? std::string::npos : to - from);
        if (!dir.empty() && access((dir + "/" + program).c_str(), X_OK) == 0) return true;
        if (to == std::string::npos) break;
        from = to + 1;
    }
    return false;
}

// zenity's answer on its standard output; the arguments go straight to exec, no shell.
std::string runZenity(const std::string& title, const std::string& pattern) {
    int fds[2];
    if (pipe(fds) != 0) return "";
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], 1);
        close(fds[0]);
        close(fds[1]);
        const std::string filter = "--file-filter=" + pattern;
        const std::string t = "--title=" + title;
        execlp("zenity", "zenity", "--file-selection", t.c_str(), filter.c_str(), static_cast<char*>(nullptr));
        // Reached only when zenity could not be started; the parent treats the non-zero status as
        // no choice.
        _exit(127);
    }
    // While the parent held this write end open, the read loop below would never see the end of
    // the output.
    close(fds[1]);
    std::string out;
    char buf[4096];
    ssize_t n;
    while ((n = read(fds[0], buf, sizeof buf)) > 0) out.append(buf, size_t(n));
    close(fds[0]);
    int status = 0;
    // Reaps the child, which would otherwise stay behind as a zombie, and gets the status that
    // tells a choice from a cancel.
    if (pid > 0) waitpid(pid, &status, 0);
    if (pid < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return "";
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
}
#endif

}  // namespace

void setHeadless(bool headless) { g_headless = headless; }

bool available() {
#ifdef __EMSCRIPTEN__
    return EM_ASM_INT({ return document.getElementById("vox-file") ? 1 : 0; }) != 0;
#else
    // PATH is searched once per run, while the headless flag and display variables are checked at
    // each call.
    static const bool zenity = onPath("zenity");
    return !g_headless && zenity && (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"));
#endif
}

bool dropsFiles() {
#ifdef __EMSCRIPTEN__
    // Asks whether any pointer is precise, such as a mouse; a device with touch alone answers no.
    return EM_ASM_INT({ return window.matchMedia && window.matchMedia("(any-pointer: fine)").matches ? 1 : 0; }) != 0;
#else
    return !g_headless;
#endif
}

bool isOpen() { return g_open; }

void open(const std::string& title, const std::string& pattern) {
#ifndef __EMSCRIPTEN__
    // The exchange claims the flag in one step, so a second call while a dialog is up does
    // nothing.
    if (!available() || g_open.exchange(true)) return;
    std::thread([title, pattern] {
        const std::string path = runZenity(title, pattern);
        {
            std::lock_guard<std::mutex> l(g_lock);
            // Stored before g_open is cleared, so a caller that sees isOpen() turn false can
            // already take the path. A cancelled dialog leaves an earlier untaken choice in place.
            if (!path.empty()) g_chosen = path, g_has = true;
        }
        g_open = false;
    }).detach();
#else
    // The page's own file input: it hands the chosen files to the game itself.
    (void)title;
    (void)pattern;
    EM_ASM({
        const input = document.getElementById("vox-file");
        if (input) input.click();
    });
#endif
}

// Hands each choice out once; one not yet taken is replaced by the next.
bool take(std::string& path) {
    std::lock_guard<std::mutex> l(g_lock);
    if (!g_has) return false;
    path = std::move(g_chosen);
    g_has = false;
    return true;
}

}  // namespace eng::FilePicker
