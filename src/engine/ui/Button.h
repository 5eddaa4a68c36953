#pragma once

#include <string>

#include "engine/Label.h"
#include "engine/Ref.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

// A push button with normal, pressed and disabled images and an optional
// title. The content size follows the normal image, except with nine-slice
// images, which stretch to whatever content size is set. A missing pressed
// or disabled image falls back to the normal one. Press semantics are
// Widget's: the click callback runs when a press ends inside the button.
class Button : public Widget {
public:
    static Button* create();
    static Button* create(const std::string& normalImage, const std::string& selectedImage = "",
                          const std::string& disableImage = "", TextureResType texType = TextureResType::Local);

    bool init() override;
    bool init(const std::string& normalImage, const std::string& selectedImage, const std::string& disableImage,
              TextureResType texType);

    // An empty name clears that image.
    void loadTextures(const std::string& normal, const std::string& selected, const std::string& disabled,
                      TextureResType texType = TextureResType::Local);
    void loadTextureNormal(const std::string& name, TextureResType texType = TextureResType::Local);
    void loadTexturePressed(const std::string& name, TextureResType texType = TextureResType::Local);
    void loadTextureDisabled(const std::string& name, TextureResType texType = TextureResType::Local);

    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return scale9Enabled_; }
    // Applies to the nine-slice images; zero cuts them in thirds.
    void setCapInsets(const Rect& capInsets);
    const Rect& getCapInsets() const { return capInsets_; }
    void setContentSize(const Size& size) override;
    // The normal image's own size.
    Size getVirtualRendererSize() const { return normal_.imageSize; }
    // The image node being shown.
    Node* getVirtualRenderer() const;

    // Enlarges the button's image and title while pressed.
    void setPressedActionEnabled(bool enabled);
    bool isPressedActionEnabled() const { return pressedActionEnabled_; }
    void setZoomScale(float scale);
    float getZoomScale() const { return zoomScale_; }

    void setTitleText(const std::string& text);
    const std::string& getTitleText() const { return title_->getString(); }
    void setTitleFontSize(float size);
    float getTitleFontSize() const { return title_->getRenderingFontSize(); }
    // A name ending in ".ttf" is used as a font file.
    void setTitleFontName(const std::string& name);
    const std::string& getTitleFontName() const;
    void setTitleColor(const Color3B& color);
    Color3B getTitleColor() const;
    Label* getTitleRenderer() const { return title_.get(); }

protected:
    void updateLook() override;

private:
    struct Face {
        std::string name;
        TextureResType type = TextureResType::Local;
        RefPtr<Node> renderer;
        Size imageSize;
        bool loaded() const { return imageSize.width > 0 && imageSize.height > 0; }
    };

    void load(Face& face, const std::string& name, TextureResType type);
    void rebuild(Face& face);
    Node* makeRenderer(const Face& face) const;
    void fitToNormalImage();
    void layoutRenderers();
    const Face& shownFace() const;

    Face normal_;
    Face pressed_;
    Face disabled_;
    RefPtr<Label> title_;
    bool scale9Enabled_ = false;
    Rect capInsets_;
    bool pressedActionEnabled_ = false;
    float zoomScale_ = 0.1f;
};

} // namespace engine::ui
