#pragma once
// The project's pages and the texts of their links. Plain C++.

namespace support::pages {

inline constexpr const char* kWebsite = "https://github.com/mivex-project/mivex";
inline constexpr const char* kFeatureRequests = "https://github.com/mivex-project/mivex/issues/new";
inline constexpr const char* kContact = "https://github.com/mivex-project/mivex/issues";
// What the about box shows for its two links.
inline constexpr const char* kWebsiteText = "github.com/mivex-project";
inline constexpr const char* kContactText = "mivex-project/mivex/issues";

}  // namespace support::pages
