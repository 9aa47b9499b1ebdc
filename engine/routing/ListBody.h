#pragma once
// The body of a reply holding one list, written one element at a time: a JSON tree of every element
// at once costs far more than their text (a thousand plans, megabytes).

#include "engine/routing/Reply.h"

#include <string>
#include <string_view>

namespace pindrel::engine {

class ListBody {
public:
    explicit ListBody(std::string_view key)
    {
        text_ += '{';
        text_ += json::Json(std::string(key)).dump();
        text_ += ":[";
    }
    /// Room for a body of `bytes`, made at once.
    void reserve(std::size_t bytes) { text_.reserve(bytes); }
    void add(const json::Json& element)
    {
        if (!empty_)
            text_ += ',';
        empty_ = false;
        text_ += element.dump(-1, ' ', false, json::Json::error_handler_t::replace);
    }
    /// An element's text as written already (`json::Json::dump`).
    std::string& text()
    {
        if (!empty_)
            text_ += ',';
        empty_ = false;
        return text_;
    }
    Reply reply() &&
    {
        text_ += "]}";
        return {200, std::move(text_), "application/json"};
    }

private:
    std::string text_;
    bool empty_ = true;
};

} // namespace pindrel::engine
