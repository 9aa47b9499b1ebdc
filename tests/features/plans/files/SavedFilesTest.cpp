// A file the window saves for the user (a script, a side's schema) is whole or not there: on a full disk
// the error names the cause, and no file, or the earlier one unchanged, lies under the chosen name.

#include "features/mapping/schema/SchemaFile.h"
#include "features/plans/files/ScriptFile.h"
#include "tests/engine/SavedState.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <functional>

namespace pindrel::test {
namespace {

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

TEST(SavedFiles, AFullDiskNamesTheCauseAndLeavesNoFileOrTheEarlierOne)
{
    struct Writer {
        const char* what;
        std::function<std::optional<QString>(const QUrl&, const std::string&)> write;
    };
    const Writer writers[] = {{"script", writeScriptFile}, {"schema", writeSchemaFile}};
    const QString cause = QString::fromLocal8Bit(std::strerror(EFBIG));
    for (const auto& writer : writers)
        // A text that fits a write buffer (its loss showed only when the file was put in place), and one
        // that does not.
        for (const std::size_t size : {3000, 200000}) {
            SCOPED_TRACE(std::string(writer.what) + ", " + std::to_string(size) + " bytes");
            const QTemporaryDir dir;
            const QString path = dir.filePath("saved.sql");
            const std::string text(size, 'x');
            const auto onAFullDisk = [&] {
                const FileSizeLimit full(1000);
                return writer.write(QUrl::fromLocalFile(path), text);
            };

            const auto failed = onAFullDisk();
            ASSERT_TRUE(failed) << "a cut file was taken for a whole one";
            EXPECT_TRUE(failed->contains(cause)) << failed->toStdString();
            EXPECT_FALSE(QFile::exists(path));
            EXPECT_TRUE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());

            ASSERT_FALSE(writer.write(QUrl::fromLocalFile(path), "earlier"));
            EXPECT_TRUE(onAFullDisk());
            EXPECT_EQ(contentOf(path), "earlier");
        }
}

} // namespace
} // namespace pindrel::test
