#pragma once
// Reference pictures: a drawn screen compared with the picture kept for it in the repository.

#include <QImage>
#include <QString>

#include <gtest/gtest.h>

namespace pindrel::test {

/// How far a picture may stray from its reference and still match. The renderer, fonts, locale, time zone
/// and scale are fixed, so pictures come out the same from one machine to the next; the slack covers only
/// antialiasing at the edges of glyphs and curves: a pixel whose channels all lie within `channel` of the
/// reference's counts as the same, and up to `pixels` pixels may differ beyond that. Text, an icon or a
/// capsule that moves, goes or overlaps changes far more pixels than that.
struct PictureTolerance {
    int channel = 24;
    int pixels = 24;
};

/// Compares `picture` with `<references>/<name>.png`. On a difference, or with no reference yet, writes the
/// picture as `<name>.png` and the difference as `<name>-difference.png` (the reference faded, changed pixels
/// in red) under the program's render folder, in `reference-differences/`, and fails naming `name`.
/// With PINDREL_REFRESH_REFERENCES=1 in the environment it writes the picture as the new reference and passes:
/// `scripts/refresh-references` runs the tests that way.
::testing::AssertionResult matchesReference(const QImage& picture, const QString& references, const QString& name,
                                            PictureTolerance tolerance = {});

/// The pixels where `picture` and `reference` differ beyond `tolerance.channel`, and the picture that marks them.
struct PictureDifference {
    qsizetype changed = 0;
    QImage marked;
};
PictureDifference differenceOf(const QImage& picture, const QImage& reference, int channel);

} // namespace pindrel::test
