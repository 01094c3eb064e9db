// The maker's addresses: the about box, the logo's click and the logo's lettering use these.
#pragma once

#include <string_view>

namespace art::contact {

inline constexpr std::string_view web = "https://morbela.example/";
inline constexpr std::string_view email = "kontakt@morbela.example";

// The web address as it is printed: without the scheme and the closing slash.
constexpr std::string_view printedWeb() {
    std::string_view shown = web;
    if (const auto scheme = shown.find("://"); scheme != std::string_view::npos) {
        shown.remove_prefix(scheme + 3);
    }
    if (shown.ends_with('/')) shown.remove_suffix(1);
    return shown;
}

}  // namespace art::contact
