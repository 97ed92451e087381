/*
 * Keeps one callback in file-wide state that an exit handler runs and the destructor empties.
 */
#include "platform/last_words.h"

#include <cstdlib>
#include <thread>
#include <utility>

namespace platform {

namespace {

std::function<void()> pendingWords;
std::thread::id speaker;

void speakAtExit()
{
    if (!pendingWords || std::this_thread::get_id() != speaker)
        return;
    // Emptied before the call, so the words cannot run a second time.
    const std::function<void()> words = std::exchange(pendingWords, nullptr);
    words();
}

} // namespace

LastWords::LastWords(std::function<void()> words)
{
    // Registered once per process, however many objects follow.
    static const bool registered = std::atexit(speakAtExit) == 0;
    if (!registered)
        return;
    pendingWords = std::move(words);
    speaker = std::this_thread::get_id();
}

LastWords::~LastWords()
{
    pendingWords = nullptr;
}

} // namespace platform
