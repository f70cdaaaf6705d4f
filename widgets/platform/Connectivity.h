#pragma once

#include <optional>

// Whether the system has a usable internet connection.
bool IsInternetConnected();
// Tests fix the answer; std::nullopt asks the system again.
void setInternetConnectedOverride(std::optional<bool> connected);
