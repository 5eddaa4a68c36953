#pragma once

#include <string>

#include "engine/MenuItemSprite.h"

namespace engine {

class SpriteFrame;

// A sprite menu item built from image files. An empty name means no image
// for that state; a missing file gives an empty sprite.
class MenuItemImage : public MenuItemSprite {
public:
    static MenuItemImage* create();
    static MenuItemImage* create(const std::string& normalImage, const std::string& selectedImage,
                                 MenuCallback callback = nullptr);
    static MenuItemImage* create(const std::string& normalImage, const std::string& selectedImage,
                                 const std::string& disabledImage, MenuCallback callback = nullptr);
    bool init() override;
    bool init(const std::string& normalImage, const std::string& selectedImage, const std::string& disabledImage,
              MenuCallback callback);

    void setNormalSpriteFrame(SpriteFrame* frame);
    void setSelectedSpriteFrame(SpriteFrame* frame);
    void setDisabledSpriteFrame(SpriteFrame* frame);
};

} // namespace engine
