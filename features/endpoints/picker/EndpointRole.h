#pragma once
// The two ends of the picker and the symbol that tells their slots apart; their words are in EndpointText.

#include <QString>

namespace pindrel {

enum class EndpointRole { source, target };

QString roleSymbol(EndpointRole role);

} // namespace pindrel
