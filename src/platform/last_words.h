#pragma once

#include <functional>

namespace platform {

// While an object lives, `words` runs when the process is ended with exit() from inside the
// program rather than by returning from main: Qt's display plugins do so when the connection
// to the display breaks. The program cannot go on then, but it can still keep what must not
// be lost, with what it made still in place. Only an exit() in the thread that made the object
// runs them (elsewhere they would race with that thread), and only once. One object at a time.
class LastWords {
public:
    explicit LastWords(std::function<void()> words);
    ~LastWords();
    LastWords(const LastWords &) = delete;
    LastWords &operator=(const LastWords &) = delete;
};

} // namespace platform
