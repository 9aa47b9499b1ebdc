#include "records/json/ListElements.h"

#include "records/json/JsonRead.h"

#include <simdjson.h>

namespace pindrel::json {
namespace {

// Well below the parser's own nesting limit, so that a piece parsed alone is never accepted where the
// whole reply would be refused as too deep.
constexpr int kMaxDepth = 1000;

bool isBlank(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

// Walks a reply by its structure only: strings, brackets and separators. It judges nothing inside a value;
// each value it delimits is parsed afterwards, and a fault there sends the reply to the whole parse.
class Walk {
public:
    explicit Walk(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {}

    void blanks()
    {
        while (p_ < end_ && isBlank(*p_))
            ++p_;
    }
    bool take(char c)
    {
        if (p_ == end_ || *p_ != c)
            return false;
        ++p_;
        return true;
    }
    bool atEnd() const { return p_ == end_; }

    /// A top-level key; none when it holds an escape or a control character (those are for the whole parse).
    std::optional<std::string_view> plainKey()
    {
        if (!take('"'))
            return std::nullopt;
        const char* start = p_;
        while (p_ < end_ && *p_ != '"') {
            if (*p_ == '\\' || static_cast<unsigned char>(*p_) < 0x20)
                return std::nullopt;
            ++p_;
        }
        if (p_ == end_)
            return std::nullopt;
        const std::string_view key(start, static_cast<std::size_t>(p_ - start));
        ++p_;
        if (!simdjson::validate_utf8(key.data(), key.size()))
            return std::nullopt;
        return key;
    }

    /// The bytes of the value starting here, at `depth` levels of nesting; none when no value can end.
    std::optional<std::string_view> value(int depth)
    {
        const char* start = p_;
        if (p_ == end_)
            return std::nullopt;
        switch (*p_) {
        case '"':
            ++p_;
            if (!skipString())
                return std::nullopt;
            break;
        case '{':
        case '[':
            if (!skipCompound(depth))
                return std::nullopt;
            break;
        default:
            while (p_ < end_ && !isBlank(*p_) && *p_ != ',' && *p_ != '}' && *p_ != ']')
                ++p_;
            break;
        }
        return std::string_view(start, static_cast<std::size_t>(p_ - start));
    }

private:
    // From just after an opening quote to just after its closing quote.
    bool skipString()
    {
        for (;;) {
            while (p_ < end_ && *p_ != '"' && *p_ != '\\')
                ++p_;
            if (p_ == end_)
                return false;
            if (*p_ == '"') {
                ++p_;
                return true;
            }
            p_ += 2;
            if (p_ > end_)
                return false;
        }
    }

    // From an opening bracket to just after the bracket that brings the nesting back.
    bool skipCompound(int depth)
    {
        int open = 0;
        while (p_ < end_) {
            switch (*p_++) {
            case '"':
                if (!skipString())
                    return false;
                break;
            case '{':
            case '[':
                if (depth + ++open > kMaxDepth)
                    return false;
                break;
            case '}':
            case ']':
                if (--open == 0)
                    return true;
                break;
            default:
                break;
            }
        }
        return false;
    }

    const char* p_;
    const char* end_;
};

bool parses(const std::string& body, std::string_view piece)
{
    return !parsePiece(body, piece).error();
}

} // namespace

std::optional<std::vector<std::string_view>> listElements(const std::string& body, std::string_view key)
{
    Walk walk(body);
    std::optional<std::vector<std::string_view>> elements;
    walk.blanks();
    if (!walk.take('{'))
        return std::nullopt;
    walk.blanks();
    if (!walk.take('}')) {
        for (;;) {
            const auto name = walk.plainKey();
            if (!name)
                return std::nullopt;
            walk.blanks();
            if (!walk.take(':'))
                return std::nullopt;
            walk.blanks();
            if (*name == key && !elements) {
                // The first member of that name is the list, as a lookup in the whole document finds it.
                if (!walk.take('['))
                    return std::nullopt;
                elements.emplace();
                walk.blanks();
                if (!walk.take(']')) {
                    for (;;) {
                        const auto element = walk.value(2);
                        if (!element)
                            return std::nullopt;
                        elements->push_back(*element);
                        walk.blanks();
                        if (walk.take(']'))
                            break;
                        if (!walk.take(','))
                            return std::nullopt;
                        walk.blanks();
                    }
                }
            } else {
                const auto other = walk.value(1);
                if (!other || !parses(body, *other))
                    return std::nullopt;
            }
            walk.blanks();
            if (walk.take('}'))
                break;
            if (!walk.take(','))
                return std::nullopt;
            walk.blanks();
        }
    }
    walk.blanks();
    if (!walk.atEnd())
        return std::nullopt;
    return elements;
}

} // namespace pindrel::json
