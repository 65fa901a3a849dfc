// Preloaded into a test process (LD_PRELOAD), this records the calls by which a program makes
// its files lasting: renames and removals, and the syncs of files and folders, each with the
// path it touched, in the order they were made, from any thread. The test reads the record
// through recordedFileCalls (file_calls.h); the calls themselves go on to the C library as they
// were made.

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

namespace {
std::mutex s_mutex;
std::string s_record;

void record(const char *call, const std::string &path) {
    const std::lock_guard lock(s_mutex);
    s_record += call;
    s_record += ' ';
    s_record += path;
    s_record += '\n';
}

std::string pathOf(int fd) {
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char path[4096];
    const ssize_t length = ::readlink(link, path, sizeof path - 1);
    return length > 0 ? std::string(path, size_t(length)) : std::string("?");
}

std::string pathAt(int folder, const char *path) {
    if (path[0] == '/' || folder == AT_FDCWD)
        return path;
    return pathOf(folder) + '/' + path;
}

template <typename Function> Function next(const char *name) {
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}
} // namespace

extern "C" {

// A copy of the record, one call a line ("rename <new path>", "unlink <path>",
// "fsync <path>"); the caller frees it.
__attribute__((visibility("default"))) char *veltora_recorded_file_calls() {
    const std::lock_guard lock(s_mutex);
    return ::strdup(s_record.c_str());
}

__attribute__((visibility("default"))) int rename(const char *from, const char *to) {
    static const auto real = next<int (*)(const char *, const char *)>("rename");
    const int result = real(from, to);
    if (result == 0)
        record("rename", to);
    return result;
}

__attribute__((visibility("default"))) int renameat(int fromFolder, const char *from, int toFolder,
                                                    const char *to) {
    static const auto real = next<int (*)(int, const char *, int, const char *)>("renameat");
    const int result = real(fromFolder, from, toFolder, to);
    if (result == 0)
        record("rename", pathAt(toFolder, to));
    return result;
}

__attribute__((visibility("default"))) int renameat2(int fromFolder, const char *from, int toFolder,
                                                     const char *to, unsigned int flags) {
    static const auto real =
        next<int (*)(int, const char *, int, const char *, unsigned int)>("renameat2");
    const int result = real(fromFolder, from, toFolder, to, flags);
    if (result == 0)
        record("rename", pathAt(toFolder, to));
    return result;
}

// Qt's save file may give its unnamed temporary file the final name by a link.
__attribute__((visibility("default"))) int linkat(int fromFolder, const char *from, int toFolder,
                                                  const char *to, int flags) {
    static const auto real = next<int (*)(int, const char *, int, const char *, int)>("linkat");
    const int result = real(fromFolder, from, toFolder, to, flags);
    if (result == 0)
        record("link", pathAt(toFolder, to));
    return result;
}

__attribute__((visibility("default"))) int unlink(const char *path) {
    static const auto real = next<int (*)(const char *)>("unlink");
    const int result = real(path);
    if (result == 0)
        record("unlink", path);
    return result;
}

__attribute__((visibility("default"))) int unlinkat(int folder, const char *path, int flags) {
    static const auto real = next<int (*)(int, const char *, int)>("unlinkat");
    const std::string full = pathAt(folder, path);
    const int result = real(folder, path, flags);
    if (result == 0)
        record("unlink", full);
    return result;
}

__attribute__((visibility("default"))) int fsync(int fd) {
    static const auto real = next<int (*)(int)>("fsync");
    const int result = real(fd);
    if (result == 0)
        record("fsync", pathOf(fd));
    return result;
}

__attribute__((visibility("default"))) int fdatasync(int fd) {
    static const auto real = next<int (*)(int)>("fdatasync");
    const int result = real(fd);
    if (result == 0)
        record("fsync", pathOf(fd));
    return result;
}

} // extern "C"
