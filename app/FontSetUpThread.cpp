#include "app/FontSetUpThread.h"

#include <fontconfig/fontconfig.h>
#include <sys/resource.h>
#include <unistd.h>

namespace korvo {

FontSetUpThread::FontSetUpThread()
    : thread_([this] {
          // Only this thread: its nice value is its own.
          setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 19);
          FcInit();
          done_.store(true, std::memory_order_release);
      })
{
}

FontSetUpThread::~FontSetUpThread()
{
    if (thread_.joinable())
        thread_.join();
}

void FontSetUpThread::ready()
{
    if (!done_.load(std::memory_order_acquire))
        FcInit();
}

} // namespace korvo
