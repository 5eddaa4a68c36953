#pragma once

#include "engine/MenuItem.h"

namespace engine {

// A menu item that shows one of three nodes by state. The nodes become its
// children, anchored at their bottom left; the item takes the normal one's
// size. Without a selected node a selected item keeps showing the normal
// one, and without a disabled node so does a disabled item.
class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Node* normal, Node* selected, MenuCallback callback = nullptr);
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, MenuCallback callback = nullptr);
    bool init() override;
    bool init(Node* normal, Node* selected, Node* disabled, MenuCallback callback);

    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return normal_; }
    Node* getSelectedImage() const { return selected_; }
    Node* getDisabledImage() const { return disabled_; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

private:
    // Swaps `slot` for `image` among the children.
    void replaceImage(Node*& slot, Node* image);
    void updateImagesVisibility();

    Node* normal_ = nullptr;
    Node* selected_ = nullptr;
    Node* disabled_ = nullptr;
};

} // namespace engine
