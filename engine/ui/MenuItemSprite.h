// MenuItemSprite: a menu item drawn by up to three nodes, usually sprites: the normal image, the
// image shown while selected and the image shown while disabled. A missing selected or disabled
// image leaves the normal one in view. The item takes the normal image's size; the images sit at
// the item's origin and fade and tint with the item.
#pragma once

#include "engine/core/RefPtr.h"
#include "engine/ui/MenuItem.h"

namespace engine {

class MenuItemSprite : public MenuItem {
  public:
    /// Null when there is no normal image.
    static MenuItemSprite* create(Node* normal, Node* selected = nullptr, Node* disabled = nullptr,
                                  Callback callback = {});
    static MenuItemSprite* create(Node* normal, Node* selected, Callback callback) {
        return create(normal, selected, nullptr, std::move(callback));
    }
    bool init(Node* normal, Node* selected, Node* disabled, Callback callback);

    Node* getNormalImage() const { return normal_.get(); }
    Node* getSelectedImage() const { return selected_.get(); }
    Node* getDisabledImage() const { return disabled_.get(); }
    /// Replaces an image (the item's size follows the normal image).
    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

    const char* kind() const override { return "MenuItemSprite"; }

  private:
    void replace(RefPtr<Node>& slot, Node* image);
    void updateImagesVisibility();

    RefPtr<Node> normal_, selected_, disabled_;
};

}  // namespace engine
