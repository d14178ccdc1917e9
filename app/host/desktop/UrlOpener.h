// Opening web pages and mail composers on the desktop: the opener program (xdg-open) is started
// directly with the address as its one argument, never through a shell, and only for http, https
// and mailto addresses.
#pragma once

#include <string>

/// Whether `url` starts with "http://", "https://" or "mailto:" (scheme case-insensitive) and holds
/// no control characters.
bool isOpenableUrl(const std::string& url);
/// Starts `opener url` in the background (the child is reaped by a helper thread). False, with a
/// debug line, when the address is refused or the program cannot be started.
bool openUrlWith(const std::string& opener, const std::string& url);
