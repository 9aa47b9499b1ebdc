#pragma once
// A change whose save did not reach the disk; the change is then gone from the state too. The message
// says why, in words a reply can carry.

#include <stdexcept>

namespace pindrel::engine {

class StateNotSaved : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace pindrel::engine
