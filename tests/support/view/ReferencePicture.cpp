/*
 * Compares a drawn picture with the PNG kept for it, or overwrites that PNG when the environment
 * asks for a refresh. `matchesReference` turns away an empty picture first, then either writes the
 * reference and stops, or loads it and hands both pictures to `differenceOf`. That function counts
 * the pixels beyond the channel slack and paints them red, and the count is then held against the
 * pixel slack. What a failure leaves to look at goes into one differences folder, whose paths the
 * message names.
 */
#include "tests/support/view/ReferencePicture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdlib>
#include <cstring>

namespace pindrel::test {

namespace {

// Only the exact value "1" turns refreshing on; unset, empty or "true" still compares.
bool refreshing()
{
    const char* value = std::getenv("PINDREL_REFRESH_REFERENCES");
    return value && std::strcmp(value, "1") == 0;
}

QString differencesFolder()
{
    return QStringLiteral(PINDREL_RENDER_DIR "/reference-differences");
}

// The bound is inclusive and each channel is judged alone, alpha too: with 24, a red of 100
// matches 124 but not 125, however close the others are.
bool within(QRgb a, QRgb b, int channel)
{
    return std::abs(qRed(a) - qRed(b)) <= channel && std::abs(qGreen(a) - qGreen(b)) <= channel
        && std::abs(qBlue(a) - qBlue(b)) <= channel && std::abs(qAlpha(a) - qAlpha(b)) <= channel;
}

} // namespace

PictureDifference differenceOf(const QImage& picture, const QImage& reference, int channel)
{
    // Both go to the same 32-bit format because the loop reads their scan lines as `QRgb`,
    // whatever format the PNG was loaded in.
    const QImage a = picture.convertToFormat(QImage::Format_ARGB32);
    const QImage b = reference.convertToFormat(QImage::Format_ARGB32);
    PictureDifference difference;
    // Takes the larger width and the larger height separately: 100x50 and 80x60 give 100x60. A
    // pixel that is not in both pictures counts as changed.
    const QSize size = a.size().expandedTo(b.size());
    difference.marked = QImage(size, QImage::Format_ARGB32);
    difference.marked.fill(Qt::white);
    for (int y = 0; y < size.height(); ++y) {
        auto* out = reinterpret_cast<QRgb*>(difference.marked.scanLine(y));
        const auto* rowA = y < a.height() ? reinterpret_cast<const QRgb*>(a.constScanLine(y)) : nullptr;
        const auto* rowB = y < b.height() ? reinterpret_cast<const QRgb*>(b.constScanLine(y)) : nullptr;
        for (int x = 0; x < size.width(); ++x) {
            if (rowA && rowB && x < a.width() && x < b.width() && within(rowA[x], rowB[x], channel)) {
                // The reference faded to a quarter, so the marks stand out on any screen.
                const int grey = 191 + qGray(rowB[x]) / 4;
                // Black comes out as 191 and white as 254 (255 / 4 is 63), so the sum stays within
                // a channel.
                out[x] = qRgb(grey, grey, grey);
                continue;
            }
            ++difference.changed;
            out[x] = qRgb(230, 0, 0);
        }
    }
    return difference;
}

::testing::AssertionResult matchesReference(const QImage& picture, const QString& references, const QString& name,
                                            PictureTolerance tolerance)
{
    // Checked before the refresh, so an empty picture never replaces a reference.
    if (picture.isNull())
        return ::testing::AssertionFailure() << "the picture of " << name.toStdString() << " is empty";
    const QString referencePath = references + u'/' + name + QStringLiteral(".png");
    if (refreshing()) {
        QDir().mkpath(QFileInfo(referencePath).absolutePath());
        // Quality 0 is the PNG writer's strongest compression: references stay small in the repository.
        if (!picture.convertToFormat(QImage::Format_RGB32).save(referencePath, "PNG", 0))
            return ::testing::AssertionFailure() << "could not write the reference " << referencePath.toStdString();
        return ::testing::AssertionSuccess();
    }
    // Saving an image does not create folders, and both failing paths below save here.
    QDir().mkpath(differencesFolder());
    const QString seenPath = differencesFolder() + u'/' + name + QStringLiteral(".png");
    const QImage reference(referencePath);
    if (reference.isNull()) {
        picture.save(seenPath);
        return ::testing::AssertionFailure() << name.toStdString() << ": no reference picture at "
                                             << referencePath.toStdString() << "; the picture drawn is "
                                             << seenPath.toStdString() << " (scripts/refresh-references adds it)";
    }
    const PictureDifference difference = differenceOf(picture, reference, tolerance.channel);
    // The sizes are compared as well, since one extra row 20 pixels wide changes only 20 pixels
    // and would pass a slack of 24.
    if (picture.size() == reference.size() && difference.changed <= tolerance.pixels) {
        // Takes away the drawn picture that an earlier failing run may have left under this name.
        QFile::remove(seenPath);
        return ::testing::AssertionSuccess();
    }
    const QString markedPath = differencesFolder() + u'/' + name + QStringLiteral("-difference.png");
    picture.save(seenPath);
    difference.marked.save(markedPath);
    auto failure = ::testing::AssertionFailure();
    failure << name.toStdString() << " differs from its reference: " << difference.changed << " pixels changed";
    if (picture.size() != reference.size())
        failure << " (drawn " << picture.width() << "x" << picture.height() << ", reference " << reference.width()
                << "x" << reference.height() << ")";
    failure << "; drawn: " << seenPath.toStdString() << ", changes marked: " << markedPath.toStdString();
    return failure;
}

} // namespace pindrel::test
