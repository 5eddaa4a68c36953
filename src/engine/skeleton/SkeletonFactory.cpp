/*
 * Keeps loaded skeletons and texture atlases under names and builds armatures from them. A build
 * finds the data, creates the node, fills its slots with sprites or nested armatures, and poses it
 * once. Searches prefer the named entry and, where allowed, go on through the others in load
 * order. What cannot be found is replaced by an empty armature or sprite after a warning, so the
 * rest of the build goes on.
 */
#include "engine/skeleton/SkeletonFactory.h"

#include <algorithm>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/skeleton/SkeletonParser.h"

namespace engine::skeleton {
namespace {

template <class Entries>
auto findNamed(Entries& entries, const std::string& name) {
    return std::find_if(entries.begin(), entries.end(), [&](const auto& entry) { return entry.name == name; });
}

// Keeps the name asked for, so getArmatureName still tells which armature was wanted.
Armature* emptyArmature(const std::string& name) {
    auto data = std::make_shared<ArmatureData>();
    data->name = name;
    return Armature::create(std::move(data));
}

} // namespace

SkeletonFactory* SkeletonFactory::getInstance() {
    static SkeletonFactory instance;
    return &instance;
}

bool SkeletonFactory::loadSkeletonData(const std::string& file, const std::string& name) {
    // A name already held ends the call before the file is touched. Without a name the file has to
    // be parsed first, since the key may come from its contents.
    if (!name.empty() && getSkeletonData(name)) return true;
    FileUtils* files = FileUtils::getInstance();
    if (!files->isFileExist(file)) {
        Log::warnOnce("skeleton.file:" + file, "skeleton file not found: " + file);
        return false;
    }
    std::string error;
    std::unique_ptr<SkeletonData> data = SkeletonParser::parse(files->getStringFromFile(file), error);
    if (!data) {
        Log::warnOnce("skeleton.file:" + file, "skeleton file " + file + " refused: " + error);
        return false;
    }
    const std::string key = !name.empty() ? name : !data->name.empty() ? data->name : file;
    // A name taken from the data or the file may already be held. The earlier entry then stays,
    // the new data is dropped, and the call still succeeds.
    if (!getSkeletonData(key)) skeletons_.push_back({key, std::move(data)});
    return true;
}

bool SkeletonFactory::loadTextureAtlas(const std::string& file, const std::string& name) {
    // This key never depends on the contents, so a repeated load ends before the atlas is read
    // again.
    const std::string key = name.empty() ? file : name;
    if (getTextureAtlas(key)) return true;
    std::string error;
    std::unique_ptr<TextureAtlas> atlas = TextureAtlas::load(file, error);
    if (!atlas) {
        Log::warnOnce("skeleton.atlas:" + file, "texture atlas " + file + " refused: " + error);
        return false;
    }
    atlases_.push_back({key, std::move(atlas)});
    return true;
}

void SkeletonFactory::removeSkeletonData(const std::string& name) {
    std::erase_if(skeletons_, [&](const LoadedSkeleton& entry) { return entry.name == name; });
}

void SkeletonFactory::removeTextureAtlas(const std::string& name) {
    std::erase_if(atlases_, [&](const LoadedAtlas& entry) { return entry.name == name; });
}

const SkeletonData* SkeletonFactory::getSkeletonData(const std::string& name) const {
    auto it = findNamed(skeletons_, name);
    return it == skeletons_.end() ? nullptr : it->data.get();
}

const TextureAtlas* SkeletonFactory::getTextureAtlas(const std::string& name) const {
    auto it = findNamed(atlases_, name);
    return it == atlases_.end() ? nullptr : it->atlas.get();
}

// A given dataName confines the search for the outer armature to that skeleton. The list starts
// empty here and is passed down through the nested builds.
Armature* SkeletonFactory::buildArmature(const std::string& armatureName, const std::string& dataName) {
    std::vector<const ArmatureData*> building;
    return build(armatureName, dataName, !dataName.empty(), building);
}

Sprite* SkeletonFactory::getTextureDisplay(const std::string& textureName, const std::string& atlasName) {
    SpriteFrame* frame = findFrame(textureName, atlasName);
    if (!frame) {
        Log::warnOnce("skeleton.texture:" + textureName, "no texture atlas has a region named " + textureName);
        // An empty sprite holds the place in the slot's display list, so the indexes of the other
        // displays do not shift.
        return Sprite::create();
    }
    return Sprite::createWithSpriteFrame(frame);
}

void SkeletonFactory::reset() {
    skeletons_.clear();
    atlases_.clear();
    // Later builds go back to plain Slot objects.
    slotCreator_ = nullptr;
}

// The pointers in the result lead into the list of loaded skeletons, so none may be loaded or
// removed while a build still uses them.
SkeletonFactory::Found SkeletonFactory::find(const std::string& armatureName, const std::string& dataName,
                                             bool onlyThere) const {
    auto preferred = findNamed(skeletons_, dataName);
    if (preferred != skeletons_.end()) {
        if (const ArmatureData* armature = preferred->data->findArmature(armatureName)) return {&*preferred, armature};
    }
    if (onlyThere) return {};
    for (const LoadedSkeleton& skeleton : skeletons_)
        if (const ArmatureData* armature = skeleton.data->findArmature(armatureName)) return {&skeleton, armature};
    return {};
}

Armature* SkeletonFactory::build(const std::string& armatureName, const std::string& dataName, bool onlyThere,
                                 std::vector<const ArmatureData*>& building) {
    const Found found = find(armatureName, dataName, onlyThere);
    if (!found.armature) {
        const std::string where = onlyThere ? " in skeleton data '" + dataName + "'" : "";
        Log::warnOnce("skeleton.armature:" + dataName + "/" + armatureName,
                      "no armature named '" + armatureName + "'" + where);
        return emptyArmature(armatureName);
    }
    // The list holds the path from the outer armature down to this one. If A shows B and B shows
    // A, the inner A is found in the list and comes out empty, which ends the recursion.
    if (std::find(building.begin(), building.end(), found.armature) != building.end()) {
        Log::warnOnce("skeleton.cycle:" + armatureName, "armature '" + armatureName + "' shows itself in a slot");
        return emptyArmature(armatureName);
    }
    building.push_back(found.armature);
    // Shares the loaded data, so the armature outlives its removal.
    auto* armature = Armature::create(std::shared_ptr<const ArmatureData>(found.skeleton->data, found.armature));
    // Displays are sought first where this armature was found, which may differ from the name the
    // caller gave. The same name picks the preferred atlas, so one loaded under the skeleton's
    // name is searched first.
    const std::string& foundIn = found.skeleton->name;
    for (const SlotData& slot : found.armature->slots) {
        std::vector<RefPtr<Node>> displays;
        for (const DisplayData& display : slot.displays) displays.push_back(buildDisplay(display, foundIn, building));
        armature->addSlot(createSlot(), std::move(displays));
    }
    // Only the current path counts, so two slots side by side may show the same armature without
    // being taken for a cycle.
    building.pop_back();
    // The slots were added after the bones took their first pose, so both are posed here, ahead of
    // the first scheduled update.
    armature->updatePose();
    return armature;
}

RefPtr<Node> SkeletonFactory::buildDisplay(const DisplayData& display, const std::string& dataName,
                                           std::vector<const ArmatureData*>& building) {
    // Passing false lets a nested armature come from another loaded skeleton when its own has none
    // of that name.
    if (display.type == DisplayData::Type::Armature) return build(display.name, dataName, false, building);
    Sprite* sprite = getTextureDisplay(display.name, dataName);
    sprite->setAnchorPoint(display.pivot);
    return sprite;
}

// A creator that returns null falls back to a plain Slot, just as when no creator is set.
std::unique_ptr<Slot> SkeletonFactory::createSlot() const {
    std::unique_ptr<Slot> slot = slotCreator_ ? slotCreator_() : nullptr;
    return slot ? std::move(slot) : std::make_unique<Slot>();
}

// When several atlases have the region, the one named like the skeleton wins, then the one loaded
// earliest.
SpriteFrame* SkeletonFactory::findFrame(const std::string& textureName, const std::string& atlasName) const {
    if (const TextureAtlas* preferred = getTextureAtlas(atlasName)) {
        if (SpriteFrame* frame = preferred->getFrame(textureName)) return frame;
    }
    for (const LoadedAtlas& entry : atlases_)
        if (SpriteFrame* frame = entry.atlas->getFrame(textureName)) return frame;
    return nullptr;
}

} // namespace engine::skeleton
