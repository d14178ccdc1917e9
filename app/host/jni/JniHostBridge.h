// JniHostBridge: the host bridge of the Android app. Each request calls a static method of the host
// activity class, looked up by name and signature at each call; when the lookup fails or the method
// throws, the request does nothing and gives its neutral value.
#pragma once

#include <jni.h>

#include <string>

#include "app/HostBridge.h"

class JniHostBridge : public HostBridge {
  public:
    static constexpr const char* kActivityClass = "com/tessolin/velmora/VeskTrellinActivity";

    /// `vm` is the app's Java machine; `activityClass` is the class that answers the requests.
    explicit JniHostBridge(JavaVM* vm, std::string activityClass = kActivityClass);

    void sendMail(const std::string& address, const std::string& subject, const std::string& body) override;
    void openWeb(const std::string& url) override;
    std::string deviceLanguage() override;
    bool isInternetConnected() override;
    int64_t availableStorageMB() override;

  private:
    JavaVM* vm_;
    std::string activityClass_;
};
