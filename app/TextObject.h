// TextObject: a reference-counted text, the form in which scenes hand asset names to the resource
// helpers (usually made with createWithFormat and left to the autorelease pool).
#pragma once

#include <string>

#include "engine/core/Ref.h"

class TextObject : public engine::Ref {
  public:
    /// An autoreleased text.
    static TextObject* create(std::string text);
    /// An autoreleased text from a printf-style format.
    static TextObject* createWithFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));

    const char* getCString() const { return text_.c_str(); }
    const std::string& str() const { return text_; }

  private:
    explicit TextObject(std::string text) : text_(std::move(text)) {}
    std::string text_;
};
