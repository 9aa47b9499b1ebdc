#include "client/supervisor/StopMark.h"

#include "client/agent/AgentRoutes.h"
#include "client/core/DaemonError.h"
#include "client/status/StatusRoutes.h"
#include "platform/paths/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace pindrel {

StopMark::StopMark() : path_(shippedPath()) {}

std::string StopMark::shippedPath() { return platform::applicationSupportFolder() + "/engine-stopped"; }

void StopMark::set(const std::optional<std::string>& epoch) const
{
    const QString path = QString::fromStdString(path_);
    QDir().mkpath(QFileInfo(path).path());
    // Written whole under another name first: a reader never finds half a mark.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(QByteArray::fromStdString(epoch.value_or(std::string())));
    file.commit();
}

void StopMark::clear() const { QFile::remove(QString::fromStdString(path_)); }

bool StopMark::stands() const { return QFileInfo::exists(QString::fromStdString(path_)); }

void StopMark::engineAnswers(const std::string& epoch) const
{
    QFile file(QString::fromStdString(path_));
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray stopped = file.read(4096).trimmed();
    file.close();
    // A mark without an epoch is ended only by a start the user asks for.
    if (!stopped.isEmpty() && stopped.toStdString() != epoch)
        clear();
}

void stopEngineForUser(const DaemonClient& client, const StopMark& mark, std::stop_token stop)
{
    std::optional<std::string> epoch;
    try {
        epoch = status(client, stop).epoch;
    } catch (...) {
        // Not read: the mark then stands until the user starts the engine.
    }
    // Left before asking: an engine that ends at once must find it there when the others look.
    mark.set(epoch);
    try {
        stopEngine(client, stop);
    } catch (const DaemonException& e) {
        if (e.error().as<DaemonError::Rejected>())
            mark.clear();
        throw;
    }
}

} // namespace pindrel
