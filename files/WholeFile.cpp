/*
 * Opens the path read-only without blocking, refuses anything that is not a regular file, and
 * reads into a buffer one byte larger than the limit. A result of maxBytes + 1 bytes tells the
 * caller the file is too long.
 */
#include "files/WholeFile.h"

#include "files/UniqueFd.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace korvo {

WholeFile ReadWholeFile(const std::string& path, std::size_t maxBytes)
{
    WholeFile file;
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    struct stat st{};
    if (!fd || ::fstat(fd.Get(), &st) != 0) {
        // Falls back to EIO if errno is 0, so a failed open or fstat never reports error 0.
        file.error = errno ? errno : EIO;
        return file;
    }
    if (!S_ISREG(st.st_mode)) {
        file.notRegular = true;
        file.error = S_ISDIR(st.st_mode) ? EISDIR : EACCES;
        return file;
    }
    file.bytes.resize(maxBytes + 1);
    std::size_t got = 0;
    while (got < file.bytes.size()) {
        const ssize_t n = ::read(fd.Get(), file.bytes.data() + got, file.bytes.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            file.error = errno;
            file.bytes.clear();
            return file;
        }
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    file.bytes.resize(got);
    return file;
}

} // namespace korvo
