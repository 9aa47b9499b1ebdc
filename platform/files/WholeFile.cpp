#include "platform/files/WholeFile.h"

#include <QSaveFile>

namespace pindrel::platform {

std::optional<QString> writeWholeFile(const QString& path, QByteArrayView bytes)
{
    // Unbuffered, and written until done or refused: a write that stops short sets no error, and a
    // buffer flushed by the commit can lose its tail while the commit still succeeds.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return file.errorString();
    for (qsizetype done = 0; done < bytes.size();) {
        const qint64 n = file.write(bytes.data() + done, bytes.size() - done);
        if (n <= 0) {
            const QString reason = n < 0 ? file.errorString() : QStringLiteral("The file could not be written.");
            file.cancelWriting();
            return reason;
        }
        done += static_cast<qsizetype>(n);
    }
    if (!file.commit())
        return file.errorString();
    return std::nullopt;
}

} // namespace pindrel::platform
