#pragma once
// The heap the graphics driver keeps. A software driver (Mesa's llvmpipe) allocates its shader
// compiler, programs and buffers from the process's own heap, where they would pass for the
// game's; the heap's growth across each call into the driver is counted as the driver's instead.
// Other threads allocating during such a call are counted with it, and the game's own lasting
// allocations inside one (a resource cache entry) too: small next to the driver's.
namespace eng::driverHeap {

// Marks a call into the driver (context creation, a frame's drawing and uploads, present);
// nested scopes count once. Main thread only, as GL is.
class Scope {
public:
    Scope();
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

private:
    long long before_ = -1;  // heap in use on entry; -1 for a nested scope
};

// Inside a Scope, marks the game's own allocating or freeing (decoding a picture, dropping its
// pixels once uploaded, the draw lists): it is left out of the driver's count.
class Pause {
public:
    Pause();
    ~Pause();
    Pause(const Pause&) = delete;
    Pause& operator=(const Pause&) = delete;

private:
    long long before_ = -1;  // heap in use on entry; -1 outside a scope
};

// Heap bytes still held of what was allocated inside scopes (0 where the heap cannot be read).
long long bytes();
// The whole heap in use (allocated chunks and mapped blocks); 0 where it cannot be read.
long long inUse();

}  // namespace eng::driverHeap
