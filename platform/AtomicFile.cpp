/*
 * Replaces a file's content through a temporary file beside it, which is renamed over the target
 * only after every write, flush, fsync and close has succeeded; devices and pipes are written in
 * place. open() resolves links, checks write access and creates the temporary file, the caller
 * fills file(), and commit(), discard() or abandon() ends the cycle, with the destructor
 * discarding anything left. An empty m_temp marks in-place writing. fail() builds error() and
 * reason() from the current errno, so each failure path calls it before anything else can change
 * errno.
 */
#include "platform/AtomicFile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <csignal>
#include <mutex>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/PathParts.h"

namespace {

// The file a write replaces: a link is followed, so the link stays and its
// target gets the new content.
std::string followLink(const std::string& path) {
    struct stat st;
    // lstat looks at the path itself rather than its target, so only an actual link is resolved;
    // when realpath fails the path is used unchanged.
    if (lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        if (char* real = realpath(path.c_str(), nullptr)) {
            std::string target = real;
            std::free(real);
            return target;
        }
    }
    return path;
}

// Permissions of the new file: those of the file it replaces, else what a
// plain create would give.
mode_t newFileMode(const struct stat* old) {
    if (old) return old->st_mode & 07777;
    // The mask can only be read by setting it, so it is set to zero and restored at once; with a
    // mask of 022 the result is 0644.
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

}  // namespace

void failWritesOverTheSizeLimit() {
    static std::once_flag once;
    std::call_once(once, [] {
        struct sigaction old;
        // Only the default action, which ends the process, is replaced: ignoring the signal makes
        // the oversized write fail with EFBIG instead. call_once limits this to the first call.
        if (sigaction(SIGXFSZ, nullptr, &old) == 0 && old.sa_handler == SIG_DFL) std::signal(SIGXFSZ, SIG_IGN);
    });
}

AtomicFile::~AtomicFile() { discard(); }

void AtomicFile::fail(const char* what) {
    m_reason = std::strerror(errno);
    m_error = std::string(what) + " " + m_target + ": " + m_reason;
}

bool AtomicFile::open(const std::string& path) {
    // Removes any temporary file left by an earlier open, so one object can be opened again.
    discard();
    failWritesOverTheSizeLimit();
    m_error.clear();
    m_reason.clear();
    m_target = followLink(path);
    if (m_target.empty()) {
        errno = ENOENT;
        fail("cannot write");
        return false;
    }
    struct stat st;
    const bool exists = stat(m_target.c_str(), &st) == 0;
    // A file the user may not change stays as it is, as it would for a
    // program that writes in place.
    if (exists && access(m_target.c_str(), W_OK) != 0) {
        fail("cannot write");
        return false;
    }
    // Something that exists but is not a regular file cannot be replaced by rename, so it is
    // opened for writing directly and m_temp stays empty.
    if (exists && !S_ISREG(st.st_mode)) {
        if (S_ISDIR(st.st_mode)) {
            errno = EISDIR;
            fail("cannot write");
            return false;
        }
        m_file = std::fopen(m_target.c_str(), "wb");
        if (!m_file) fail("cannot write");
        return m_file != nullptr;
    }
    std::string folder = pathFolder(m_target);
    // The temporary name sits in the target's own folder so the later rename stays within one file
    // system; for /d/notes.txt it is /d/.notes.txt.XXXXXX, with mkostemp replacing the X's.
    m_temp = pathJoin(folder, "." + pathBaseName(m_target) + ".XXXXXX");
    int fd = mkostemp(&m_temp[0], O_CLOEXEC);
    if (fd < 0) {
        fail("cannot create a temporary file for");
        m_temp.clear();
        return false;
    }
    // mkostemp creates the file with mode 0600, so the final mode is set explicitly: the old
    // file's mode, or the umask default.
    if (fchmod(fd, newFileMode(exists ? &st : nullptr)) != 0) {
        fail("cannot set the permissions of");
        ::close(fd);
        ::unlink(m_temp.c_str());
        m_temp.clear();
        return false;
    }
    m_file = fdopen(fd, "wb");
    if (!m_file) {
        fail("cannot write");
        ::close(fd);
        ::unlink(m_temp.c_str());
        m_temp.clear();
        return false;
    }
    return true;
}

bool AtomicFile::commit() {
    if (!m_file) {
        // An error left by a failed open is kept rather than overwritten.
        if (m_error.empty()) m_error = "nothing to write";
        return false;
    }
    bool ok = true;
    // The stream's error flag catches a write that failed earlier even when the flush itself now
    // succeeds.
    if (std::ferror(m_file)) {
        errno = EIO;
        fail("cannot write");
        ok = false;
    }
    if (ok && std::fflush(m_file) != 0) {
        fail("cannot write");
        ok = false;
    }
    // Devices and pipes have nothing to sync.
    if (ok && !m_temp.empty() && fsync(fileno(m_file)) != 0) {
        fail("cannot write");
        ok = false;
    }
    // The stream is closed whether or not the earlier steps failed, so the descriptor is released
    // on every path.
    const int closed = std::fclose(m_file);
    m_file = nullptr;
    if (ok && closed != 0) {
        fail("cannot write");
        ok = false;
    }
    if (m_temp.empty()) return ok;
    // rename replaces the target in one step, so the target holds either the old content or all of
    // the new.
    if (ok && std::rename(m_temp.c_str(), m_target.c_str()) != 0) {
        fail("cannot replace");
        ok = false;
    }
    if (!ok) ::unlink(m_temp.c_str());
    m_temp.clear();
    return ok;
}

void AtomicFile::discard() {
    if (m_file) {
        std::fclose(m_file);
        m_file = nullptr;
    }
    if (!m_temp.empty()) {
        ::unlink(m_temp.c_str());
        m_temp.clear();
    }
}

void AtomicFile::abandon() {
    if (m_file && std::ferror(m_file)) fail("cannot write");
    discard();
}

bool writeFileAtomically(const std::string& path, const std::function<bool(FILE*)>& write, std::string* error) {
    AtomicFile out;
    bool ok = out.open(path) && write(out.file());
    if (ok) {
        ok = out.commit();
    } else {
        out.abandon();
        // A writer that returned false without a stream error leaves error() empty, so a generic
        // message is used.
        if (error && out.error().empty()) *error = "cannot write " + path;
    }
    if (error && !out.error().empty()) *error = out.error();
    return ok;
}
