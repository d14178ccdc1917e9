// Network availability on the desktop: an address on this machine needs no network; otherwise a
// network interface other than loopback must be up.
#pragma once

#include <string>

/// Whether the host of `url` is "localhost", an IPv4 address in 127.0.0.0/8 or "[::1]".
bool isLoopbackUrl(const std::string& url);
/// Whether an interface that is up exists besides the loopback ones.
bool hasNetworkInterfaceUp();
