#pragma once
// Strict reading of engine JSON: every record has a hand-written reader that walks its key list in order
// through these helpers, so the first failing key is the one named in the error.

#include "records/json/ListElements.h"
#include "records/json/Timestamp.h"

#include <simdjson.h>

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace pindrel::json {

/// A reply whose content does not fit the expected record; `what()` is a one-line description.
class DecodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The raw values of an enumeration whose wire form is the engine's text. Specialise with
/// `static constexpr std::array<std::pair<E, std::string_view>, N> names`.
template <class E>
struct EnumNames;

template <class E>
concept WireEnum = std::is_enum_v<E> && requires { EnumNames<E>::names; };

template <WireEnum E>
constexpr std::string_view toText(E value)
{
    for (const auto& [e, text] : EnumNames<E>::names)
        if (e == value)
            return text;
    return {};
}

template <WireEnum E>
constexpr std::optional<E> fromText(std::string_view text)
{
    for (const auto& [e, name] : EnumNames<E>::names)
        if (name == text)
            return e;
    return std::nullopt;
}

class Object;

/// One JSON value inside a reply, with where it sits (for error texts). Cheap to copy; it borrows the
/// parsed document and its parent, so it lives only during one decode.
class Value {
public:
    explicit Value(simdjson::dom::element element) : element_(element) {}
    Value(simdjson::dom::element element, const Value* parent, std::string_view key)
        : element_(element), parent_(parent), key_(key) {}
    Value(simdjson::dom::element element, const Value* parent, std::size_t index)
        : element_(element), parent_(parent), index_(index) {}

    simdjson::dom::element element() const { return element_; }
    bool isNull() const { return element_.is_null(); }
    /// The location in the reply, like `runs[2].tables[0]`; empty at the top level.
    std::string where() const;
    [[noreturn]] void fail(std::string_view problem) const;

    std::string string() const;
    bool boolean() const;
    std::int64_t int64() const;
    int int32() const;
    double number() const;
    Timestamp timestamp() const;
    Object object() const;
    /// The elements of an array, each decoded with `read<T>`.
    template <class T>
    std::vector<T> list() const;

private:
    std::string_view typeName() const;
    [[noreturn]] void wrongType(std::string_view expected) const;

    simdjson::dom::element element_;
    const Value* parent_ = nullptr;
    std::string_view key_;
    std::size_t index_ = static_cast<std::size_t>(-1);
};

template <class T>
T read(const Value& value);

/// A JSON object read key by key: `req` for required keys (missing or null fails), `opt` for optional
/// ones (missing or null is absent, a present value must have the right type).
class Object {
public:
    Object(simdjson::dom::object object, const Value& self) : object_(object), self_(self), cursor_(object.begin()) {}

    template <class T>
    T req(std::string_view key) const
    {
        auto found = find(key);
        if (found.error())
            self_.fail(missingText(key));
        Value v(found.value_unsafe(), &self_, key);
        if (v.isNull())
            self_.fail(nullText(key));
        return read<T>(v);
    }

    template <class T>
    std::optional<T> opt(std::string_view key) const
    {
        auto found = find(key);
        if (found.error())
            return std::nullopt;
        Value v(found.value_unsafe(), &self_, key);
        if (v.isNull())
            return std::nullopt;
        return read<T>(v);
    }

    /// A required key that may hold null (the key itself must be there).
    template <class T>
    std::optional<T> nullable(std::string_view key) const
    {
        auto found = find(key);
        if (found.error())
            self_.fail(missingText(key));
        Value v(found.value_unsafe(), &self_, key);
        if (v.isNull())
            return std::nullopt;
        return read<T>(v);
    }

    bool has(std::string_view key) const
    {
        auto found = find(key);
        return !found.error() && !found.value_unsafe().is_null();
    }
    bool contains(std::string_view key) const { return !find(key).error(); }
    const Value& self() const { return self_; }
    simdjson::dom::object raw() const { return object_; }

private:
    /// Readers ask for keys in about the order the engine writes them, so the search starts after the
    /// last key found and wraps around: one step per key instead of a scan from the start each time.
    simdjson::simdjson_result<simdjson::dom::element> find(std::string_view key) const
    {
        const auto end = object_.end();
        for (auto it = cursor_; it != end; ++it)
            if (it.key_equals(key))
                return found(it);
        for (auto it = object_.begin(); it != cursor_; ++it)
            if (it.key_equals(key))
                return found(it);
        return simdjson::NO_SUCH_FIELD;
    }
    simdjson::dom::element found(simdjson::dom::object::iterator it) const
    {
        cursor_ = it;
        ++cursor_;
        return it.value();
    }
    std::string missingText(std::string_view key) const;
    std::string nullText(std::string_view key) const;

    simdjson::dom::object object_;
    const Value& self_;
    mutable simdjson::dom::object::iterator cursor_;
};

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {
    using Element = T;
};

/// Records provide `static T fromJson(const json::Object&)`; a record that reads a non-object shape
/// provides `static T fromJson(const json::Value&)` instead.
template <class T>
concept ObjectRecord = requires(const Object& o) {
    { T::fromJson(o) } -> std::same_as<T>;
};
template <class T>
concept ValueRecord = requires(const Value& v) {
    { T::fromJson(v) } -> std::same_as<T>;
};

template <class T>
T read(const Value& value)
{
    if constexpr (std::is_same_v<T, std::string>)
        return value.string();
    else if constexpr (std::is_same_v<T, bool>)
        return value.boolean();
    else if constexpr (std::is_same_v<T, std::int64_t>)
        return value.int64();
    else if constexpr (std::is_same_v<T, int>)
        return value.int32();
    else if constexpr (std::is_same_v<T, double>)
        return value.number();
    else if constexpr (std::is_same_v<T, Timestamp>)
        return value.timestamp();
    else if constexpr (WireEnum<T>) {
        const std::string text = value.string();
        if (auto e = fromText<T>(text))
            return *e;
        value.fail("unknown value \"" + text + "\"");
    } else if constexpr (IsVector<T>::value)
        return value.template list<typename IsVector<T>::Element>();
    else if constexpr (ObjectRecord<T>)
        return T::fromJson(value.object());
    else if constexpr (ValueRecord<T>)
        return T::fromJson(value);
    else
        static_assert(sizeof(T) == 0, "no JSON reader for this type");
}

template <class T>
std::vector<T> Value::list() const
{
    simdjson::dom::array array;
    if (element_.get_array().get(array))
        wrongType("an array");
    std::vector<T> out;
    out.reserve(array.size());
    std::size_t i = 0;
    for (simdjson::dom::element child : array) {
        Value v(child, this, i++);
        out.push_back(read<T>(v));
    }
    return out;
}

/// Parses one JSON document (thread-local parser, reused) and decodes it with `fn(const Value&)`.
/// Parse failures and decoding failures both throw `DecodeError`.
simdjson::dom::element parseDocument(const std::string& bytes);

/// Parses `piece`, a part of `body` holding one JSON value, with this thread's parser; the document lives
/// until this thread parses again.
simdjson::simdjson_result<simdjson::dom::element> parsePiece(const std::string& body, std::string_view piece);

/// Held while a parsed document is in use; at its end a parser grown for a large document gives its
/// memory back, so an idle worker keeps only a small one.
class ParserUse {
public:
    ParserUse() = default;
    ~ParserUse();
    ParserUse(const ParserUse&) = delete;
    ParserUse& operator=(const ParserUse&) = delete;
};

/// The memory this thread's parser holds between documents, in bytes of document it can take.
std::size_t keptParserCapacity();

/// The list under `key` of a reply object, parsed and read one element at a time so that only one
/// element's document is in memory. None when the reply is not a plain object holding that list or any
/// part of it fails: the caller then reads the reply whole, which reports the fault as it always has.
template <class T>
std::optional<std::vector<T>> readListByElement(const std::string& body, std::string_view key)
{
    const ParserUse use;
    auto pieces = listElements(body, key);
    if (!pieces)
        return std::nullopt;
    const Value root{simdjson::dom::element()};
    const Value list(simdjson::dom::element(), &root, key);
    std::vector<T> out;
    out.reserve(pieces->size());
    for (std::size_t i = 0; i < pieces->size(); ++i) {
        simdjson::dom::element element;
        if (parsePiece(body, (*pieces)[i]).get(element))
            return std::nullopt;
        const Value v(element, &list, i);
        try {
            out.push_back(read<T>(v));
        } catch (const DecodeError&) {
            return std::nullopt;
        }
    }
    return out;
}

template <class T>
T decode(const std::string& bytes)
{
    const ParserUse use;
    Value root(parseDocument(bytes));
    return read<T>(root);
}

} // namespace pindrel::json
