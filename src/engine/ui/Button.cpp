/*
 * Runs a button from three image nodes and a title label, showing one image at a time. Each face
 * keeps its name, type, node and natural size, so its node can be made again whenever the image or
 * the nine-slice mode changes. After such a change the content size, the layout and the look are
 * updated in that order, since the layout uses the size. Which face shows, and how large, follows
 * from the widget's bright and highlighted states.
 */
#include "engine/ui/Button.h"

#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"

namespace engine::ui {
namespace {

// Below the title, and both below children the game adds.
constexpr int kImageZ = -2;
constexpr int kTitleZ = -1;

// The comparison is case-sensitive: "Title.TTF" counts as a system font name.
bool isFontFile(const std::string& name) {
    const std::string suffix = ".ttf";
    return name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

} // namespace

Button* Button::create() { return createAutoreleased<Button>(); }

Button* Button::create(const std::string& normalImage, const std::string& selectedImage,
                       const std::string& disableImage, TextureResType texType) {
    return createAutoreleased<Button>(normalImage, selectedImage, disableImage, texType);
}

bool Button::init() { return init("", "", "", TextureResType::Local); }

bool Button::init(const std::string& normalImage, const std::string& selectedImage,
                  const std::string& disableImage, TextureResType texType) {
    if (!Widget::init()) return false;
    setTouchEnabled(true);
    // The title must exist before the images load, because each load ends in updateLook, which
    // does nothing without it.
    title_ = Label::create();
    addChild(title_.get(), kTitleZ);
    loadTextures(normalImage, selectedImage, disableImage, texType);
    return true;
}

void Button::loadTextures(const std::string& normal, const std::string& selected, const std::string& disabled,
                          TextureResType texType) {
    loadTextureNormal(normal, texType);
    loadTexturePressed(selected, texType);
    loadTextureDisabled(disabled, texType);
}

void Button::loadTextureNormal(const std::string& name, TextureResType texType) {
    load(normal_, name, texType);
}

void Button::loadTexturePressed(const std::string& name, TextureResType texType) {
    load(pressed_, name, texType);
}

void Button::loadTextureDisabled(const std::string& name, TextureResType texType) {
    load(disabled_, name, texType);
}

void Button::setScale9Enabled(bool enabled) {
    if (enabled == scale9Enabled_) return;
    scale9Enabled_ = enabled;
    // Plain and nine-slice images are different node types, so switching needs new nodes, made
    // from the stored names.
    for (Face* face : {&normal_, &pressed_, &disabled_}) rebuild(*face);
    // Switching off returns the button to the normal image's size; switching on keeps the current
    // size, and the layout stretches the images to it.
    fitToNormalImage();
    layoutRenderers();
    updateLook();
}

void Button::setCapInsets(const Rect& capInsets) {
    capInsets_ = capInsets;
    // Plain sprites fail the cast and are skipped. The stored insets reach nine-slice nodes built
    // later through makeRenderer.
    for (Face* face : {&normal_, &pressed_, &disabled_})
        if (auto* nineSlice = dynamic_cast<Scale9Sprite*>(face->renderer.get())) nineSlice->setCapInsets(capInsets);
}

void Button::setContentSize(const Size& size) {
    Widget::setContentSize(size);
    // Without nine-slice the images keep their own size and are only centred again.
    layoutRenderers();
}

Node* Button::getVirtualRenderer() const { return shownFace().renderer.get(); }

void Button::setPressedActionEnabled(bool enabled) {
    pressedActionEnabled_ = enabled;
    updateLook();
}

void Button::setZoomScale(float scale) {
    zoomScale_ = scale;
    updateLook();
}

void Button::setTitleText(const std::string& text) { title_->setString(text); }

void Button::setTitleFontSize(float size) {
    if (!title_->isTTF()) {
        title_->setSystemFontSize(size);
        return;
    }
    // For a font file the size is part of the configuration, so that is copied, changed and set
    // again with the rest intact.
    TTFConfig config = title_->getTTFConfig();
    config.fontSize = size;
    title_->setTTFConfig(config);
}

void Button::setTitleFontName(const std::string& name) {
    if (isFontFile(name))
        title_->setTTFConfig(TTFConfig(name, title_->getRenderingFontSize()));
    else
        title_->setSystemFontName(name);
}

const std::string& Button::getTitleFontName() const {
    return title_->isTTF() ? title_->getTTFConfig().fontFilePath : title_->getSystemFontName();
}

void Button::setTitleColor(const Color3B& color) { title_->setTextColor(Color4B(color)); }

Color3B Button::getTitleColor() const {
    const Color4B& color = title_->getTextColor();
    return {color.r, color.g, color.b};
}

void Button::updateLook() {
    if (!title_) return;
    const Face& shown = shownFace();
    bool zoomed = pressedActionEnabled_ && isHighlighted() && isBright();
    // A zoom scale of 0.1 shows the pressed button at 1.1 times its size. Hidden faces go back to
    // 1 below.
    float scale = zoomed ? 1 + zoomScale_ : 1;
    for (Face* face : {&normal_, &pressed_, &disabled_}) {
        if (!face->renderer) continue;
        face->renderer->setVisible(face == &shown);
        face->renderer->setScale(face == &shown ? scale : 1);
    }
    title_->setScale(scale);
}

void Button::load(Face& face, const std::string& name, TextureResType type) {
    face.name = name;
    face.type = type;
    rebuild(face);
    // Only the normal face decides the content size; a pressed or disabled image of another size
    // leaves it alone.
    if (&face == &normal_) fitToNormalImage();
    layoutRenderers();
    updateLook();
}

void Button::rebuild(Face& face) {
    // The old node has to leave the children before its reference is replaced, or it would go on
    // being drawn beside the new one.
    if (face.renderer && face.renderer->getParent() == this) removeChild(face.renderer.get());
    face.renderer = makeRenderer(face);
    // Read before layoutRenderers can stretch the node, so this stays the picture's own size, on
    // which loaded() and fitToNormalImage rely.
    face.imageSize = face.renderer->getContentSize();
    addChild(face.renderer.get(), kImageZ);
}

Node* Button::makeRenderer(const Face& face) const {
    bool frame = face.type == TextureResType::Plist;
    Node* renderer = nullptr;
    if (face.name.empty())
        renderer = scale9Enabled_ ? static_cast<Node*>(Scale9Sprite::create()) : Sprite::create();
    else if (scale9Enabled_)
        renderer = frame ? Scale9Sprite::createWithSpriteFrameName(face.name, capInsets_)
                         : Scale9Sprite::create(capInsets_, face.name);
    else
        renderer = frame ? Sprite::createWithSpriteFrameName(face.name) : Sprite::create(face.name);
    // A failed image still gives a node, so rebuild can measure and add it without a null check.
    return renderer ? renderer : Sprite::create();
}

void Button::fitToNormalImage() {
    // Calls Widget's version to set the size alone; the callers run layoutRenderers afterwards.
    if (!scale9Enabled_) Widget::setContentSize(normal_.imageSize);
}

void Button::layoutRenderers() {
    const Size& size = getContentSize();
    Vec2 centre(size.width / 2, size.height / 2);
    for (Face* face : {&normal_, &pressed_, &disabled_}) {
        // While init loads the normal image, the other two faces have no node yet.
        if (!face->renderer) continue;
        face->renderer->setAnchorPoint(Vec2(0.5f, 0.5f));
        face->renderer->setPosition(centre);
        if (scale9Enabled_) face->renderer->setContentSize(size);
    }
    if (title_) title_->setPosition(centre);
}

const Button::Face& Button::shownFace() const {
    // Disabled wins over pressed: a button that is not bright ignores the highlight even when it
    // has no disabled image.
    if (!isBright()) return disabled_.loaded() ? disabled_ : normal_;
    if (isHighlighted()) return pressed_.loaded() ? pressed_ : normal_;
    return normal_;
}

} // namespace engine::ui
