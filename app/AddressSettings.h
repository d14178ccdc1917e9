// AddressSettings: the four addresses the book uses (the resource package, the contact mail, the
// more-apps page and the social page), and the package's mirrors, tried in order after the package
// address. They come from "addresses.conf", which ships with the app's assets (see that file for
// its form); the host may override the package address (--package-url), which then stands alone.
// A package address there that is a relative file path names a file beside addresses.conf itself,
// so an installed program finds the package it ships wherever it is installed.
#pragma once

#include <string>
#include <vector>

class AddressSettings {
  public:
    static constexpr const char* kFileName = "addresses.conf";

    /// The addresses of the run, made on first use with the defaults below.
    static AddressSettings& instance();
    /// Drops them; the next instance() starts from the defaults (tests).
    static void resetInstance();

    /// Reads `key = value` lines ("#" starts a comment); unknown keys are logged and skipped.
    /// Keys missing from the text keep their values; every "package_mirror_url" line adds a mirror.
    void parse(const std::string& text);
    /// Reads the file by bare name along the search paths; false (logged, values kept) when absent.
    /// A relative package or mirror path becomes the path beside the file.
    bool load();
    /// Whether `address` is a relative file path (no scheme such as "http:", no leading "/").
    static bool isRelativePath(const std::string& address);

    /// The package address alone, without the mirrors (the host's override).
    void setOnlyPackageUrl(const std::string& url);
    /// The package address, then the mirrors.
    std::vector<std::string> packageUrls() const;

    std::string packageUrl = "http://127.0.0.1:8731/astrelle.zip";
    std::vector<std::string> packageMirrorUrls;
    std::string contactMail = "hello@astrelle.example";
    std::string moreAppsUrl = "https://astrelle.example/apps";
    std::string socialUrl = "https://astrelle.example/social";
};
