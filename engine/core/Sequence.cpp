#include "engine/core/Sequence.h"

#include <algorithm>
#include <chrono>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/platform/Fetch.h"

namespace eng {

struct SeqRoot {
    Component* owner = nullptr;
    std::weak_ptr<char> ownerAlive;
    Seq::Handle top = nullptr;
    bool done = false;
    bool stopped = false;
    int running = 0;  // > 0 while some frame of this sequence is executing
};

namespace {
struct Waiting {
    Seq::Handle h;
    // Weak, so once the root is pruned the entry is dropped without touching h, which by then
    // points to a destroyed frame.
    std::weak_ptr<SeqRoot> root;
    Scheduler::WaitKind kind;
    double until;
    long long frame;
    std::shared_ptr<FetchResult> fetch;
};
std::vector<std::shared_ptr<SeqRoot>> g_roots;
std::vector<Waiting> g_waiting;

void destroyRoot(SeqRoot& r) {
    if (r.top) {
        r.top.destroy();
        r.top = nullptr;
    }
}

void resumeIn(const std::shared_ptr<SeqRoot>& root, std::coroutine_handle<> h) {
    ++root->running;
    h.resume();
    --root->running;
}

void prune() {
    // A sequence can stop its own component's sequences while it runs. Destroying its frame then
    // would pull the code from under itself, so a running root stays until a later prune().
    for (auto& r : g_roots)
        if (r->running == 0 && (r->done || r->stopped || r->ownerAlive.expired())) destroyRoot(*r);
    g_roots.erase(std::remove_if(g_roots.begin(), g_roots.end(), [](auto& r) { return r->top == nullptr; }),
                  g_roots.end());
}
}  // namespace

std::coroutine_handle<> Seq::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    auto& p = h.promise();
    // A finished nested sequence hands control straight to its awaiting parent. Only the outermost
    // one has no continuation, and it marks the whole root done.
    if (p.continuation) return p.continuation;
    if (p.root) p.root->done = true;
    return std::noop_coroutine();
}

void Seq::promise_type::unhandled_exception() {
    Log::error("sequence: unhandled exception");
    if (root) root->stopped = true;
}

namespace Scheduler {

void start(Component* owner, Seq&& seq) {
    Seq::Handle h = seq.release();
    if (!h) return;
    auto root = std::make_shared<SeqRoot>();
    root->owner = owner;
    root->ownerAlive = owner ? static_cast<Object*>(owner)->token() : std::weak_ptr<char>();
    root->top = h;
    // Must be set before the first resume: the sequence runs to its first wait inside this call,
    // and wait() copies the root from the promise.
    h.promise().root = root;
    g_roots.push_back(root);
    resumeIn(root, h);
    if (root->done || root->stopped) prune();
}

void stopOwnedBy(Component* owner) {
    for (auto& r : g_roots)
        if (r->owner == owner) r->stopped = true;
    prune();
}

void stopOwnedByObject(GameObject* go) {
    for (auto& r : g_roots)
        if (r->owner && !r->ownerAlive.expired() && r->owner->gameObject() == go) r->stopped = true;
    prune();
}

int runningCount(const Component* owner) {
    int n = 0;
    for (auto& r : g_roots)
        if (r->owner == owner && !r->done && !r->stopped) ++n;
    return n;
}

void wait(Seq::Handle h, WaitKind kind, double until, std::shared_ptr<FetchResult> fetch) {
    g_waiting.push_back({h, h.promise().root, kind, until, Time::frameCount, std::move(fetch)});
}

// Returns whether it resumed anything. `sameFrame`: reads asked earlier in this frame may go on
// too (once the frame's own waits have run).
static bool resumeWhere(bool endOfFrame, bool sameFrame = false) {
    std::vector<Waiting> ready;
    std::vector<Waiting> keep;
    for (auto& w : g_waiting) {
        auto root = w.root.lock();
        if (!root || root->stopped || root->ownerAlive.expired() || !root->top) continue;
        bool go = false;
        switch (w.kind) {
            case WaitKind::Seconds: go = !endOfFrame && Time::now >= w.until && Time::frameCount > w.frame; break;
            case WaitKind::Frame: go = !endOfFrame && Time::frameCount > w.frame; break;
            case WaitKind::Fetch:
                go = !endOfFrame && (Time::frameCount > w.frame || sameFrame) && (w.fetch->read || dataArrived(w.fetch->url));
                if (go && !w.fetch->read) *w.fetch = fetchNow(w.fetch->url);
                break;
            case WaitKind::EndOfFrame: go = endOfFrame; break;
        }
        (go ? ready : keep).push_back(std::move(w));
    }
    g_waiting = std::move(keep);
    bool resumed = false;
    for (auto& w : ready) {
        auto root = w.root.lock();
        if (!root || root->stopped || root->ownerAlive.expired() || !root->top) continue;
        resumeIn(root, w.h);
        resumed = true;
    }
    prune();
    return resumed;
}

void resumeFrame() {
    // A file of the data folder is on the device: a sequence reading one after another (the
    // loading sequence's tables) goes on within the frame while this budget lasts, rather than
    // one file a frame, which a busy phone drawing 12 frames a second makes most of a second.
    constexpr std::chrono::microseconds kReadBudget(8000);
    const auto began = std::chrono::steady_clock::now();
    for (bool more = resumeWhere(false); more && std::chrono::steady_clock::now() - began < kReadBudget;)
        more = resumeWhere(false, true);
}
void resumeEndOfFrame() { resumeWhere(true); }

void clear() {
    g_waiting.clear();
    // The promise holds a shared pointer back to its root, so emptying the list alone would leave
    // both alive. Destroying the frame breaks that cycle.
    for (auto& r : g_roots) destroyRoot(*r);
    g_roots.clear();
}

}  // namespace Scheduler

void WaitSeconds::await_suspend(Seq::Handle h) {
    Scheduler::wait(h, Scheduler::WaitKind::Seconds, Time::now + seconds);
}
void NextFrame::await_suspend(Seq::Handle h) { Scheduler::wait(h, Scheduler::WaitKind::Frame, 0); }
void EndOfFrame::await_suspend(Seq::Handle h) { Scheduler::wait(h, Scheduler::WaitKind::EndOfFrame, 0); }

void Fetch::await_suspend(Seq::Handle h) {
    // Shared with the waiting entry, so resumeWhere() can fill it in later and await_resume()
    // finds the bytes here.
    result = std::make_shared<FetchResult>();
    result->url = url;
    // A file whose part of the data is still downloading is read once it is in.
    if (dataArrived(url)) *result = fetchNow(url);
    Scheduler::wait(h, Scheduler::WaitKind::Fetch, 0, result);
}

}  // namespace eng
