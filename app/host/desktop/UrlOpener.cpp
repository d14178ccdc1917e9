/*
 * Checks an address against a short list of schemes, then starts the opener as a child process and
 * returns without waiting for it. A detached thread collects the child's exit status, so the
 * caller is not held up while the opener runs.
 */
#include "app/host/desktop/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cstring>
#include <thread>

#include "engine/core/Log.h"

extern char** environ;

namespace {
bool startsWithNoCase(const std::string& text, const char* prefix) {
    size_t n = std::strlen(prefix);
    if (text.size() < n) return false;
    // The text alone is lowered, so the prefix must be given in lower case.
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}
}  // namespace

bool isOpenableUrl(const std::string& url) {
    for (unsigned char c : url)
        if (c < 0x20 || c == 0x7F) return false;
    return startsWithNoCase(url, "http://") || startsWithNoCase(url, "https://") ||
           startsWithNoCase(url, "mailto:");
}

bool openUrlWith(const std::string& opener, const std::string& url) {
    if (!isOpenableUrl(url)) {
        engine::logWarning("open refused (not http, https or mailto): %s", url.c_str());
        return false;
    }
    // argv needs writable char pointers, which the const parameters cannot give, hence the local
    // copies.
    std::string program = opener;
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    int error = posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ);
    // posix_spawnp returns its error code, so strerror gets that value and not errno.
    if (error != 0) {
        engine::logWarning("cannot start %s: %s", program.c_str(), std::strerror(error));
        return false;
    }
    // Without waitpid the ended child would stay a zombie. The pid is captured by value because
    // this function may return first.
    std::thread([child] {
        int status = 0;
        waitpid(child, &status, 0);
    }).detach();
    return true;
}
