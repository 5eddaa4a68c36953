#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/Slot.h"
#include "engine/skeleton/TextureAtlas.h"

namespace engine::skeleton {

// The process's store of skeleton data and texture atlases, by name, and the
// builder of armatures from them. Main thread only.
class SkeletonFactory {
public:
    // Makes the slot object of every armature built from now on.
    using SlotCreator = std::function<std::unique_ptr<Slot>()>;

    static SkeletonFactory* getInstance();

    // Reads a skeleton file under `name`; an empty name takes the name the
    // file gives itself (else the file name). False, with one warning, for
    // a missing or invalid file. A name already loaded is kept as it is.
    bool loadSkeletonData(const std::string& file, const std::string& name = "");
    // Reads an atlas file under `name` (the file name when empty); as above.
    bool loadTextureAtlas(const std::string& file, const std::string& name = "");
    // Drops the data or atlas; armatures and pictures already built keep
    // what they use. Unknown names are ignored.
    void removeSkeletonData(const std::string& name);
    void removeTextureAtlas(const std::string& name);
    // Null when not loaded.
    const SkeletonData* getSkeletonData(const std::string& name) const;
    const TextureAtlas* getTextureAtlas(const std::string& name) const;
    std::size_t getSkeletonDataCount() const { return skeletons_.size(); }
    std::size_t getTextureAtlasCount() const { return atlases_.size(); }

    // Autoreleased. Looks in the data loaded under `dataName`, or in every
    // data set in load order when it is empty. An unknown armature gives an
    // empty armature and one warning. Pictures come from the atlas loaded
    // under the same name as the data, else from any atlas; child armatures
    // from the same data, else from any.
    Armature* buildArmature(const std::string& armatureName, const std::string& dataName = "");
    // Autoreleased sprite of the region `textureName`, looked up in the atlas
    // `atlasName` first, then in every atlas in load order. An empty sprite
    // and one warning when no atlas has it.
    Sprite* getTextureDisplay(const std::string& textureName, const std::string& atlasName = "");

    // A null creator goes back to plain slots.
    void setSlotCreator(SlotCreator creator) { slotCreator_ = std::move(creator); }

    // Back to an empty factory with plain slots (tests, restarts).
    void reset();

private:
    struct LoadedSkeleton {
        std::string name;
        std::shared_ptr<const SkeletonData> data;
    };
    struct LoadedAtlas {
        std::string name;
        std::unique_ptr<TextureAtlas> atlas;
    };
    struct Found {
        const LoadedSkeleton* skeleton = nullptr;
        const ArmatureData* armature = nullptr;
    };

    SkeletonFactory() = default;

    // In `dataName` first; then, unless `onlyThere`, everywhere.
    Found find(const std::string& armatureName, const std::string& dataName, bool onlyThere) const;
    // `building` holds the armatures being built around this one.
    Armature* build(const std::string& armatureName, const std::string& dataName, bool onlyThere,
                    std::vector<const ArmatureData*>& building);
    RefPtr<Node> buildDisplay(const DisplayData& display, const std::string& dataName,
                              std::vector<const ArmatureData*>& building);
    std::unique_ptr<Slot> createSlot() const;
    SpriteFrame* findFrame(const std::string& textureName, const std::string& atlasName) const;

    std::vector<LoadedSkeleton> skeletons_;
    std::vector<LoadedAtlas> atlases_;
    SlotCreator slotCreator_;
};

} // namespace engine::skeleton
