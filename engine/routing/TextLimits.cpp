/*
 * Checks the length of every string value in a JSON request body before the body is decoded into a
 * record. The body is parsed once, then walked recursively, and the first text beyond its bound
 * throws a bad request.
 */
#include "engine/routing/TextLimits.h"

#include "engine/routing/Reply.h"

#include "records/json/JsonWrite.h"

namespace pindrel::engine {
namespace {

constexpr int kDeepest = 1024;

// Counts UTF-8 characters by skipping continuation bytes, so "é" is 1 although it takes 2 bytes.
std::size_t characters(const std::string& text)
{
    std::size_t n = 0;
    for (const unsigned char c : text)
        n += (c & 0xC0) != 0x80; // continuation bytes belong to the character before them
    return n;
}

// Something must precede the suffix: "plan_name" is a name, "_name" alone is not.
bool isName(const std::string& key)
{
    return key == "name" || (key.size() > 5 && key.compare(key.size() - 5, 5, "_name") == 0);
}

// Array elements inherit the key of their array, so strings in a list called "name" are held to
// the name bound.
void check(const json::Json& value, const std::string& key, int depth = 0)
{
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        if (isName(key) && characters(text) > kMaxNameCharacters)
            badRequest("The " + (key == "name" ? std::string("name") : "\"" + key + "\"") + " is longer than "
                       + std::to_string(kMaxNameCharacters) + " characters.");
        if (text.size() > kMaxTextBytes)
            badRequest("The text of \"" + key + "\" is longer than " + std::to_string(kMaxTextBytes) + " bytes.");
        return;
    }
    if (depth > kDeepest)
        return; // the body's reader refuses nesting this deep
    if (value.is_object()) {
        for (const auto& [member, inner] : value.items())
            check(inner, member, depth + 1);
    } else if (value.is_array()) {
        for (const auto& inner : value)
            check(inner, key, depth + 1);
    }
}

} // namespace

void checkTextLengths(const std::string& body)
{
    // Parsed with exceptions off; a malformed body comes back as discarded and is skipped.
    const json::Json parsed = json::Json::parse(body, nullptr, false);
    if (!parsed.is_discarded())
        check(parsed, {});
}

} // namespace pindrel::engine
