#include "RunLog.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace devservice {

namespace {

// The header names the database file the run belongs to and the generation of the records
// that are its changes; each record is an entry and a check of it for that generation. A
// record of an older generation, cut short or never written (the space ahead is zeros) ends
// the run.
constexpr char kMagic[8] = {'D', 'S', 'R', 'U', 'N', 'L', 'G', '1'};

struct Header
{
    char magic[8];
    uint32_t identity;
    uint32_t generation;
    uint64_t device;
    uint64_t inode;
};
static_assert(sizeof(Header) == 32, "the header's layout is the file's");

struct Record
{
    int32_t entry;
    uint32_t check;
};
static_assert(sizeof(Record) == 8, "the record's layout is the file's");

uint32_t checkOf(int32_t entry, uint32_t generation)
{
    return ~uint32_t(entry) ^ 0x9e3779b9u ^ (generation * 0x85ebca6bu);
}

// The file grows by this much at least, doubling: 8,000 changes, then more.
constexpr std::size_t kChunk = 64 * 1024;

bool readAll(int fd, std::vector<char> &bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pread(fd, bytes.data() + done, bytes.size() - done, off_t(done));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            bytes.resize(done);
            return n == 0;
        }
        done += std::size_t(n);
    }
    return true;
}

} // namespace

RunLog::~RunLog()
{
    close();
}

bool RunLog::open(const std::string &databasePath, const JournalOwner &owner,
                  std::vector<int> *left, std::string *error)
{
    close();
    left->clear();
    const std::string path = databasePath + "-run";
    const int fd = ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    struct stat st;
    if (fd < 0 && errno != ENOENT) {
        *error = "cannot open " + path + ": " + std::strerror(errno);
        return false;
    }
    if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
        ::close(fd);
        *error = path + " is not a regular file";
        return false;
    }
    m_path = path;
    m_owner = owner;
    if (fd < 0) {
        return true; // made at the first change
    }

    std::vector<char> bytes(std::size_t(st.st_size));
    if (!readAll(fd, bytes)) {
        *error = "cannot read " + path + ": " + std::strerror(errno);
        ::close(fd);
        m_path.clear();
        return false;
    }
    // Without a whole header it was being made when the process ended, before any change.
    Header header{};
    bool ours = bytes.size() < sizeof header;
    if (!ours) {
        std::memcpy(&header, bytes.data(), sizeof header);
        ours = std::memcmp(header.magic, kMagic, sizeof kMagic) == 0
               && header.identity == owner.identity && header.device == uint64_t(owner.device)
               && header.inode == uint64_t(owner.inode);
    }
    if (!ours) {
        ::close(fd);
        std::string kept;
        if (!renameAside(path, path + ".foreign", &kept)) {
            *error = "the changes " + path + " belong to another database and cannot be moved"
                     + " aside: " + std::strerror(errno);
            m_path.clear();
            return false;
        }
        std::fprintf(stderr,
                     "devservice: the changes %s belong to another database, not to %s; they"
                     " were kept as %s and not applied\n",
                     path.c_str(), databasePath.c_str(), kept.c_str());
        return true;
    }
    m_fd = fd;
    if (bytes.size() < sizeof header) {
        return true;
    }
    m_headed = true;
    m_generation = header.generation;
    for (std::size_t at = sizeof header; at + sizeof(Record) <= bytes.size();
         at += sizeof(Record)) {
        Record record;
        std::memcpy(&record, bytes.data() + at, sizeof record);
        // Nothing but a call's id or one of the three clears was ever written.
        if (record.check != checkOf(record.entry, m_generation) || record.entry == 0
            || record.entry < clearOf(2)) {
            break;
        }
        left->push_back(record.entry);
    }
    m_count = left->size(); // the next changes follow them, in the same generation
    return true;
}

bool RunLog::reserve(std::size_t bytes)
{
    if (bytes <= m_mapped) {
        return true;
    }
    if (m_fd < 0) {
        // The log was absent when the database opened (or went since): whatever stands at its
        // name now (a link, a pipe, another writer's log) is left alone and the change fails.
        m_fd = ::open(m_path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (m_fd < 0) {
            return false;
        }
        ::fchmod(m_fd, 0600); // whatever the umask took away or left
    }
    std::size_t size = m_mapped ? m_mapped * 2 : kChunk;
    while (size < bytes) {
        size *= 2;
    }
    // The blocks are allocated now, so no store into the mapping ever meets a full disk.
    if (const int err = ::posix_fallocate(m_fd, 0, off_t(size))) {
        errno = err;
        return false;
    }
    void *map = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, m_fd, 0);
    if (map == MAP_FAILED) {
        return false;
    }
    if (m_map) {
        ::munmap(m_map, m_mapped);
    }
    m_map = static_cast<char *>(map);
    m_mapped = size;
    return true;
}

void RunLog::writeHeader()
{
    Header header{};
    std::memcpy(header.magic, kMagic, sizeof kMagic);
    header.identity = m_owner.identity;
    header.generation = m_generation;
    header.device = uint64_t(m_owner.device);
    header.inode = uint64_t(m_owner.inode);
    std::memcpy(m_map, &header, sizeof header);
    m_headed = true;
}

bool RunLog::append(int entry)
{
    if (!isOpen()) {
        errno = EBADF;
        return false;
    }
    const std::size_t at = sizeof(Header) + m_count * sizeof(Record);
    if (!reserve(at + sizeof(Record))) {
        return false;
    }
    if (!m_headed) {
        writeHeader(); // before any record: a record never stands in a file without its owner
    }
    const Record record{int32_t(entry), checkOf(int32_t(entry), m_generation)};
    std::memcpy(m_map + at, &record, sizeof record);
    ++m_count;
    return true;
}

void RunLog::dropLast()
{
    if (m_count == 0 || !m_map) {
        return;
    }
    --m_count;
    std::memset(m_map + sizeof(Header) + m_count * sizeof(Record), 0, sizeof(Record));
}

bool RunLog::clear()
{
    if (m_count == 0) {
        return true;
    }
    if (!m_map && !reserve(sizeof(Header))) {
        // Changes left behind would be applied again at the next open, after later ones: the
        // log goes whole instead, and the next change makes it again.
        ::close(m_fd);
        m_fd = -1;
        m_headed = false;
        m_count = 0;
        return ::unlink(m_path.c_str()) == 0;
    }
    // The records stay in the file, of a generation that is no longer read as the run.
    ++m_generation;
    std::memcpy(m_map + offsetof(Header, generation), &m_generation, sizeof m_generation);
    m_count = 0;
    return true;
}

void RunLog::close()
{
    if (m_map) {
        ::munmap(m_map, m_mapped);
    }
    if (m_fd >= 0) {
        if (m_count == 0) {
            ::unlink(m_path.c_str()); // nothing owed: a closed database is one file again
        }
        ::close(m_fd);
    }
    m_fd = -1;
    m_map = nullptr;
    m_mapped = 0;
    m_headed = false;
    m_generation = 0;
    m_count = 0;
    m_path.clear();
}

} // namespace devservice
