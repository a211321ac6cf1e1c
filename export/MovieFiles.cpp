/*
 * Finds the folder of a movie path, reserves a numbered file name by exclusive creation, and
 * removes a path only when it is a plain file.
 */
#include "export/MovieFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

// "a/b/c" gives "a/b", "/c" gives "/", and "c" gives ".".
std::string MovieFolderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string CreateUniqueMovieFile(const std::string& folder, const std::string& prefix, const std::string& extension,
                                  std::string* why) {
    int error = EEXIST;
    for (int n = 0; n <= 9999; ++n) {
        char number[16];
        std::snprintf(number, sizeof number, "%04d", n);
        std::string path = folder + "/" + prefix + number + extension;
        // O_EXCL fails on an existing name, so only EEXIST moves on to the next number; any other
        // error ends the search and is the one reported.
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0) {
            ::close(fd);
            return path;
        }
        error = errno;
        if (error != EEXIST) break;
    }
    if (why) *why = std::strerror(error);
    return std::string();
}

bool RemoveMovieFile(const std::string& path) {
    if (path.empty()) return true;
    // Only plain files: a writer aimed at a device never removes it.
    struct stat st;
    // lstat does not follow a link, so a symbolic link is refused like a device, and a path that
    // is already missing counts as removed.
    if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT;
    if (!S_ISREG(st.st_mode)) return false;
    return ::unlink(path.c_str()) == 0 || errno == ENOENT;
}
