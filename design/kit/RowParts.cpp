#include "design/kit/RowParts.h"

namespace pindrel {

double centredIn(double outer, double inner)
{
    // Qt Quick centres an odd whole size half a pixel low, so that the part lands on whole pixels as the parts
    // around it do.
    const auto half = [](double size) { return int(size) % 2 ? (size + 1) / 2 : size / 2; };
    return half(outer) - half(inner);
}

} // namespace pindrel
