#pragma once
// What the kit's C++ rows share in placing their parts: a second line under a row's name, and the pixel a
// centring anchor puts a part on, so that a row laid out in C++ draws as its QML form did.

#include <QByteArray>

namespace pindrel {

/// Where an item `inner` tall starts when centred in `outer`: where a centring anchor puts it.
double centredIn(double outer, double inner);

} // namespace pindrel
