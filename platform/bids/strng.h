// String: the container library's text object, a copy of a zero-terminated byte text
// (Windows ANSI bytes, never converted). Arrays of strings hold titles and names.
#pragma once

#include <string>

class String {
  public:
    // Copies text; a null text makes an empty string.
    explicit String(const char* text);

    const char* c_str() const { return text_.c_str(); }
    operator const char*() const { return text_.c_str(); }
    unsigned length() const { return static_cast<unsigned>(text_.size()); }

    // Byte-wise comparison of the two texts.
    bool operator==(const String& other) const { return text_ == other.text_; }
    bool operator<(const String& other) const { return text_ < other.text_; }

  private:
    std::string text_;
};
