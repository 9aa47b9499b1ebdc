#include "design/kit/RowParts.h"

#include <QtGlobal>

namespace pindrel {

const QByteArray elidedTextLine =
    "import QtQuick\nText { textFormat: Text.PlainText; elide: Text.ElideRight; maximumLineCount: 1 }\n";

double centredIn(double outer, double inner)
{
    // Half a height as a centring anchor takes it.
    const auto half = [](double height) {
        const int whole = qRound(height);
        return whole % 2 ? (whole + 1) / 2.0 : whole / 2.0;
    };
    return half(outer) - half(inner);
}

} // namespace pindrel
