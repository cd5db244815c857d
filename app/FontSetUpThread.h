#pragma once
// Sets fontconfig up (its configuration files and font caches: the largest part of
// the first text a Qt program measures) on a thread of its own, started at entry,
// so that it runs while QApplication connects to the display. Qt then finds
// fontconfig ready. wait() before the first text is measured; fontconfig would
// also cope with both at once, but would do the work twice.

#include <thread>

namespace korvo {

class FontSetUpThread {
public:
    FontSetUpThread();
    ~FontSetUpThread(); // waits
    FontSetUpThread(const FontSetUpThread&) = delete;
    FontSetUpThread& operator=(const FontSetUpThread&) = delete;

    void wait();

private:
    std::thread thread_;
};

} // namespace korvo
