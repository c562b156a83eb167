/*
 * Creates folders and files that only their owner can access, and finds or assigns names without
 * overwriting anything. The functions share no state and work directly on POSIX calls, because
 * they need exact modes and an atomic refusal of existing names. Those with an error argument fill
 * it in only on failure, while renameNoReplace leaves its reason in errno.
 */
#include "PrivateFiles.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

bool nameTaken(const QString &path)
{
    struct stat st;
    // lstat looks at a link itself, so a link to nothing still counts as taken. Any failure other
    // than ENOENT counts as taken too, since it does not show that the name is free.
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 || errno != ENOENT;
}

} // namespace

bool PrivateFiles::makeFolder(const QString &folder, QString *error)
{
    const QString absolute = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    QString path;
    // Works down from the root, so for "/a/b" it handles "/a" and then "/a/b". Folders that
    // already exist keep their mode.
    for (const QString &part : absolute.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        path += QLatin1Char('/') + part;
        const QByteArray name = QFile::encodeName(path);
        if (::mkdir(name.constData(), 0700) == 0) {
            ::chmod(name.constData(), 0700); // the umask may have taken the owner's bits
            continue;
        }
        struct stat st;
        // An existing name is accepted if it is a folder; stat follows links, so a link to a
        // folder will do.
        if (errno != EEXIST || ::stat(name.constData(), &st) != 0 || !S_ISDIR(st.st_mode)) {
            *error = QStringLiteral("cannot create the folder %1: %2")
                         .arg(QDir::toNativeSeparators(path),
                              QString::fromLocal8Bit(std::strerror(errno ? errno : ENOTDIR)));
            return false;
        }
    }
    return true;
}

bool PrivateFiles::createFile(const QString &file, QString *error)
{
    const QByteArray name = QFile::encodeName(file);
    const int fd =
        ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        // An existing file is success and keeps its content and mode; O_EXCL makes the check and
        // the creation one step.
        if (errno == EEXIST)
            return true;
        *error =
            QStringLiteral("cannot create %1: %2")
                .arg(QDir::toNativeSeparators(file), QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    ::fchmod(fd, 0600);
    ::close(fd);
    return true;
}

bool PrivateFiles::renameNoReplace(const QString &from, const QString &to)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE)
        == 0)
        return true;
    // EINVAL is the only error that leads to the fallback; others, such as EEXIST for a taken
    // target, are final.
    if (errno != EINVAL)
        return false;
    // A file system without RENAME_NOREPLACE: a hard link is refused for any name that exists
    // as well, and never follows a link there.
    if (::link(source.constData(), target.constData()) != 0)
        return false;
    // For a moment the file has both names. If the old one cannot be removed, the new one is taken
    // away again, and errno is saved because that second unlink may change it.
    if (::unlink(source.constData()) != 0) {
        const int err = errno;
        ::unlink(target.constData());
        errno = err;
        return false;
    }
    return true;
}

QString PrivateFiles::freeName(const QString &base, const QStringList &suffixes)
{
    // Tries base, base-2, base-3 and so on. A name is used only if it is free together with all
    // its suffixed forms: with the suffix ".x", an existing "log.x" rules out "log" and leads on
    // to "log-2".
    for (int n = 1;; ++n) {
        const QString name = n == 1 ? base : base + QStringLiteral("-%1").arg(n);
        bool taken = nameTaken(name);
        for (const QString &suffix : suffixes)
            taken = taken || nameTaken(name + suffix);
        if (!taken)
            return name;
    }
}
