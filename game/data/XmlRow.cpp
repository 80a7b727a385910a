#include "game/data/XmlRow.h"

#include "game/data/NumText.h"

void XmlRow::fail(const std::string& why) {
    if (error_.empty()) error_ = why;
}

void XmlRow::Int(const char* attr, int& out) {
    const pugi::xml_attribute a = e_.attribute(attr);
    if (a.empty()) return fail(std::string("attribute \"") + attr + "\" is missing");
    if (!NumText::toInt(a.value(), out))
        fail(std::string("attribute \"") + attr + "\" is not an integer: \"" + a.value() + "\"");
}

void XmlRow::Float(const char* attr, float& out) {
    const pugi::xml_attribute a = e_.attribute(attr);
    if (a.empty()) return fail(std::string("attribute \"") + attr + "\" is missing");
    if (!NumText::toFloat(a.value(), out))
        fail(std::string("attribute \"") + attr + "\" is not a number: \"" + a.value() + "\"");
}
