// CustomToast: a one-line notice in a dark band at the bottom of the screen that fades in, stays
// for a moment and fades out by itself (0.5 s in, 1.5 s shown, 0.5 s out). It stays in its parent
// afterwards, invisible.
#pragma once

#include <string>

#include "engine/core/Layer.h"
#include "engine/core/Node.h"
#include "engine/render/Label.h"

class CustomToast : public engine::Node {
  public:
    static CustomToast* create();
    bool init() override;

    void setToastMsg(const std::string& text);
    /// Starts the fade-in; the fade-out starts 2.0 s later.
    void show();
    void removeSelf(float dt);

    const char* kind() const override { return "CustomToast"; }

    engine::Label* toastLabel = nullptr;
    engine::ColorLayer* toastBg = nullptr;
    engine::Size toastSize{500, 40};
};
