#pragma once
// The web pages of the project that the support library opens.

namespace support {

inline constexpr const char* kWebsite = "https://github.com/mivex-project/mivex";
inline constexpr const char* kFeatureRequests = "https://github.com/mivex-project/mivex/issues/new";

}  // namespace support
