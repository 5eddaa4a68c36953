#pragma once

#include <string>

namespace assetgen {

// Text helpers shared by the XML writers; numbers print the same on every run.
std::string xmlEscaped(const std::string& text);
std::string numberText(double value);

} // namespace assetgen
