#pragma once
// Timed sequences as C++20 coroutines. A sequence is started by a component and runs until its
// first wait at once; waits resume it on a later frame. Stopping a component's sequences (or
// destroying or deactivating it) ends them.
//
//   Seq load() {
//       co_await WaitSeconds(0.5);          // game clock: stops while time scale is 0
//       FetchResult r = co_await Fetch(url); // resumes on a later frame (or this one, below)
//       co_await otherSequence();            // runs a nested sequence to its end
//   }
//
// Owns the coroutine machinery; the waits' clocks are Time's and fetches are platform/Fetch's.
#include <coroutine>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Component;
class GameObject;

struct SeqRoot;

struct Seq {
    struct promise_type {
        std::coroutine_handle<> continuation;
        std::shared_ptr<SeqRoot> root;

        Seq get_return_object() { return Seq{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Seq() = default;
    explicit Seq(Handle h) : h_(h) {}
    Seq(Seq&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
    Seq& operator=(Seq&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = o.h_;
            o.h_ = nullptr;
        }
        return *this;
    }
    Seq(const Seq&) = delete;
    ~Seq() {
        if (h_) h_.destroy();
    }

    // Awaiting a sequence runs it inside the awaiting one.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept {
        h_.promise().continuation = parent;
        h_.promise().root = parent.promise().root;
        return h_;
    }
    void await_resume() const noexcept {}

    Handle release() {
        Handle h = h_;
        h_ = nullptr;
        return h;
    }

private:
    Handle h_ = nullptr;
};

struct FetchResult {
    bool ok = false;
    std::string bytes;
    std::string error;
    std::string url;
    bool read = false;  // false while the file's part of the data has not arrived
};

namespace Scheduler {
void start(Component* owner, Seq&& seq);
void stopOwnedBy(Component* owner);
void stopOwnedByObject(GameObject* go);
int runningCount(const Component* owner);
// Called by the frame loop.
void resumeFrame();       // after update(): time, frame and fetch waits
void resumeEndOfFrame();  // after rendering
void clear();

// Used by the awaiters.
enum class WaitKind { Seconds, Frame, EndOfFrame, Fetch };
void wait(Seq::Handle h, WaitKind kind, double until, std::shared_ptr<FetchResult> fetch = nullptr);
}  // namespace Scheduler

struct WaitSeconds {
    double seconds;
    explicit WaitSeconds(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Seq::Handle h);
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Seq::Handle h);
    void await_resume() const noexcept {}
};

struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Seq::Handle h);
    void await_resume() const noexcept {}
};

// Fetches a data-folder file by URL ("file://..." or a plain path); see platform/Fetch.h.
// Asked by a sequence resumed in resumeFrame(), a file already on the device resumes it in the
// same frame while the frame's reading budget (a few milliseconds) lasts.
struct Fetch {
    std::string url;
    std::shared_ptr<FetchResult> result;
    explicit Fetch(std::string u) : url(std::move(u)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Seq::Handle h);
    FetchResult await_resume() { return result ? std::move(*result) : FetchResult{}; }
};

}  // namespace eng
