#pragma once
// Reads one table element's attributes and keeps the first error, naming the attribute.
#include <string>

#include <pugixml.hpp>

class XmlRow {
public:
    explicit XmlRow(pugi::xml_node e) : e_(e) {}

    // Absent or not a number is an error; the field keeps its value.
    void Int(const char* attr, int& out);
    void Float(const char* attr, float& out);
    // The same, and outside [lo, hi] is an error too: the game trusts these values at run time.
    void IntIn(const char* attr, int& out, int lo, int hi);
    void FloatIn(const char* attr, float& out, float lo, float hi);
    // Absent reads as "".
    std::string Text(const char* attr) const { return e_.attribute(attr).value(); }
    bool has(const char* attr) const { return !e_.attribute(attr).empty(); }
    void fail(const std::string& why);

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

private:
    pugi::xml_node e_;
    std::string error_;
};
