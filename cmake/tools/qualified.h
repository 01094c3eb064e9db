#pragma once

#include <string>

// The parts of a qualified C++ name ("a::b::f"): its namespace ("a::b") and its own name ("f").
inline std::string namespaceOf(const std::string& qualified) {
    const auto cut = qualified.rfind("::");
    return cut == std::string::npos ? std::string{} : qualified.substr(0, cut);
}

inline std::string unqualified(const std::string& qualified) {
    const auto cut = qualified.rfind("::");
    return cut == std::string::npos ? qualified : qualified.substr(cut + 2);
}
