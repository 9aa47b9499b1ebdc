#include "engine/state/StateFile.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <stdexcept>
#include <sys/stat.h>

namespace pindrel::engine {

StateFile::StateFile(std::string folder) : folder_(std::move(folder)) {}

std::string StateFile::path() const { return folder_ + "/engine-state.json"; }

std::optional<std::string> StateFile::prepare() const
{
    if (folder_.empty() || folder_.front() != '/')
        return "the state folder " + folder_ + " is not an absolute path";
    if (!QDir().mkpath(QString::fromStdString(folder_)))
        return "the state folder " + folder_ + " could not be created";
    struct stat info {};
    if (::stat(folder_.c_str(), &info) == 0 && info.st_uid == ::geteuid() && (info.st_mode & 0077) != 0)
        ::chmod(folder_.c_str(), info.st_mode & 0700);
    return std::nullopt;
}

std::optional<std::string> StateFile::read() const
{
    QFile file(QString::fromStdString(path()));
    if (!file.exists())
        return std::nullopt;
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("the state file " + path() + " could not be read: " + file.errorString().toStdString());
    const QByteArray bytes = file.readAll();
    return bytes.toStdString();
}

std::optional<std::string> StateFile::write(const std::string& bytes) const
{
    QSaveFile file(QString::fromStdString(path()));
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString().toStdString();
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()))
        return file.errorString().toStdString();
    if (!file.commit())
        return file.errorString().toStdString();
    return std::nullopt;
}

} // namespace pindrel::engine
