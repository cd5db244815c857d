#pragma once
// Sets fontconfig up (its configuration files and font caches: the largest part of
// the first text a Qt program measures) on a thread of its own, started at entry,
// so that it runs while QApplication connects to the display. Qt then finds
// fontconfig ready.
//
// The thread runs at the lowest priority, so that it takes no time from the
// program's own thread or from the display server; it only uses a processor
// nobody else wants. ready() is called before the first text is measured: when the
// thread has not finished by then, the program's thread sets fontconfig up itself
// instead of waiting for a thread that a busy machine may keep waiting (fontconfig
// takes whichever set-up ends first).

#include <atomic>
#include <thread>

namespace korvo {

class FontSetUpThread {
public:
    FontSetUpThread();
    ~FontSetUpThread(); // waits for the thread
    FontSetUpThread(const FontSetUpThread&) = delete;
    FontSetUpThread& operator=(const FontSetUpThread&) = delete;

    // Returns with fontconfig set up.
    void ready();

private:
    std::atomic<bool> done_{false};
    std::thread thread_;
};

} // namespace korvo
