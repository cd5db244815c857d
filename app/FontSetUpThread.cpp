#include "app/FontSetUpThread.h"

#include <fontconfig/fontconfig.h>

namespace korvo {

FontSetUpThread::FontSetUpThread() : thread_([] { FcInit(); }) {}

FontSetUpThread::~FontSetUpThread() { wait(); }

void FontSetUpThread::wait()
{
    if (thread_.joinable())
        thread_.join();
}

} // namespace korvo
