#include "JournalCheck.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <vector>

namespace devservice {

namespace {

// The write-ahead journal's layout (SQLite's file format): a 32-byte header, then frames of a
// 24-byte header and one page each. Checksums run over the header and then every frame in
// turn, each seeded with the one before.
constexpr std::size_t kHeaderSize = 32;
constexpr std::size_t kFrameHeaderSize = 24;
constexpr uint32_t kMagic = 0x377f0682;
constexpr uint32_t kVersion = 3007000;

uint32_t bigEndian(const unsigned char *p)
{
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

uint32_t littleEndian(const unsigned char *p)
{
    return uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | uint32_t(p[0]);
}

struct Checksum
{
    uint32_t s1 = 0;
    uint32_t s2 = 0;
    bool operator==(const Checksum &o) const { return s1 == o.s1 && s2 == o.s2; }
};

Checksum checksum(bool bigEndianWords, const unsigned char *data, std::size_t size, Checksum in)
{
    for (std::size_t i = 0; i + 8 <= size; i += 8) {
        const uint32_t a = bigEndianWords ? bigEndian(data + i) : littleEndian(data + i);
        const uint32_t b = bigEndianWords ? bigEndian(data + i + 4) : littleEndian(data + i + 4);
        in.s1 += a + in.s2;
        in.s2 += b + in.s1;
    }
    return in;
}

bool readAll(const std::string &path, std::vector<unsigned char> *out)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        return false;
    }
    unsigned char buffer[65536];
    ssize_t n;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR)) {
        if (n > 0) {
            out->insert(out->end(), buffer, buffer + n);
        }
    }
    ::close(fd);
    return n == 0;
}

// The journal's header: whether SQLite would read it, and what its frames are checked by.
struct JournalHeader
{
    bool ok = false;
    bool bigEndianWords = false;
    uint32_t pageSize = 0;
    std::size_t frameSize = 0;
    uint32_t salt1 = 0;
    uint32_t salt2 = 0;
    Checksum running; // the header's checksum, the seed of the first frame's
};

JournalHeader readHeader(const std::vector<unsigned char> &wal)
{
    JournalHeader header;
    const unsigned char *h = wal.data();
    const uint32_t magic = wal.size() >= kHeaderSize ? bigEndian(h) : 0;
    header.pageSize = wal.size() >= kHeaderSize ? bigEndian(h + 8) : 0;
    header.bigEndianWords = magic & 1;
    const bool sizeOk = header.pageSize >= 512 && header.pageSize <= 65536
                        && (header.pageSize & (header.pageSize - 1)) == 0;
    header.frameSize = kFrameHeaderSize + (sizeOk ? header.pageSize : 4096);
    header.ok = wal.size() >= kHeaderSize && (magic & ~1u) == kMagic && bigEndian(h + 4) == kVersion
                && sizeOk;
    if (header.ok) {
        header.running = checksum(header.bigEndianWords, h, 24, Checksum());
        header.ok = header.running == Checksum{bigEndian(h + 24), bigEndian(h + 28)};
    }
    if (header.ok) {
        header.salt1 = bigEndian(h + 16);
        header.salt2 = bigEndian(h + 20);
    }
    return header;
}

// A frame belongs to this generation of the journal when it carries the header's salts; it is
// readable when its checksum, seeded with the frame before it, holds.
bool frameReadable(const std::vector<unsigned char> &wal, const JournalHeader &header,
                   std::size_t offset, Checksum seed, Checksum *out)
{
    const unsigned char *f = wal.data() + offset;
    if (bigEndian(f) == 0 || bigEndian(f + 8) != header.salt1
        || bigEndian(f + 12) != header.salt2) {
        return false;
    }
    Checksum c = checksum(header.bigEndianWords, f, 8, seed);
    c = checksum(header.bigEndianWords, f + kFrameHeaderSize, header.pageSize, c);
    if (out) {
        *out = c;
    }
    return c == Checksum{bigEndian(f + 16), bigEndian(f + 20)};
}

} // namespace

JournalScan scanJournal(const std::string &walPath)
{
    JournalScan scan;
    std::vector<unsigned char> wal;
    if (!readAll(walPath, &wal) || wal.empty()) {
        return scan; // none (a journal that cannot be read at all fails SQLite's open itself)
    }
    const JournalHeader header = readHeader(wal);
    const std::size_t frameSize = header.frameSize;
    Checksum running = header.running;
    if (!header.ok) {
        // SQLite reads a journal with a bad header as empty. Frames behind it are changes
        // that would be lost: a header is only ever rewritten once every frame is in the
        // database, and the frames written after it belong to it.
        if (wal.size() >= kHeaderSize + frameSize) {
            scan.verdict = JournalScan::Verdict::Damaged;
            scan.detail = "its header is damaged";
        }
        return scan;
    }
    const std::size_t frames = (wal.size() - kHeaderSize) / frameSize;
    std::size_t frame = 0;
    for (; frame < frames; ++frame) {
        const std::size_t offset = kHeaderSize + frame * frameSize;
        Checksum next;
        if (!frameReadable(wal, header, offset, running, &next)) {
            break;
        }
        running = next;
        if (bigEndian(wal.data() + offset + 4) != 0) { // a commit frame
            scan.committedFrames = long(frame) + 1;
        }
    }
    scan.verdict =
        scan.committedFrames > 0 ? JournalScan::Verdict::Intact : JournalScan::Verdict::None;
    const auto damagedAt = [&](std::size_t at) {
        scan.verdict = JournalScan::Verdict::Damaged;
        char text[128];
        std::snprintf(text, sizeof text, "frame %zu of %zu is damaged", at + 1, frames);
        scan.detail = text;
        return scan;
    };
    // A commit frame of this generation that cannot be read was damaged after it was written:
    // SQLite writes a commit frame whole, after the rest of its transaction.
    if (frame < frames) {
        const unsigned char *f = wal.data() + kHeaderSize + frame * frameSize;
        if (bigEndian(f + 4) != 0 && bigEndian(f + 8) == header.salt1
            && bigEndian(f + 12) == header.salt2) {
            return damagedAt(frame);
        }
    }

    // SQLite stops at the first frame it cannot read. What follows is either the unfinished
    // end of a transaction that never committed (harmless) or, when a readable commit frame
    // of this generation comes later, committed changes behind damage.
    for (std::size_t later = frame + 1; later < frames; ++later) {
        const std::size_t offset = kHeaderSize + later * frameSize;
        const unsigned char *before = wal.data() + offset - frameSize;
        const Checksum seed{bigEndian(before + 16), bigEndian(before + 20)};
        if (bigEndian(wal.data() + offset + 4) != 0
            && frameReadable(wal, header, offset, seed, nullptr)) {
            return damagedAt(frame);
        }
    }
    return scan;
}

uint32_t databaseIdentity(const std::string &path)
{
    unsigned char header[100];
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        return 0;
    }
    const ssize_t n = ::pread(fd, header, sizeof header, 0);
    ::close(fd);
    if (n != ssize_t(sizeof header) || std::memcmp(header, "SQLite format 3", 16) != 0) {
        return 0;
    }
    return bigEndian(header + 68);
}

bool readJournalOwner(int lockFd, JournalOwner *owner)
{
    char text[128] = {};
    const ssize_t n = ::pread(lockFd, text, sizeof text - 1, 0);
    if (n <= 0) {
        return false;
    }
    unsigned identity = 0;
    unsigned long long device = 0;
    unsigned long long inode = 0;
    if (std::sscanf(text, "dialbridge-journal 1 %x %llu %llu", &identity, &device, &inode) != 3) {
        return false;
    }
    owner->identity = identity;
    owner->device = dev_t(device);
    owner->inode = ino_t(inode);
    return true;
}

bool writeJournalOwner(int lockFd, const JournalOwner &owner)
{
    char text[128];
    const int n = std::snprintf(text, sizeof text, "dialbridge-journal 1 %08" PRIx32 " %llu %llu\n",
                                owner.identity, static_cast<unsigned long long>(owner.device),
                                static_cast<unsigned long long>(owner.inode));
    return ::ftruncate(lockFd, 0) == 0 && ::pwrite(lockFd, text, std::size_t(n), 0) == n
           && ::fdatasync(lockFd) == 0;
}

bool renameAside(const std::string &from, const std::string &base, std::string *movedTo)
{
    for (int n = 1; n < 1000; ++n) {
        const std::string to = n == 1 ? base : base + "-" + std::to_string(n);
        // renameat2 with RENAME_NOREPLACE refuses any name that exists, a dangling link too;
        // where the file system cannot do it, a hard link does the same.
        int rc = ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
        if (rc != 0 && errno == EINVAL) {
            rc = ::link(from.c_str(), to.c_str());
            if (rc == 0 && ::unlink(from.c_str()) != 0) {
                const int err = errno;
                ::unlink(to.c_str());
                errno = err;
                return false;
            }
        }
        if (rc == 0) {
            *movedTo = to;
            return true;
        }
        if (errno != EEXIST) {
            return false;
        }
    }
    errno = EEXIST;
    return false;
}

} // namespace devservice
