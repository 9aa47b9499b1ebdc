/*
 * Turns a parsed JSON reply into checked C++ values, and owns the parser behind it. Each thread
 * has one parser, and a parsed document lives inside it, so elements and the string views taken
 * from them stop being valid at that thread's next parse or when ParserUse discards the parser.
 * Typed reads either return a value or throw DecodeError, with the location built by following
 * parent pointers, which therefore must still point to live values.
 */
#include "records/json/JsonRead.h"

#include <cmath>
#include <limits>

namespace pindrel::json {

// Builds the path from the root down by recursion: "" for the root, then "runs", "runs[2]",
// "runs[2].tables". An index of -1 marks a value reached by key.
std::string Value::where() const
{
    if (!parent_)
        return {};
    std::string base = parent_->where();
    if (index_ != static_cast<std::size_t>(-1))
        return base + "[" + std::to_string(index_) + "]";
    return base.empty() ? std::string(key_) : base + "." + std::string(key_);
}

void Value::fail(std::string_view problem) const
{
    const std::string at = where();
    throw DecodeError(at.empty() ? std::string(problem) : at + ": " + std::string(problem));
}

std::string_view Value::typeName() const
{
    switch (element_.type()) {
    case simdjson::dom::element_type::ARRAY: return "an array";
    case simdjson::dom::element_type::OBJECT: return "an object";
    case simdjson::dom::element_type::INT64:
    case simdjson::dom::element_type::UINT64:
    case simdjson::dom::element_type::DOUBLE: return "a number";
    case simdjson::dom::element_type::STRING: return "a string";
    case simdjson::dom::element_type::BOOL: return "a Boolean";
    case simdjson::dom::element_type::NULL_VALUE: return "null";
    }
    return "a value";
}

void Value::wrongType(std::string_view expected) const
{
    fail("expected " + std::string(expected) + ", found " + std::string(typeName()));
}

std::string Value::string() const
{
    std::string_view s;
    if (element_.get_string().get(s))
        wrongType("a string");
    return std::string(s);
}

bool Value::boolean() const
{
    bool b = false;
    if (element_.get_bool().get(b))
        wrongType("a Boolean");
    return b;
}

std::int64_t Value::int64() const
{
    switch (element_.type()) {
    case simdjson::dom::element_type::INT64: return element_.get_int64().value_unsafe();
    // simdjson uses this type only for integers above the signed 64-bit maximum, so none of them
    // fits.
    case simdjson::dom::element_type::UINT64: fail("the number is outside the 64-bit integer range");
    case simdjson::dom::element_type::DOUBLE: {
        // A whole value written with a fraction or exponent ("3.0", "1e3") is still a whole number.
        const double d = element_.get_double().value_unsafe();
        // The upper bound is exclusive because 2^63 is a double but 2^63 - 1 is not; casting 2^63
        // itself would overflow. So "1e3" gives 1000, while 2.5 falls through to the error.
        if (std::isfinite(d) && std::trunc(d) == d && d >= -9223372036854775808.0 && d < 9223372036854775808.0)
            return static_cast<std::int64_t>(d);
        fail("expected a whole number, found " + std::string(simdjson::to_string(element_)));
    }
    default: wrongType("an integer");
    }
}

int Value::int32() const
{
    const std::int64_t v = int64();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        fail("the number is outside the 32-bit integer range");
    return static_cast<int>(v);
}

double Value::number() const
{
    double d = 0;
    // Integers are accepted too and converted, so very large ones may be rounded.
    if (element_.get_double().get(d))
        wrongType("a number");
    return d;
}

Timestamp Value::timestamp() const
{
    // Read in place: most timestamps are longer than a short string and would cost an allocation each.
    std::string_view text;
    if (element_.get_string().get(text))
        wrongType("a string");
    if (auto t = parseTimestamp(text))
        return *t;
    fail("not an RFC 3339 timestamp: " + std::string(text));
}

Object Value::object() const
{
    simdjson::dom::object o;
    if (element_.get_object().get(o))
        wrongType("an object");
    // The Object keeps a reference to this Value, so the Value must outlive it.
    return Object(o, *this);
}

std::string Object::missingText(std::string_view key) const
{
    return "the required key \"" + std::string(key) + "\" is missing";
}

std::string Object::nullText(std::string_view key) const
{
    return "the required key \"" + std::string(key) + "\" is null";
}

namespace {

// A document up to this size leaves its parser in place for the next one.
constexpr std::size_t kKeptParserCapacity = std::size_t{1} << 20;

simdjson::dom::parser& threadParser()
{
    thread_local simdjson::dom::parser parser;
    return parser;
}

} // namespace

ParserUse::~ParserUse()
{
    simdjson::dom::parser& parser = threadParser();
    // Assigning a new parser frees the old one's buffers and with them the last document, so no
    // element may be used after this.
    if (parser.capacity() > kKeptParserCapacity)
        parser = simdjson::dom::parser();
}

std::size_t keptParserCapacity() { return threadParser().capacity(); }

simdjson::dom::element parseDocument(const std::string& bytes)
{
    simdjson::dom::parser& parser = threadParser();
    simdjson::dom::element root;
    if (auto error = parser.parse(bytes).get(root))
        throw DecodeError(std::string("the reply is not valid JSON: ") + simdjson::error_message(error));
    return root;
}

simdjson::simdjson_result<simdjson::dom::element> parsePiece(const std::string& body, std::string_view piece)
{
    // The body's bytes after the piece serve as the parser's padding; only a piece near the body's end is
    // copied.
    const char* readable = body.data() + body.capacity();
    // The piece must point into the body, or this subtraction means nothing. With a capacity of
    // 1000 and a piece ending at offset 400, 600 bytes follow it.
    const auto after = static_cast<std::size_t>(readable - (piece.data() + piece.size()));
    return threadParser().parse(piece.data(), piece.size(), after < simdjson::SIMDJSON_PADDING);
}

} // namespace pindrel::json
