#pragma once

#include <exception>
#include <utility>
#include <variant>

namespace pindrel {

/// What a piece of engine work produced: a value or the failure it threw.
template <class T>
class Outcome {
public:
    static Outcome success(T value) { return Outcome(std::move(value)); }
    static Outcome failure(std::exception_ptr error) { return Outcome(error); }

    bool ok() const { return value_.index() == 0; }
    const T& value() const { return std::get<0>(value_); }
    T& value() { return std::get<0>(value_); }
    std::exception_ptr error() const { return ok() ? nullptr : std::get<1>(value_); }

private:
    explicit Outcome(T v) : value_(std::in_place_index<0>, std::move(v)) {}
    explicit Outcome(std::exception_ptr e) : value_(std::in_place_index<1>, e) {}
    std::variant<T, std::exception_ptr> value_;
};

struct Done {};

} // namespace pindrel
