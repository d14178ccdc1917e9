// PackageRules: which side of the book an asset goes to, from how the book's code reaches it.
// By bare name through the search paths: the app's own assets (on every launch after the
// installation no search path points at the writable directory). Through the resource helpers,
// which prefix the writable directory: the resource package. Where the code reaches a name both
// ways, or where how it is reached is left to the page, the asset goes to both sides, so the book
// finds it whichever way the page takes.
#pragma once

#include <string>

namespace package {

enum class Side { App = 1, Package = 2, Both = 3 };

inline Side operator|(Side a, Side b) {
    return static_cast<Side>(static_cast<int>(a) | static_cast<int>(b));
}
inline bool inApp(Side s) {
    return static_cast<int>(s) & static_cast<int>(Side::App);
}
inline bool inPackage(Side s) {
    return static_cast<int>(s) & static_cast<int>(Side::Package);
}

/// The side an asset name goes to by the rules (first matching rule). Pictures that timelines
/// show are reached by bare name as well; the caller adds App for those.
Side sideOf(const std::string& name);
/// The rule that decided, for the listing the packager prints.
const char* reasonFor(const std::string& name);

}  // namespace package
