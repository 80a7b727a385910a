#pragma once
// Host callbacks arrive as (object name, method, text) messages and are delivered on the main
// thread at the start of the next frame to the components of the named object.
// Owns the queue and its delivery; what a message means is the receiving component's.
#include <string>

namespace eng::Messages {

void post(const std::string& objectName, const std::string& method, const std::string& text);  // any thread
void deliver();  // main thread, frame start
size_t pending();

}  // namespace eng::Messages
