// VeskMessageBox: the modal box for conditions after which the book cannot go on (no network,
// storage shortage, final download failure). A dimmed screen, a picture with one text and one
// button; it swallows every touch (fixed priority -20) so nothing beneath reacts, and a touch on
// the button ends the app. It is never closed.
#pragma once

#include "engine/core/Layer.h"
#include "engine/core/Node.h"
#include "engine/input/ListenerHandle.h"
#include "engine/input/TouchListener.h"
#include "engine/render/Label.h"
#include "engine/ui/MenuItemImage.h"

class VeskMessageBox : public engine::Node {
  public:
    static constexpr int kOkTag = 1001;
    static constexpr int kTouchPriority = -20;

    static VeskMessageBox* create();
    bool init() override;

    /// Sets the text; callers add the box to their layer afterwards.
    void setMsg(const char* text);
    /// The button's callback: ends the app when the sender is the button (tag 1001).
    void onClickCallback(engine::Node* sender);

    const char* kind() const override { return "VeskMessageBox"; }

    engine::Label* msgLabel = nullptr;
    engine::ColorLayer* dimLayer = nullptr;
    engine::MenuItemImage* okItem = nullptr;

  private:
    engine::ListenerHandle<engine::TouchListener> listener_;
};
