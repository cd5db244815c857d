#pragma once
// Reads a small file whole: scene files, recovery files and JSON scenes. The file
// is opened read-only and non-blocking, so a pipe or device put in its place is
// refused and never waited on; at most one byte more than the caller's limit is
// read, which tells "too long" without reading a huge file.

#include <cstddef>
#include <string>

namespace korvo {

struct WholeFile {
    std::string bytes;       // at most maxBytes + 1 bytes
    int error = 0;           // errno of the failed open, stat or read; 0 when it was read
    bool notRegular = false; // a folder (error EISDIR), pipe or device (error EACCES)
};

WholeFile ReadWholeFile(const std::string& path, std::size_t maxBytes);

} // namespace korvo
