#include "engine/storage/AtomicFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <system_error>
#include <vector>

namespace engine {

namespace {

constexpr std::string_view kTempMarker = ".tmp-";
constexpr size_t kTempRandomLength = 6;  // the XXXXXX of mkstemp

std::string Reason(int err) {
    return std::strerror(err);
}

void SetError(std::string* error, std::string message) {
    if (error) *error = std::move(message);
}

// A bare name such as "a.json" has an empty parent, which cannot be opened or listed, so it
// becomes ".".
std::filesystem::path FolderOf(const std::filesystem::path& file) {
    std::filesystem::path folder = file.parent_path();
    return folder.empty() ? std::filesystem::path(".") : folder;
}

// write may take fewer bytes than offered: if 4096 of 10000 are taken, the next round offers the
// remaining 5904. *err is set only when this returns false, and empty contents succeed without a
// write.
bool WriteAll(int fd, std::string_view contents, int* err) {
    const char* data = contents.data();
    size_t left = contents.size();
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            *err = errno;
            return false;
        }
        data += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// An open folder, closed (and so unlocked) at the end of the scope.
struct FolderHandle {
    int fd = -1;
    int openError = 0;
    explicit FolderHandle(const std::filesystem::path& folder)
        : fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)), openError(fd < 0 ? errno : 0) {}
    ~FolderHandle() {
        if (fd >= 0) ::close(fd);
    }
    FolderHandle(const FolderHandle&) = delete;
    FolderHandle& operator=(const FolderHandle&) = delete;
};

// Returns 0 or the errno value, not a bool, because the folder sync has to tell EINVAL from other
// errors.
int SyncWithRetry(int fd) {
    while (::fsync(fd) != 0) {
        if (errno != EINTR) return errno;
    }
    return 0;
}

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& file, std::string_view contents, std::string* error) {
    const std::filesystem::path folder = FolderOf(file);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        SetError(error, "cannot create folder " + folder.string() + ": " + ec.message());
        return false;
    }

    // A shared lock on the folder while a temporary of ours exists in it: another instance on the
    // same folder removes leftover temporaries only under the exclusive lock (see below).
    // A cleaner holds it for the time of one look through the folder; should anything else hold it
    // for long, the write goes on without it after a second rather than hang.
    FolderHandle folderLock(folder);
    for (int tries = 0; folderLock.fd >= 0 && tries < 1000; ++tries) {
        if (::flock(folderLock.fd, LOCK_SH | LOCK_NB) == 0 || errno != EWOULDBLOCK) break;
        ::usleep(1000);
    }

    std::string tempName = file.string();
    tempName += kTempMarker;
    tempName.append(kTempRandomLength, 'X');
    std::vector<char> tempPath(tempName.begin(), tempName.end());
    tempPath.push_back('\0');
    int fd = ::mkostemp(tempPath.data(), O_CLOEXEC);
    if (fd < 0) {
        SetError(error, "cannot create temporary file " + tempName + ": " + Reason(errno));
        return false;
    }
    tempName.assign(tempPath.data());

    auto fail = [&](std::string what, int err) {
        if (fd >= 0) ::close(fd);
        ::unlink(tempName.c_str());
        SetError(error, what + " " + tempName + ": " + Reason(err));
        return false;
    };

    int err = 0;
    if (!WriteAll(fd, contents, &err)) return fail("cannot write", err);
    if ((err = SyncWithRetry(fd)) != 0) return fail("cannot sync", err);
    int closeResult = ::close(fd);
    fd = -1;
    // A failed close can be the first report of a lost write (some file systems defer errors).
    if (closeResult != 0 && errno != EINTR) return fail("cannot close", errno);

    if (::rename(tempName.c_str(), file.c_str()) != 0) {
        int renameErr = errno;
        ::unlink(tempName.c_str());
        SetError(error, "cannot replace " + file.string() + ": " + Reason(renameErr));
        return false;
    }

    // The rename lives in the folder; sync it so the new name survives a power loss.
    if (folderLock.fd < 0) {
        SetError(error, "cannot open folder " + folder.string() + " to sync it: " + Reason(folderLock.openError));
        return false;
    }
    err = SyncWithRetry(folderLock.fd);
    // Some file systems cannot sync a folder at all (EINVAL); that is not a failed write.
    if (err != 0 && err != EINVAL) {
        SetError(error, "cannot sync folder " + folder.string() + ": " + Reason(err));
        return false;
    }
    return true;
}

void RemoveLeftoverTemporaries(const std::filesystem::path& file) {
    // Writers hold the folder's lock shared while their temporaries exist: when another instance
    // is writing now, its temporary is no leftover, and cleaning waits for a later start.
    FolderHandle folderLock(FolderOf(file));
    if (folderLock.fd < 0 || ::flock(folderLock.fd, LOCK_EX | LOCK_NB) != 0) return;
    const std::string prefix = file.filename().string() + std::string(kTempMarker);
    std::error_code ec;
    std::filesystem::directory_iterator it(FolderOf(file), ec);
    if (ec) return;
    for (; it != std::filesystem::directory_iterator(); it.increment(ec)) {
        if (ec) return;
        const std::string name = it->path().filename().string();
        if (name.size() != prefix.size() + kTempRandomLength || name.compare(0, prefix.size(), prefix) != 0)
            continue;
        std::error_code typeEc;
        if (!it->is_regular_file(typeEc)) continue;
        std::filesystem::remove(it->path(), typeEc);
    }
}

ReadResult ReadWholeFile(const std::filesystem::path& file, std::string& contents, std::string* error) {
    // Cleared up front, so MISSING leaves it empty; after FAILED it may hold the part read before
    // the error.
    contents.clear();
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // ENOTDIR: a folder on the way is a file, so the file cannot exist either.
        if (errno == ENOENT || errno == ENOTDIR) return ReadResult::MISSING;
        SetError(error, "cannot open " + file.string() + ": " + Reason(errno));
        return ReadResult::FAILED;
    }
    char buffer[16384];
    while (true) {
        // The size is not asked for beforehand; reading goes on until read returns 0, the end of
        // the file.
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            int readErr = errno;
            ::close(fd);
            SetError(error, "cannot read " + file.string() + ": " + Reason(readErr));
            return ReadResult::FAILED;
        }
        if (n == 0) break;
        contents.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return ReadResult::OK;
}

namespace {

// Yields 15 characters, eight for the day, a hyphen and six for the time, so names made in the
// same second collide and need the numbering of FirstFreeName.
std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

// Tries `base`, `base-2`, `base-3`... until `make` succeeds or reports that the name is not taken.
template <class Make>
std::filesystem::path FirstFreeName(const std::string& base, std::string* error, Make make) {
    // Gives up after `base-999`. Unlike in SetError, `error` is written without a null check, so
    // callers must pass a string.
    for (int n = 1; n < 1000; ++n) {
        std::filesystem::path candidate = n == 1 ? base : base + "-" + std::to_string(n);
        // A name that is not taken reports "no such file" in its own code; only make's counts.
        std::error_code statEc, ec;
        // symlink_status does not follow links, so a dangling link also counts as a taken name.
        if (std::filesystem::symlink_status(candidate, statEc).type() !=
            std::filesystem::file_type::not_found)
            continue;
        // The name can be taken between the check and make; that error moves on to the next
        // number, while any other ends the search.
        if (!make(candidate, ec) && ec == std::errc::file_exists) continue;
        if (ec) {
            *error = ec.message();
            return {};
        }
        return candidate;
    }
    *error = "no free name beside it";
    return {};
}

}  // namespace

std::filesystem::path KeepBrokenFile(const std::filesystem::path& file, bool move, std::string* error) {
    return FirstFreeName(file.string() + ".broken-" + UtcStamp(), error,
                         [&](const std::filesystem::path& to, std::error_code& ec) {
                             if (move) {
                                 std::filesystem::rename(file, to, ec);
                             } else {
                                 std::filesystem::copy_file(file, to, std::filesystem::copy_options::none,
                                                            ec);
                                 // A copy cut short (a full disk) is no copy: leave nothing half made.
                                 std::error_code removeEc;
                                 if (ec && ec != std::errc::file_exists) std::filesystem::remove(to, removeEc);
                             }
                             return !ec;
                         });
}

std::filesystem::path KeepBrokenText(const std::filesystem::path& file, const std::string& label,
                                     std::string_view text, std::string* error) {
    return FirstFreeName(file.string() + "." + label + ".broken-" + UtcStamp(), error,
                         [&](const std::filesystem::path& to, std::error_code& ec) {
                             std::error_code dirEc;
                             if (!file.parent_path().empty())
                                 std::filesystem::create_directories(file.parent_path(), dirEc);
                             // O_EXCL makes the open fail with EEXIST if the name exists, which
                             // FirstFreeName sees as file_exists and answers with the next name.
                             const int fd = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
                             if (fd < 0) {
                                 ec = std::error_code(errno, std::generic_category());
                                 return false;
                             }
                             size_t done = 0;
                             while (done < text.size()) {
                                 const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
                                 if (n < 0 && errno == EINTR) continue;
                                 // A write that takes nothing also ends the loop, which could
                                 // otherwise repeat without progress.
                                 if (n <= 0) {
                                     ec = std::error_code(errno ? errno : EIO, std::generic_category());
                                     break;
                                 }
                                 done += static_cast<size_t>(n);
                             }
                             // An earlier write error is kept, as it is the cause worth reporting.
                             if (::close(fd) != 0 && !ec)
                                 ec = std::error_code(errno, std::generic_category());
                             // A partly written copy is deleted; dirEc absorbs the result so that
                             // ec still holds the original error.
                             if (ec) std::filesystem::remove(to, dirEc);
                             return !ec;
                         });
}

}  // namespace engine
