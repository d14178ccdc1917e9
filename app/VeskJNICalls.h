// VeskJNICalls: the book's requests to its host (mail, web page, device language, network state,
// free storage, whether arrow keys tilt). Each call goes to the installed HostBridge; with none installed, or
// when the host cannot answer, a call does nothing and returns its neutral value (no text, false, 0). Called
// on the main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/HostBridge.h"

class VeskJNICalls {
  public:
    /// Installs the bridge that answers every later call (null removes it).
    static void setBridge(std::unique_ptr<HostBridge> bridge);
    static HostBridge* getBridge();

    static void trySendAnEmail(const char* address, const char* subject, const char* body);
    static void tryCallWeb(const char* url);
    /// The device language text; empty when the host gives none.
    static std::string tryGetDeviceLanguage();
    static bool tryIsInternetcConnection();
    /// Free internal storage in megabytes, as the host reports it.
    static int64_t tryGetVailableMemorySize();
    /// Whether the arrow keys tilt the device (the desktop); false without a bridge.
    static bool tryTiltsWithArrowKeys();
};
