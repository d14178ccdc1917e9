// A stand-in host bridge: answers as a device would, with answers the test sets, and records the
// pages and mails it was asked to open.
#pragma once

#include <string>
#include <vector>

#include "app/HostBridge.h"

/// Answers as a device would; the test changes the answers between launches.
struct FakeHost : HostBridge {
    std::string language;
    bool connected = true;
    int64_t freeMB = 1000;
    bool arrowKeys = false;  // a computer's keyboard tilts, not the device
    std::vector<std::string> opened;

    void sendMail(const std::string& a, const std::string& s, const std::string& b) override {
        opened.push_back("mail " + a + " " + s + " " + b);
    }
    void openWeb(const std::string& url) override { opened.push_back("web " + url); }
    std::string deviceLanguage() override { return language; }
    bool isInternetConnected() override { return connected; }
    int64_t availableStorageMB() override { return freeMB; }
    bool tiltsWithArrowKeys() override { return arrowKeys; }
};
